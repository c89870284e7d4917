// The editor object: creation, attachment to a window, view and full redraw.
#include "editor/visugrafcet.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/forms.H>

#include "editor/OFL_feuille.h"
#include "spatial/requetes_vue.h"

#include <algorithm>
#include <utility>

visugrafcet::visugrafcet()
    : num_etape_max(identification_numero_etape_max()),
      num_transition_max(identification_numero_transition_max()) {}

visugrafcet::visugrafcet(const tpen_fichier& chart) : tpen_fichier(chart) {
    num_etape_max = identification_numero_etape_max();
    num_transition_max = identification_numero_transition_max();
}

visugrafcet::visugrafcet(tpen_fichier&& chart) : tpen_fichier(std::move(chart)) {
    num_etape_max = identification_numero_etape_max();
    num_transition_max = identification_numero_transition_max();
}

visugrafcet::~visugrafcet() { fl_sup_visugrafcet(); }

OFL_feuille* visugrafcet::fl_add_visugrafcet(Fl_Window* window, int x, int y, int w, int h,
                                             int scale) {
    fenetre = window;
    fl_sup_visugrafcet();
    feuille = new OFL_feuille(x, y, w, h);
    feuille->editeur = this;
    vision.define(x, y, w, h);
    if (window) {
        window->add(feuille);
        // No group may stay open for widget creation once the sheet is in place.
        fl_end_form();
        window->resizable(feuille);
    }
    echelle = scale;
    return feuille;
}

void visugrafcet::fl_sup_visugrafcet() {
    if (!feuille) return;
    Fl_Group* parent = feuille->parent();
    if (parent) {
        if (parent->resizable() == feuille) parent->resizable(parent);
        parent->remove(feuille);
        parent->damage(FL_DAMAGE_ALL);
    }
    feuille->editeur = nullptr;
    delete feuille;
    feuille = nullptr;
}

vue_feuille visugrafcet::vue() const {
    vue_feuille v;
    v.wx = feuille ? feuille->x() : vision.xmin;
    v.wy = feuille ? feuille->y() : vision.ymin;
    // A scale below 1 would divide by zero in the pointer mappings; such a
    // view is shown and hit-tested at scale 1.
    v.s = echelle < 1 ? 1 : echelle;
    v.dx = decalage_x;
    v.dy = decalage_y;
    return v;
}

bool visugrafcet::peut_peindre() const {
    return feuille && fenetre && fenetre->shown() && feuille->window() == fenetre;
}

void visugrafcet::rendre_courante() {
    if (peut_peindre()) fenetre->make_current();
}

void visugrafcet::peindre_feuille() {
    if (!peut_peindre()) return;
    fl_color(static_cast<Fl_Color>(couleur_fond));
    fl_rectf(feuille->x(), feuille->y(), feuille->w(), feuille->h());
    vision.resize(feuille->x(), feuille->y(), feuille->w(), feuille->h());
    peindre_contenu();
}

void visugrafcet::peindre_zone(int x, int y, int w, int h) {
    if (!peut_peindre()) return;
    const int x0 = std::max(x, feuille->x()), y0 = std::max(y, feuille->y());
    const int x1 = std::min(x + w, feuille->x() + feuille->w());
    const int y1 = std::min(y + h, feuille->y() + feuille->h());
    if (x0 >= x1 || y0 >= y1) return;
    // Everything is cut to the zone, and what lies wholly outside it is
    // skipped as what lies outside the sheet is.
    fl_push_clip(x0, y0, x1 - x0, y1 - y0);
    fl_color(static_cast<Fl_Color>(couleur_fond));
    fl_rectf(x0, y0, x1 - x0, y1 - y0);
    vision.resize(x0, y0, x1 - x0, y1 - y0);
    peindre_contenu();
    vision.resize(feuille->x(), feuille->y(), feuille->w(), feuille->h());
    fl_pop_clip();
}

void visugrafcet::peindre_contenu() {
    // The view is worked out once for the whole sheet.
    const vue_feuille v = vue();
    // Only the elements that may show on the sheet are painted, in the order
    // of their tables, so that overlapping ones cover each other as before.
    const boite_liens zone = zone_visible(v, rect_vision());
    for (int k : index_.dans(table_graphe::liens, zone))
        peint_lien(table_liens[static_cast<std::size_t>(k)], v, 1, FL_BLACK);
    for (int j : index_.dans(table_graphe::etapes, zone)) {
        const std::size_t i = static_cast<std::size_t>(j);
        peint_etape(table_etapes[i], v, FL_WHITE);
        peint_actions(table_etapes[i], v, FL_WHITE);
        if (en_jeu && i < etapes_actives_jeu.size() && etapes_actives_jeu[i]) jeton_xforms_draw(j);
    }
    for (int j : index_.dans(table_graphe::transitions, zone)) {
        const std::size_t i = static_cast<std::size_t>(j);
        peint_transition(table_transitions[i], v,
                         en_jeu && i < franchissables_jeu.size() && franchissables_jeu[i]
                             ? COULEUR_FRANCHISSABLE
                             : FL_BLACK);
    }
    peint_selection(v);
    peint_marques_verification(v);
    if (en_jeu)
        for (const auto& [t, restant] : restants_jeu) restant_xforms_draw(t, restant);
    peint_bande();
}

void visugrafcet::xforms_draw() {
    rendre_courante();
    peindre_feuille();
}

void visugrafcet::xforms_redraw(int scale) {
    rendre_courante();
    echelle = scale;
    xforms_draw();
}

int scale2font_size(int scale) {
    if (scale > 40) return 18;
    if (scale > 30) return 14;
    if (scale > 20) return 12;
    if (scale > 15) return 9;
    if (scale > 10) return 7;
    return 0;
}
