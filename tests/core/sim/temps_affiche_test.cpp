// How a played chart's times are written: the clock to the millisecond, and
// a time left rounded up, so that it reads 0 only once it is over.
#include <gtest/gtest.h>

#include <string>

#include "sim/temps_affiche.h"

TEST(TimesShown, ClockToTheMillisecond) {
    const struct {
        duree_ms temps;
        const char* texte;
    } cases[] = {
        {0, "0 s"}, {1, "0.001 s"}, {3500, "3.5 s"}, {62125, "62.125 s"}, {120000, "120 s"},
    };
    for (const auto& c : cases) EXPECT_EQ(texte_horloge(c.temps), c.texte) << c.temps;
}

TEST(TimesShown, TimeLeftRoundedUp) {
    const struct {
        duree_ms restant;
        const char* texte;
    } cases[] = {
        {1, "0.1 s"},          {100, "0.1 s"},          {101, "0.2 s"},
        {2500, "2.5 s"},       {59900, "59.9 s"},       {59901, "1 min 0 s"},
        {65000, "1 min 5 s"},  {65001, "1 min 6 s"},    {1000000, "16 min 40 s"},
    };
    for (const auto& c : cases) EXPECT_EQ(texte_restant(c.restant), c.texte) << c.restant;
}
