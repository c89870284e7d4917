// A receptivity's event part and boolean part are checked each on its own,
// split at the last ':' as the transition dialog splits them.
#include <gtest/gtest.h>

#include <string>

#include "check/chart_expression_checker.h"
#include "check/receptivity_check.h"
#include "tests/test_support.h"
#include "tests/vocabulary_chart.h"

namespace {

TEST(ReceptivityCheck, SplitAtTheLastColon) {
    const struct {
        const char* text;
        bool with_event;
        const char* event;
        const char* boolean;
    } cases[] = {{"c:a+b", true, "c", "a+b"}, {"x:y:z", true, "x:y", "z"},
                 {"a * b", false, "", "a * b"}, {"", false, "", ""},
                 {"c:", true, "c", ""},        {":a", true, "", "a"}};
    for (const auto& c : cases) {
        const parties_receptivite p = decoupe_receptivite(c.text);
        EXPECT_EQ(p.avec_evenement, c.with_event) << c.text;
        EXPECT_EQ(p.evenement, c.event) << c.text;
        EXPECT_EQ(p.booleen, c.boolean) << c.text;
    }
}

TEST(ReceptivityCheck, EachPartIsCheckedOnItsOwn) {
    // Inputs a, b and c, step 3.
    const tpen_fichier chart = vocabulary_chart();
    chart_expression_checker vocabulaire(chart);
    const struct {
        const char* text;
        bool event_rejected, boolean_rejected;
    } cases[] = {
        {"c:a * b", false, false},
        {"c:", false, false},           // the event alone
        {"RE3 + c:!X3", false, false},
        {"a * b", false, false},        // no event part
        {"1", false, false},
        {":a", true, false},            // an empty event part
        {":", true, false},
        {"zz:a", true, false},
        {"c:a +", false, true},
        {"zz:a b", true, true},
        {"x:c:a", true, false},         // the event part is "x:c"
        {"", false, true},              // no ':': an empty text is no expression
        {"a +", false, true},
    };
    testing::internal::CaptureStderr();  // the checker's token trace
    for (const auto& c : cases) {
        const verdict_receptivite v = verifie_receptivite(
            c.text, [&](const std::string& e) { return vocabulaire.valide(e) == 1; });
        EXPECT_EQ(v.evenement_rejete, c.event_rejected) << c.text;
        EXPECT_EQ(v.booleen_rejete, c.boolean_rejected) << c.text;
        EXPECT_EQ(vocabulaire.receptivite_valide(c.text),
                  c.event_rejected || c.boolean_rejected ? 0 : 1)
            << c.text;
    }
    testing::internal::GetCapturedStderr();
}

}  // namespace
