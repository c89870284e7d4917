// Mov gestures on the selection, beside the specified moves: a press on
// free sheet draws a rubber band that chooses what lies inside it, a press
// on a chosen element drags all the chosen ones cell by cell, and a Shift
// click adds or removes one element. A press on an element that is not
// chosen moves it alone, as before.
#include <FL/Fl.H>

#include <algorithm>
#include <cstdlib>

#include "editor/visugrafcet.h"
#include "selection/edition_groupe.h"
#include "spatial/requetes_vue.h"
#include "view/hit_boxes.h"

namespace {

// A press and release this close together (pixels) is a click.
constexpr int jeu_du_clic = 3;

}  // namespace

type_element visugrafcet::element_sous(int x, int y, int& index) const {
    const vue_feuille v = vue();
    const boite_liens pres = autour_du_pointeur(v, x, y);
    type_element t = type_element::rien;
    for (int i : index_.dans(table_graphe::liens, pres)) {
        const lien_graphique& l = table_liens[static_cast<std::size_t>(i)];
        bool touche = l.nombre_sousliens() > 0 && barre_sous_pointeur(v, l, x, y);
        for (const lien_graphique_elem& e : l.liste_liens)
            for (std::size_t k = 0; !touche && k + 1 < e.ligne.coords.size() / 2; ++k)
                touche = segment_sous_pointeur(v, e.ligne, k, x, y);
        if (touche) t = type_element::lien, index = i;
    }
    for (int i : index_.dans(table_graphe::etapes, pres))
        if (etape_sous_pointeur(v, table_etapes[static_cast<std::size_t>(i)], x, y))
            t = type_element::etape, index = i;
    for (int i : index_.dans(table_graphe::transitions, pres))
        if (transition_sous_pointeur(v, table_transitions[static_cast<std::size_t>(i)], x, y))
            t = type_element::transition, index = i;
    return t;
}

bool visugrafcet::push_selection(int x, int y) {
    etat_selection& s = selection_;
    s.geste = geste_selection::aucun;
    s.ajout = Fl::event_state(FL_SHIFT) != 0;
    s.depart_x = s.fin_x = x;
    s.depart_y = s.fin_y = y;
    s.a_bouge = false;
    int index = 0;
    const type_element sous = element_sous(x, y, index);
    s.sous_pression = sous;
    s.index_pression = index;
    const vue_feuille v = vue();
    s.cellule_x = static_cast<long>(v.px_cell_x(x));
    s.cellule_y = static_cast<long>(v.py_cell_y(y));
    if (sous == type_element::rien) {
        s.geste = geste_selection::cadre;
        s.cadre_montre = false;
        return true;
    }
    // Shift on an element: a click adds or removes it at the release; a
    // drag moves it alone, as a drag without Shift would.
    if (!s.ajout && s.choix.contient(table_du_type(sous), index)) {
        s.geste = geste_selection::groupe;
        return true;
    }
    return false;
}

bool visugrafcet::drag_selection(int x, int y) {
    etat_selection& s = selection_;
    if (std::abs(x - s.depart_x) > jeu_du_clic || std::abs(y - s.depart_y) > jeu_du_clic)
        s.a_bouge = true;
    switch (s.geste) {
    case geste_selection::aucun: return false;
    case geste_selection::cadre: {
        // The sheet is painted again under the band's last place only, then
        // the band is drawn at its new one.
        const bool montre = s.cadre_montre;
        const int ax = std::min(s.depart_x, s.fin_x), ay = std::min(s.depart_y, s.fin_y);
        const int aw = std::abs(s.fin_x - s.depart_x) + 1, ah = std::abs(s.fin_y - s.depart_y) + 1;
        s.fin_x = x;
        s.fin_y = y;
        s.cadre_montre = true;
        rendre_courante();
        if (montre) peindre_zone(ax, ay, aw, ah);
        if (peut_peindre()) peint_bande();
        return true;
    }
    case geste_selection::groupe: {
        const vue_feuille v = vue();
        const long cx = static_cast<long>(v.px_cell_x(x)), cy = static_cast<long>(v.py_cell_y(y));
        if (cx == s.cellule_x && cy == s.cellule_y) return true;
        const decalage_cellules fait = deplace_groupe(*this, s.choix, static_cast<int>(cx - s.cellule_x),
                                                      static_cast<int>(cy - s.cellule_y), &index_);
        s.cellule_x = cx;
        s.cellule_y = cy;
        if (fait.dx != 0 || fait.dy != 0) xforms_draw();
        return true;
    }
    }
    return false;
}

bool visugrafcet::release_selection(int x, int y) {
    etat_selection& s = selection_;
    const geste_selection g = s.geste;
    s.geste = geste_selection::aucun;
    switch (g) {
    case geste_selection::cadre: {
        s.cadre_montre = false;  // the redraw below leaves it out
        // The band's corners in link units; a click chooses nothing.
        const vue_feuille v = vue();
        cadre_liens c;
        c.x0 = static_cast<long>(v.px_unit_seg_x(s.depart_x));
        c.y0 = static_cast<long>(v.py_unit_seg_y(s.depart_y));
        c.x1 = static_cast<long>(v.px_unit_seg_x(x));
        c.y1 = static_cast<long>(v.py_unit_seg_y(y));
        selection_graphe dedans;
        if (s.a_bouge) dedans = selection_graphe::dans_cadre(*this, c);
        if (!s.ajout) s.choix.efface();
        s.choix.reunit(dedans);
        xforms_draw();
        return true;
    }
    case geste_selection::groupe:
        xforms_draw();  // the links re-routed outside the group show now
        return true;
    case geste_selection::aucun:
        if (!s.ajout || s.a_bouge || s.sous_pression == type_element::rien) return false;
        s.choix.bascule(table_du_type(s.sous_pression), s.index_pression);
        xforms_draw();
        return true;
    }
    return false;
}
