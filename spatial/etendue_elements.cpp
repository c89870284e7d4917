// The boxes of steps, transitions and links, in link units.
//
// A text is never wider than its length plus one times its point size, and
// the point size at any zoom stays below the cell's size in pixels: a text
// of n characters spans at most n + 1 cells.
#include "spatial/etendue_elements.h"

#include <algorithm>

#include "view/hit_boxes.h"
#include "view/link_extent.h"

namespace {

constexpr long long cellule = 20;

// The cells a text of that length may span.
long long cellules_texte(std::size_t longueur) { return static_cast<long long>(longueur) + 1; }


}  // namespace

boite_liens etendue_etape(const tpen_fichier& f, int i) {
    const tpen_etape& e = f.table_etapes[static_cast<std::size_t>(i)];
    const long long cx = cellule * e.x, cy = cellule * e.y;
    // The square, the asterisk two cells left of it, the name centred on it.
    const long long demi_nom = cellules_texte(e.nom_etape.size()) / 2 + 1;
    boite_liens b{cx - cellule * std::max(3LL, demi_nom), cy - 2 * cellule,
                  cx + cellule * std::max(2LL, demi_nom), cy + 2 * cellule};
    if (e.actions.empty()) return b;
    // The block of actions: right of the step, two rows per action at most,
    // each as wide as its output's name and its condition.
    long long texte = 0;
    for (const tpen_action& a : e.actions) {
        if (valid_index(a.ident_output, f.table_outputs.size()))
            texte = std::max(texte, cellules_texte(
                                        f.table_outputs[static_cast<std::size_t>(a.ident_output)]
                                            .nom_var.size()));
        texte = std::max(texte, cellules_texte(a.condition.size()));
    }
    const long long rangs = 2 * static_cast<long long>(e.actions.size());
    b.x1 = std::max(b.x1, cx + cellule * (6 + 2 * texte));
    b.y0 = std::min(b.y0, cy - 3 * cellule);
    b.y1 = std::max(b.y1, cy + cellule * (rangs + 3));
    return b;
}

boite_liens etendue_transition(const tpen_fichier& f, int i) {
    const tpen_transition& t = f.table_transitions[static_cast<std::size_t>(i)];
    const long long cx = cellule * t.x, cy = cellule * t.y;
    // The number, "(" and ")" round it, on the left; the receptivity (or
    // the room erased for it) on the right. The time left that a played
    // chart writes left of the number is painted on its own.
    std::size_t chiffres = t.num_grafcet < 0 ? 2 : 1;
    for (long long n = t.num_grafcet; n <= -10 || n >= 10; n /= 10) ++chiffres;
    const long long numero = cellules_texte(chiffres + 2);
    return {cx - cellule * (2 + numero), cy - cellule,
            cx + cellule * (8 + cellules_texte(t.receptivite.size())), cy + cellule};
}

boite_liens etendue_lien(const tpen_fichier& f, int i) {
    const lien_graphique& l = f.table_liens[static_cast<std::size_t>(i)];
    const boite_unites p = etendue(l);
    boite_liens b{p.x0, p.y0, p.x1, p.y1};
    if (!l.liste_liens.empty()) {
        // The junction bar, as wide as the link says, at its own level.
        const long long xc = l.mon_x(), demi = std::abs(static_cast<long long>(l.ma_largeur())) / 2 + 1;
        const long long y = niveau_barre(l);
        b.x0 = std::min(b.x0, xc - demi);
        b.x1 = std::max(b.x1, xc + demi);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
    }
    // Arrows, the bar's thickness and the segments' hit boxes lie within a
    // cell of the points.
    b.x0 -= 2 * cellule;
    b.y0 -= 2 * cellule;
    b.x1 += 2 * cellule;
    b.y1 += 2 * cellule;
    return b;
}
