// The selection set, and what a rubber band or Select all chooses.
#include "selection/selection_graphe.h"

#include <algorithm>

#include "view/hit_boxes.h"

namespace {

// The table's value indexes choisis, which has three entries.
std::size_t rang(table_graphe t) { return static_cast<std::size_t>(t); }

std::size_t taille_table(const tpen_fichier& f, table_graphe t) {
    switch (t) {
        case table_graphe::etapes:
            return f.table_etapes.size();
        case table_graphe::transitions:
            return f.table_transitions.size();
        case table_graphe::liens:
            return f.table_liens.size();
    }
    // This is reached only for a value outside the three tables.
    return 0;
}

// The order in which every loop over all tables visits them.
constexpr table_graphe TABLES[] = {table_graphe::etapes, table_graphe::transitions,
                                   table_graphe::liens};

// Whether the box centred on (cx, cy) with those half sizes lies in c.
bool boite_dedans(const cadre_liens& c, long cx, long cy, long demi_l, long demi_h) {
    // Bounds are included. A step at cell (2, 2) has its centre at (40, 40) and its box at 30..50
    // each way, so it lies in the rectangle 30..50 but not in 31..50.
    return cx - demi_l >= c.x0 && cx + demi_l <= c.x1 && cy - demi_h >= c.y0 && cy + demi_h <= c.y1;
}

// Whether the link's junction bar, from the smallest to the largest first x
// of its sub-links at the level it is drawn at, lies in c.
bool barre_dedans(const cadre_liens& c, const lien_graphique& l) {
    // Sub-links with fewer than two coordinates are skipped. A link with none left gives false, so
    // a rubber band never chooses it.
    bool vu = false;
    long xmin = 0, xmax = 0;
    for (const lien_graphique_elem& e : l.liste_liens) {
        if (e.ligne.coords.size() < 2) continue;
        const long x = e.ligne.coords[0];
        xmin = vu ? std::min(xmin, x) : x;
        xmax = vu ? std::max(xmax, x) : x;
        vu = true;
    }
    if (!vu) return false;
    // Only the bar at its drawn level must lie inside, not the sub-links' other points.
    const long y = niveau_barre(l);
    return xmin >= c.x0 && xmax <= c.x1 && y >= c.y0 && y <= c.y1;
}

}  // namespace

selection_graphe selection_graphe::tout(const tpen_fichier& f) {
    selection_graphe s;
    for (table_graphe t : TABLES) {
        const std::size_t n = taille_table(f, t);
        // The flags are set directly and nombre adds each table's size, so the count matches the
        // flags without going through ajoute.
        s.choisis[rang(t)].assign(n, 1);
        s.nombre += n;
    }
    return s;
}

selection_graphe selection_graphe::dans_cadre(const tpen_fichier& f, const cadre_liens& brut) {
    // The corners are sorted, so the band may be dragged in any direction.
    cadre_liens c;
    c.x0 = std::min(brut.x0, brut.x1);
    c.x1 = std::max(brut.x0, brut.x1);
    c.y0 = std::min(brut.y0, brut.y1);
    c.y1 = std::max(brut.y0, brut.y1);
    selection_graphe s;
    for (std::size_t i = 0; i < f.table_etapes.size(); ++i) {
        const tpen_etape& e = f.table_etapes[i];
        if (boite_dedans(c, 20L * e.x, 20L * e.y, DEMI_ETAPE, DEMI_ETAPE))
            s.ajoute(table_graphe::etapes, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < f.table_transitions.size(); ++i) {
        const tpen_transition& t = f.table_transitions[i];
        if (boite_dedans(c, 20L * t.x, 20L * t.y, DEMI_LARGEUR_TRANSITION, DEMI_HAUTEUR_TRANSITION))
            s.ajoute(table_graphe::transitions, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < f.table_liens.size(); ++i)
        if (barre_dedans(c, f.table_liens[i])) s.ajoute(table_graphe::liens, static_cast<int>(i));
    return s;
}

bool selection_graphe::contient(table_graphe t, int i) const {
    const std::vector<char>& v = choisis[rang(t)];
    // A negative index, or one beyond the flags, reads as not chosen, so the flags may be shorter
    // than the chart's tables.
    return i >= 0 && static_cast<std::size_t>(i) < v.size() && v[static_cast<std::size_t>(i)];
}

void selection_graphe::ajoute(table_graphe t, int i) {
    // Negative and already chosen indices are ignored, so nombre counts each element once. Growing
    // the flags fills the new entries with 0.
    if (i < 0 || contient(t, i)) return;
    std::vector<char>& v = choisis[rang(t)];
    if (static_cast<std::size_t>(i) >= v.size()) v.resize(static_cast<std::size_t>(i) + 1, 0);
    v[static_cast<std::size_t>(i)] = 1;
    ++nombre;
}

void selection_graphe::retire(table_graphe t, int i) {
    if (!contient(t, i)) return;
    // contient has already checked that i is within the flags.
    choisis[rang(t)][static_cast<std::size_t>(i)] = 0;
    --nombre;
}

void selection_graphe::bascule(table_graphe t, int i) {
    if (contient(t, i))
        retire(t, i);
    else
        ajoute(t, i);
}

void selection_graphe::reunit(const selection_graphe& autre) {
    for (table_graphe t : TABLES)
        for (int i : autre.indices(t)) ajoute(t, i);
}

void selection_graphe::efface() {
    for (auto& v : choisis) v.clear();
    nombre = 0;
}

void selection_graphe::borne(const tpen_fichier& f) {
    for (table_graphe t : TABLES) {
        std::vector<char>& v = choisis[rang(t)];
        const std::size_t n = taille_table(f, t);
        // The chosen flags beyond the table are counted before they are cut. For flags [0,1,0,1,1]
        // and a table of 3, nombre drops by 2.
        if (v.size() <= n) continue;
        nombre -=
            static_cast<std::size_t>(std::count(v.begin() + static_cast<long>(n), v.end(), 1));
        v.resize(n);
    }
}

std::vector<int> selection_graphe::indices(table_graphe t) const {
    std::vector<int> r;
    const std::vector<char>& v = choisis[rang(t)];
    // Scanning upward yields the indices in increasing order.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i]) r.push_back(static_cast<int>(i));
    return r;
}

// The chosen indices are compared rather than the flag vectors, so trailing 0 flags, left by
// retire or by growth, do not make two selections differ.
bool selection_graphe::operator==(const selection_graphe& o) const {
    for (table_graphe t : TABLES)
        if (indices(t) != o.indices(t)) return false;
    return true;
}
