// The buckets of the grid.
#include "spatial/grille_cases.h"

#include <algorithm>
#include <limits>

namespace {

// The bucket of a coordinate, rounded down, held within 32 bits.
std::int32_t case_de(long long u) {
    long long c = u / grille_cases::cote;
    if (u % grille_cases::cote != 0 && u < 0) --c;
    c = std::max<long long>(c, std::numeric_limits<std::int32_t>::min() / 2);
    c = std::min<long long>(c, std::numeric_limits<std::int32_t>::max() / 2);
    return static_cast<std::int32_t>(c);
}

void enleve(std::vector<int>& v, int i) {
    const auto p = std::find(v.begin(), v.end(), i);
    if (p == v.end()) return;
    *p = v.back();
    v.pop_back();
}

}  // namespace

grille_cases::plage grille_cases::plage_de(const boite_liens& b) {
    plage p;
    p.bx0 = case_de(std::min(b.x0, b.x1));
    p.bx1 = case_de(std::max(b.x0, b.x1));
    p.by0 = case_de(std::min(b.y0, b.y1));
    p.by1 = case_de(std::max(b.y0, b.y1));
    return p;
}

grille_cases::plage grille_cases::interieur(const boite_liens& b) {
    plage p;
    p.bx0 = case_de(std::min(b.x0, b.x1) + cote - 1);
    p.bx1 = case_de(std::max(b.x0, b.x1) + 1) - 1;
    p.by0 = case_de(std::min(b.y0, b.y1) + cote - 1);
    p.by1 = case_de(std::max(b.y0, b.y1) + 1) - 1;
    const std::int32_t bout = std::numeric_limits<std::int32_t>::max() / 2;
    p.bx0 = std::max(p.bx0, -bout + 1);
    p.by0 = std::max(p.by0, -bout + 1);
    p.bx1 = std::min(p.bx1, bout - 1);
    p.by1 = std::min(p.by1, bout - 1);
    return p;
}

void grille_cases::vide(std::size_t n) {
    // The buckets stay, emptied: a grid built again mostly fills the same
    // ones, without allocating them anew. A first grid has room for a
    // bucket per few elements, so that it is not rehashed as it fills.
    for (auto& c : cases) c.second.clear();
    if (cases.empty()) cases.reserve(n / 4);
    vastes.clear();
    plages.assign(n, plage());
}

void grille_cases::agrandit(std::size_t n) {
    if (n > plages.size()) plages.resize(n);
}

void grille_cases::place(int i, const boite_liens& b) {
    plage p = plage_de(b);
    p.present = true;
    const long long n = (static_cast<long long>(p.bx1) - p.bx0 + 1) *
                        (static_cast<long long>(p.by1) - p.by0 + 1);
    p.vaste = n > cases_max;
    plages[static_cast<std::size_t>(i)] = p;
    if (p.vaste) {
        vastes.push_back(i);
        return;
    }
    for (long long by = p.by0; by <= p.by1; ++by)
        for (long long bx = p.bx0; bx <= p.bx1; ++bx)
            cases[cle(static_cast<int>(bx), static_cast<int>(by))].push_back(i);
}

void grille_cases::retire(int i) {
    plage& p = plages[static_cast<std::size_t>(i)];
    if (!p.present) return;
    p.present = false;
    if (p.vaste) {
        enleve(vastes, i);
        return;
    }
    for (long long by = p.by0; by <= p.by1; ++by)
        for (long long bx = p.bx0; bx <= p.bx1; ++bx) {
            const auto c = cases.find(cle(static_cast<int>(bx), static_cast<int>(by)));
            if (c == cases.end()) continue;
            // An emptied bucket stays: an element moving back and forth
            // would otherwise make it again and again.
            enleve(c->second, i);
        }
}

void grille_cases::deplace(int i, const boite_liens& b) {
    const plage& p = plages[static_cast<std::size_t>(i)];
    const plage q = plage_de(b);
    if (p.present && p.bx0 == q.bx0 && p.by0 == q.by0 && p.bx1 == q.bx1 && p.by1 == q.by1) return;
    retire(i);
    place(i, b);
}
