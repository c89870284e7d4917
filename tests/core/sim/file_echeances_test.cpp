// The queue of temporisation changes against a plain ordered set, through
// random programming, moves, cancellations and removals.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>

#include "sim/file_echeances.h"

// The queue is checked against a set of (time, key) pairs, which orders by time and then by key,
// and a map holding each key's current time. Each of the 20000 steps programs or moves, cancels,
// or pops one key; times range over 0 to 49, so ties are frequent. After every step the size and
// the touched key's state are compared.
TEST(FileEcheances, AgreesWithAnOrderedSet) {
    const int n = 200;
    // Keys run from 0 to n - 1.
    file_echeances file(n);
    std::set<std::pair<duree_ms, int>> attendu;
    std::map<int, duree_ms> echeances;
    std::mt19937 rng(5);
    for (int pas = 0; pas < 20000; ++pas) {
        const int k = static_cast<int>(rng() % n);
        switch (rng() % 4) {
            case 0:
            case 1: {  // program or move, times often equal
                const duree_ms t = static_cast<duree_ms>(rng() % 50);
                // Moving a key first removes its old pair from the reference, so each key appears
                // at most once.
                if (echeances.count(k)) attendu.erase({echeances[k], k});
                echeances[k] = t;
                attendu.insert({t, k});
                file.programmer(k, t);
                break;
            }
            case 2:
                if (echeances.count(k)) attendu.erase({echeances[k], k});
                echeances.erase(k);
                // Cancellation is also tried on keys that are not programmed, where the reference
                // is left unchanged.
                file.annuler(k);
                break;
            default:
                if (attendu.empty()) break;
                const int premier = attendu.begin()->second;
                // The set's first pair is the earliest time with the lowest key among equal times,
                // so the queue must break ties by key.
                ASSERT_EQ(file.premiere(), attendu.begin()->first);
                ASSERT_EQ(file.retirer_premiere(), premier);
                attendu.erase(attendu.begin());
                echeances.erase(premier);
        }
        ASSERT_EQ(file.taille(), attendu.size());
        ASSERT_EQ(file.programmee(k), echeances.count(k) == 1);
        if (echeances.count(k)) {
            ASSERT_EQ(file.echeance(k), echeances[k]);
        }
    }
    // Emptying must also forget every key's programming, not only the count.
    file.vider();
    EXPECT_TRUE(file.vide());
    EXPECT_FALSE(file.programmee(0));
}
