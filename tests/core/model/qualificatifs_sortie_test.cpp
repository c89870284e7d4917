// The qualifiers that fit an output, and the one a dialog row gives.
#include <gtest/gtest.h>

#include <vector>

#include "model/gt_codes.h"
#include "model/qualificatifs_sortie.h"

// What the menu offers: the qualifiers that fit the output, and the one
// shown when it is another, so that a choice can be taken back.
TEST(QualifierChoice, OffersWhatFitsTheOutputAndWhatIsShown) {
    using namespace code_qualificatif;
    const struct {
        bool event;
        int shown;
        std::vector<int> offered;
    } cases[] = {
        {false, 0, {N, S, R}}, {false, S, {N, S, R}}, {true, 0, {P}},
        {false, SD, {N, S, R, SD}}, {true, N, {P, N}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qualificatifs_offerts(c.event, c.shown), c.offered) << c.event << " " << c.shown;
}

// The qualifier a row gives: the one it shows when it fits the output or is
// the action's own on that output, else the output's default.
TEST(QualifierChoice, TheRowsQualifierOrTheOutputsDefault) {
    using namespace code_qualificatif;
    const struct {
        int shown;
        bool event;
        int before;
        int kept;
    } cases[] = {
        {0, false, 0, N},  {0, true, 0, P},    {S, false, 0, S},  {R, false, N, R},
        {N, true, 0, P},   {P, false, 0, N},   {SD, false, 0, N}, {SD, false, SD, SD},
        {S, true, S, S},   {VIDE, true, VIDE, VIDE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qualificatif_retenu(c.shown, c.event, c.before), c.kept)
            << c.shown << " " << c.event << " " << c.before;
}
