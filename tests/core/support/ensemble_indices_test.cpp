// The flat set of indices behaves as a std::set<int> under the operations
// the chart makes, across the move from inline values to a heap block, and
// renumbers as the chart needs after an element left its table.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/ensemble_indices.h"

namespace {

std::vector<int> valeurs(const ensemble_indices& s) { return {s.begin(), s.end()}; }
std::vector<int> valeurs(const std::set<int>& s) { return {s.begin(), s.end()}; }

// What std::set gives for the renumbering: delta -1 drops k and lowers
// every value above it, +1 raises every value from k on.
std::set<int> decale(const std::set<int>& s, int k, int delta) {
    std::set<int> r;
    for (int v : s) {
        if (delta < 0 && v == k) continue;
        r.insert(v >= k ? v + delta : v);
    }
    return r;
}

}  // namespace

TEST(EnsembleIndices, FollowsStdSetUnderRandomOperations) {
    std::mt19937 alea(12);
    for (int tour = 0; tour < 200; ++tour) {
        ensemble_indices s;
        std::set<int> attendu;
        for (int op = 0; op < 60; ++op) {
            const int v = static_cast<int>(alea() % 12);
            switch (alea() % 9) {
            case 0:
            case 1: {
                const auto r = s.insert(v);
                const auto a = attendu.insert(v);
                EXPECT_EQ(r.second, a.second);
                EXPECT_EQ(*r.first, v);
                break;
            }
            case 2: {  // appended in order, hinted at the end, as the reader does
                const int w = attendu.empty() ? v : *attendu.rbegin() + static_cast<int>(alea() % 3);
                EXPECT_EQ(*s.insert(s.end(), w), w);
                attendu.insert(attendu.end(), w);
                break;
            }
            case 3: EXPECT_EQ(s.erase(v), attendu.erase(v)); break;
            case 4:
                if (!s.empty()) {
                    const auto p = s.erase(s.begin() + static_cast<long>(v % s.size()));
                    const auto q = attendu.erase(std::next(attendu.begin(), v % attendu.size()));
                    ASSERT_EQ(p == s.end(), q == attendu.end());
                    if (q != attendu.end()) {
                        EXPECT_EQ(*p, *q);
                    }
                }
                break;
            case 5:
                s.decale(v, -1);
                attendu = decale(attendu, v, -1);
                break;
            case 6:
                s.decale(v, +1);
                attendu = decale(attendu, v, +1);
                break;
            case 7: {  // copies and moves, each way
                ensemble_indices copie(s);
                ensemble_indices deplace(std::move(copie));
                EXPECT_TRUE(copie.empty());
                ensemble_indices autre{v};
                autre = deplace;
                s = std::move(autre);
                break;
            }
            default: s = ensemble_indices(attendu); break;
            }
            ASSERT_EQ(valeurs(s), valeurs(attendu)) << "round " << tour << ", operation " << op;
            ASSERT_EQ(s.size(), attendu.size());
            ASSERT_EQ(s.empty(), attendu.empty());
            ASSERT_TRUE(s == attendu && attendu == s && !(s != attendu));
            for (int w = -1; w < 14; ++w) {
                ASSERT_EQ(s.count(w), attendu.count(w)) << w;
                ASSERT_EQ(s.find(w) == s.end(), attendu.find(w) == attendu.end()) << w;
            }
        }
    }
}

TEST(EnsembleIndices, ComparesByValuesWhereverTheyAreKept) {
    const ensemble_indices petit{4, 1};
    const ensemble_indices grand{5, 1, 3, 9, 7};
    EXPECT_EQ(valeurs(petit), (std::vector<int>{1, 4}));
    EXPECT_EQ(valeurs(grand), (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_EQ(petit.capacite_tas(), 0u);
    EXPECT_GE(grand.capacite_tas(), 5u);
    ensemble_indices g = grand;
    g.erase(3);
    g.erase(7);
    g.erase(9);
    EXPECT_NE(g, petit);
    g.decale(2, -1);  // 1, 5 become 1, 4
    EXPECT_EQ(g, petit);
    EXPECT_NE(g, grand);
    EXPECT_EQ(ensemble_indices(), std::set<int>());
    EXPECT_NE(petit, (std::set<int>{1, 4, 5}));
}
