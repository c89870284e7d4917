// A uniform grid of square buckets over the plane, in link units: each
// element of one table sits in every bucket its box meets, so that a look-up
// costs what lies near the place asked about, not the number of elements.
// Buckets are kept in a hash table, so that far-apart elements cost nothing
// in between. An element whose box spans very many buckets (a link read
// from a file with a far-away point) is kept apart and always answered.
// Elements are named by numbers that stay theirs while they are in the grid
// (the spatial index's own, not the chart's indices), so that nothing in the
// buckets changes when elements before them leave or come into their table.
#ifndef KVQ_SPATIAL_GRILLE_CASES_H
#define KVQ_SPATIAL_GRILLE_CASES_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "spatial/etendue_elements.h"

class grille_cases {
public:
    // The side of a bucket in link units: sixteen cells.
    static constexpr long long cote = 320;
    // An element spanning more buckets than this is kept apart.
    static constexpr long long cases_max = 1024;

    // Forgets every element; the grid holds room for elements 0 to n - 1.
    void vide(std::size_t n);
    // Room for elements up to n - 1 (added later with place).
    void agrandit(std::size_t n);
    std::size_t taille() const { return plages.size(); }
    // Element i, absent so far, occupies the box b.
    void place(int i, const boite_liens& b);
    // Element i leaves the grid (nothing when it is absent).
    void retire(int i);
    // Element i now occupies the box b: it changes buckets only when the
    // buckets its box meets changed (a small move seldom changes them).
    void deplace(int i, const boite_liens& b);
    bool present(int i) const { return plages[static_cast<std::size_t>(i)].present; }

    // Calls f(i, sur) for every element whose buckets meet the box; an
    // element may come more than once, and one whose box misses may come
    // too. `sur` tells an element whose box surely meets q: the bucket of
    // its box's first corner lies wholly inside q.
    template <class F>
    void visite(const boite_liens& q, F&& f) const {
        const plage p = plage_de(q);
        const plage dedans = interieur(q);
        auto donne = [&](int i) {
            const plage& e = plages[static_cast<std::size_t>(i)];
            f(i, e.bx0 >= dedans.bx0 && e.bx0 <= dedans.bx1 && e.by0 >= dedans.by0 &&
                     e.by0 <= dedans.by1);
        };
        for (int i : vastes) donne(i);
        const long long n = (static_cast<long long>(p.bx1) - p.bx0 + 1) *
                            (static_cast<long long>(p.by1) - p.by0 + 1);
        if (n > static_cast<long long>(cases.size())) {
            // A box larger than the occupied grid: every bucket is looked at.
            for (const auto& c : cases) {
                const int bx = static_cast<std::int32_t>(c.first >> 32);
                const int by = static_cast<std::int32_t>(c.first & 0xffffffffu);
                if (bx >= p.bx0 && bx <= p.bx1 && by >= p.by0 && by <= p.by1)
                    for (int i : c.second) donne(i);
            }
            return;
        }
        for (long long by = p.by0; by <= p.by1; ++by)
            for (long long bx = p.bx0; bx <= p.bx1; ++bx) {
                const auto c = cases.find(cle(static_cast<int>(bx), static_cast<int>(by)));
                if (c != cases.end())
                    for (int i : c->second) donne(i);
            }
    }

private:
    struct plage {
        std::int32_t bx0 = 0, by0 = 0, bx1 = -1, by1 = -1;
        bool present = false;
        bool vaste = false;
    };
    std::unordered_map<std::uint64_t, std::vector<int>> cases;
    std::vector<plage> plages;  // per element: the buckets it occupies
    std::vector<int> vastes;    // the elements kept apart

    static std::uint64_t cle(int bx, int by) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(bx)) << 32) |
               static_cast<std::uint32_t>(by);
    }
    static plage plage_de(const boite_liens& b);
    // The buckets wholly inside the box (none when bx0 > bx1 or by0 > by1),
    // those at the ends of the bucket numbers left out: a box beyond them
    // is held there.
    static plage interieur(const boite_liens& b);
};

#endif
