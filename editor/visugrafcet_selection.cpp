// The editor's commands on the chosen elements: choosing all or none,
// moving and deleting them, copying them to the desktop clipboard and
// pasting chart text from it, and the mark of Go to. Each change of the
// chart is one gesture of the history.
#include <FL/Fl.H>

#include <memory>
#include <string>
#include <utility>

#include "editor/OFL_feuille.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "selection/collage.h"
#include "selection/edition_groupe.h"
#include "selection/fragment.h"

namespace {

// The text this program last put on the clipboard and its fragment: pasting
// that text again takes the fragment as it is, without reading the text.
struct derniere_copie {
    std::string texte;
    std::shared_ptr<const tpen_fichier> fragment;
};

// A function-local static, built on first use and shared by every editor of the program.
derniere_copie& copie_gardee() {
    static derniere_copie c;
    return c;
}

}  // namespace

// Any kind but a step or a transition maps to the links, including none.
table_graphe table_du_type(type_element t) {
    return t == type_element::etape        ? table_graphe::etapes
           : t == type_element::transition ? table_graphe::transitions
                                           : table_graphe::liens;
}

// The new choice is passed to borne with this editor before the redraw.
void visugrafcet::change_selection(selection_graphe s) {
    selection_.choix = std::move(s);
    selection_.choix.borne(*this);
    xforms_draw();
}

void visugrafcet::selectionne_tout() { change_selection(selection_graphe::tout(*this)); }

void visugrafcet::efface_selection() {
    selection_.choix.efface();
    selection_.repere = type_element::rien;
    xforms_draw();
}

// An empty choice records no gesture. Otherwise the whole group move is one undo step, and the
// index is passed so it can follow.
void visugrafcet::deplace_selection(int dx, int dy) {
    if (selection_.choix.vide()) return;
    selection_.repere = type_element::rien;
    debut_geste();
    deplace_groupe(*this, selection_.choix, dx, dy, &index_);
    fin_geste();
    xforms_draw();
}

// The choice is emptied only after the deletion, which still needs it. Its indices no longer match
// the tables afterwards.
void visugrafcet::supprime_selection() {
    if (selection_.choix.vide()) return;
    selection_.repere = type_element::rien;
    type_surligne = type_element::rien;  // its index may be gone
    debut_geste();
    supprime_groupe(*this, selection_.choix);
    fin_geste();
    selection_.choix.efface();
    xforms_draw();
}

// A refused fragment puts nothing on the clipboard, and a cut then deletes nothing. The fragment
// is shared so the kept copy can hand it back on paste.
void visugrafcet::copie_selection(bool couper) {
    if (selection_.choix.vide()) return;
    auto fragment = std::make_shared<const tpen_fichier>(extrait_fragment(*this, selection_.choix));
    texte_fragment t = ecrit_fragment(*fragment);
    if (!t.refus.empty()) {
        fl_show_Salert(t.refus);
        return;
    }
    // The last argument 1 targets the clipboard rather than the primary selection.
    Fl::copy(t.texte.data(), static_cast<int>(t.texte.size()), 1);
    copie_gardee() = {std::move(t.texte), std::move(fragment)};
    if (couper) supprime_selection();
}

void visugrafcet::demande_collage(int x, int y) {
    // The bounds are half-open: x equal to feuille->x() + feuille->w() is off the sheet.
    const bool sur_feuille = feuille && x >= feuille->x() && x < feuille->x() + feuille->w() &&
                             y >= feuille->y() && y < feuille->y() + feuille->h();
    selection_.collage_au_pointeur = sur_feuille;
    if (sur_feuille) {
        const vue_feuille v = vue();
        selection_.collage_x = static_cast<long>(v.px_cell_x(x));
        selection_.collage_y = static_cast<long>(v.py_cell_y(y));
    }
    // Without a sheet nothing is asked for. The flag and cell stored above are what colle_texte
    // reads.
    if (feuille) Fl::paste(*feuille, 1);
}

// Text equal to the last copy reuses a copy of its fragment. Other text is read, and unreadable
// text shows the refusal.
void visugrafcet::colle_texte(const std::string& texte) {
    if (en_jeu) return;
    std::unique_ptr<tpen_fichier> fragment;
    const derniere_copie& c = copie_gardee();
    if (c.fragment && texte == c.texte) {
        fragment = std::make_unique<tpen_fichier>(*c.fragment);
    } else {
        std::string refus;
        fragment = lit_fragment(texte, refus);
        if (!fragment) {
            fl_show_Salert(refus);
            return;
        }
    }
    long x = selection_.collage_x, y = selection_.collage_y;
    // When Ctrl+V was not over the sheet, cellule_a_cote sets the place from the fragment itself.
    if (!selection_.collage_au_pointeur) cellule_a_cote(*fragment, x, y);
    debut_geste();
    // The counters go in so pasted numbers stay above every number given out. They are taken back
    // only on success, and the gesture closes either way.
    resultat_collage r =
        colle_fragment(*this, std::move(*fragment), x, y, num_etape_max, num_transition_max);
    if (r.reussi()) {
        num_etape_max = r.num_etape_max;
        num_transition_max = r.num_transition_max;
    }
    fin_geste();
    if (!r.reussi()) {
        fl_show_Salert(r.refus);
        return;
    }
    selection_.choix = std::move(r.colles);
    selection_.repere = type_element::rien;
    xforms_draw();
}

void visugrafcet::marque_repere(type_element type, int index) {
    selection_.repere = type;
    selection_.index_repere = index;
    xforms_draw();
}

// With no mark, it returns before redrawing.
void visugrafcet::efface_repere() {
    if (selection_.repere == type_element::rien) return;
    selection_.repere = type_element::rien;
    xforms_draw();
}
