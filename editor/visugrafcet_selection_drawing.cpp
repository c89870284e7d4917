// The marks of the chosen elements and of the element Go to found, painted
// over the sheet: a chosen step is filled light blue and framed in blue, a
// chosen transition's bar is blue and framed, a chosen link is drawn in
// blue; the found element is ringed in magenta. Frames stand two pixels off
// the element, so they show at every scale, and none of it is red, the
// colour of the element under the pointer. The rubber band is a dashed
// blue rectangle drawn over the sheet.
#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>

#include "editor/visugrafcet.h"

namespace {

int as_int(long long v) { return static_cast<int>(v); }

// The box around an element's centre that its marks frame, in pixels:
// half its width and half its height.
void demi_boite(type_element t, long long s, long long& dl, long long& dh) {
    if (t == type_element::transition) {
        dl = s / 3;
        dh = s / 12 + 1;
    } else {
        dl = s / 2;
        dh = s / 2;
    }
}

}  // namespace

void visugrafcet::peint_cadre(const vue_feuille& v, type_element type, int index, long long marge,
                              int epaisseur, Fl_Color c) {
    long long cx = 0, cy = 0;
    if (type == type_element::etape && valid_index(index, table_etapes.size())) {
        const tpen_etape& e = table_etapes[static_cast<std::size_t>(index)];
        cx = v.cell_px(e.x);
        cy = v.cell_py(e.y);
    } else if (type == type_element::transition && valid_index(index, table_transitions.size())) {
        const tpen_transition& t = table_transitions[static_cast<std::size_t>(index)];
        cx = v.cell_px(t.x);
        cy = v.cell_py(t.y);
    } else {
        return;
    }
    long long dl = 0, dh = 0;
    demi_boite(type, v.s, dl, dh);
    const long long bord = marge + epaisseur;
    if (!boite_visible(cx - dl - bord, cy - dh - bord, cx + dl + bord, cy + dh + bord)) return;
    // Frames a pixel apart make a line `epaisseur` pixels wide.
    for (long long m = marge; m < bord; ++m)
        vision.ofl_rect(as_int(cx - dl - m), as_int(cy - dh - m), as_int(2 * (dl + m)),
                        as_int(2 * (dh + m)), static_cast<int>(c));
}

void visugrafcet::peint_marques(type_element type, int index, const vue_feuille& v) {
    const bool choisi = selection_.choix.contient(table_du_type(type), index);
    const bool repere = selection_.repere == type && selection_.index_repere == index;
    if (!choisi && !repere) return;
    if (type == type_element::lien) {
        if (!valid_index(index, table_liens.size())) return;
        const lien_graphique& l = table_liens[static_cast<std::size_t>(index)];
        if (choisi) {
            for (const lien_graphique_elem& e : l.liste_liens)
                peint_ligne(e.ligne, v, e.type_lien, e.sens, COULEUR_SELECTION);
            peint_lien(l, v, 0, COULEUR_SELECTION);
        }
        return;
    }
    if (choisi && type == type_element::etape && valid_index(index, table_etapes.size()))
        peint_etape(table_etapes[static_cast<std::size_t>(index)], v, COULEUR_FOND_SELECTION);
    if (choisi && type == type_element::transition && valid_index(index, table_transitions.size()))
        peint_transition(table_transitions[static_cast<std::size_t>(index)], v, COULEUR_SELECTION);
    if (choisi) peint_cadre(v, type, index, 2, 2, COULEUR_SELECTION);
    if (repere) peint_cadre(v, type, index, v.s / 4 + 5, 2, COULEUR_REPERE);
}

void visugrafcet::peint_selection(const vue_feuille& v) {
    const selection_graphe& c = selection_.choix;
    // Links first, then steps and transitions over them, as the sheet.
    for (type_element t : {type_element::lien, type_element::etape, type_element::transition})
        if (!c.vide())
            for (int i : c.indices(table_du_type(t))) peint_marques(t, i, v);
    const type_element r = selection_.repere;
    if (r != type_element::rien && !c.contient(table_du_type(r), selection_.index_repere))
        peint_marques(r, selection_.index_repere, v);
}

void visugrafcet::peint_bande() {
    const etat_selection& s = selection_;
    if (s.geste != geste_selection::cadre || !s.cadre_montre) return;
    fl_line_style(FL_DASH);
    vision.ofl_rect(std::min(s.depart_x, s.fin_x), std::min(s.depart_y, s.fin_y),
                    std::abs(s.fin_x - s.depart_x) + 1, std::abs(s.fin_y - s.depart_y) + 1,
                    static_cast<int>(COULEUR_SELECTION));
    fl_line_style(FL_SOLID);
}
