// Replaying a broken property's shortest scenario on a session, line by
// line: where each line leaves the chart, and what the replay says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/verify_chart_text.h"
#include "verify/rejeu_violation.h"

namespace {

// The one bool input every chart here declares, in the text form verify_chart takes.
const char* const one_input = "\"a\": bool\n";

// One scenario: a chart, which of its broken properties to replay, and what the session must show
// after start-up, after each line and at the end.
struct replay_case {
    const char* name;
    std::string chart;
    // Index into the exploration's assertions; a negative value picks the unstable-instant
    // violation instead, and the replay then has no assertion name.
    int assertion;  // -1: the unstable instant
    // Active steps after start-up and after each line, as "1 2".
    std::vector<std::string> steps;
    // Session time expected once the last line is played; the timer case ends at 2000 because step
    // 3 comes 2 s after step 2.
    duree_ms end_time;
    bool unstable;
    // Text etat() must give once the replay is at its end.
    const char* end_text;
};

// Looks up each active step index in the chart's step names and joins them with single spaces,
// adding the separator only after the first name, so two steps read "1 2" with no leading space.
std::string steps_of(const seance_jeu& s) {
    std::string text;
    for (int e : s.joueur().etapes_actives())
        text += (text.empty() ? "" : " ") + s.grafcet().etapes[static_cast<std::size_t>(e)];
    return text;
}

}  // namespace

// For each case: explore the chart, pick the violation, open a play session on the same chart
// text, prepare the replay, then play start-up and each line and check the active steps and status
// text after every one.
TEST(ViolationReplay, EndsOnTheBreakingInstant) {
    const replay_case cases[] = {
        {"an assertion broken after a timer",
         verify_chart(one_input, "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"2s/X2\",\n"
                      "3 0 0 FR: (2) TO: (0)  : \"!a\"",
                      {"X1 + X2 + X3", "!X3"}),
         1, {"1", "2", "3"}, 2000, false, "Assertion 2 \"!X3\" fails at this instant"},
        {"an unstable loop",
         verify_chart(one_input, "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"1\",\n"
                      "3 0 0 FR: (2) TO: (1)  : \"1\"",
                      {}),
         -1, {"1", "3"}, 0, true, "This instant is unstable"},
        {"an assertion broken at start-up",
         verify_chart(one_input, "", "IS: 1 0 0\nNS: 2 0 0\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (0)  : \"!a\"", {"!X1"}),
         0, {"1"}, 0, false, "Assertion 1 \"!X1\" fails at this instant"},
    };
    for (const replay_case& c : cases) {
        std::vector<std::string> assertions;
        // verifiable_chart also fills in the assertions' texts, which name the replayed assertion
        // below.
        const auto explored = verifiable_chart(c.chart, &assertions);
        ASSERT_TRUE(explored) << c.name;
        const resultat_exploration r = explorer(*explored);
        const violation& v = c.assertion < 0 ? r.instable : r.assertions[static_cast<std::size_t>(c.assertion)];
        const std::string what =
            c.assertion < 0 ? "" : nom_assertion(static_cast<std::size_t>(c.assertion),
                                                 assertions[static_cast<std::size_t>(c.assertion)]);
        std::string reason;
        std::vector<std::string> warnings;
        // The session is opened on its own reading of the chart text, and preparer receives that
        // session's grafcet along with the explored one.
        const std::unique_ptr<tpen_fichier> chart = read_chart_text(c.chart);
        std::unique_ptr<seance_jeu> session = seance_jeu::ouvrir(*chart, reason, warnings);
        ASSERT_TRUE(session) << c.name;
        const auto replay = rejeu_violation::preparer(*explored, v, what, session->grafcet(), reason);
        ASSERT_TRUE(replay) << c.name << ": " << reason;
        // One expected step list for start-up plus one per line, hence the + 1; e.g. the timer
        // case has two lines and three lists.
        ASSERT_EQ(replay->nombre_lignes() + 1, c.steps.size()) << c.name;

        // commencer plays start-up only, so the first step list is checked before any line is
        // played.
        replay->commencer(*session);
        EXPECT_EQ(steps_of(*session), c.steps[0]) << c.name;
        for (std::size_t k = 1; k < c.steps.size(); ++k) {
            EXPECT_FALSE(replay->au_bout()) << c.name;
            EXPECT_EQ(replay->etat(), (k == 1 ? "Start-up played" : "Line " + std::to_string(k - 1) + " played") +
                                          ": Next plays line " + std::to_string(k) + " of " +
                                          std::to_string(replay->nombre_lignes()))
                << c.name;
            ASSERT_TRUE(replay->suivant(*session)) << c.name;
            EXPECT_EQ(steps_of(*session), c.steps[k]) << c.name << ", line " << k;
        }
        EXPECT_TRUE(replay->au_bout()) << c.name;
        // Past the last line, suivant refuses.
        EXPECT_FALSE(replay->suivant(*session)) << c.name;
        EXPECT_EQ(session->maintenant(), c.end_time) << c.name;
        EXPECT_EQ(session->joueur().instable(), c.unstable) << c.name;
        EXPECT_EQ(replay->etat(), c.end_text) << c.name;
    }
}

// Leaving a replay: after abandonner, suivant refuses and au_bout stays false, until commencer
// starts the replay again from start-up.
TEST(ViolationReplay, LeftByHandUntilBegunAgain) {
    const std::string text =
        verify_chart(one_input, "", "IS: 1 0 0\nNS: 2 0 0\n",
                     "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (0)  : \"!a\"", {"!X2"});
    std::vector<std::string> assertions;
    const auto explored = verifiable_chart(text, &assertions);
    ASSERT_TRUE(explored);
    const resultat_exploration r = explorer(*explored);
    std::string reason;
    std::vector<std::string> warnings;
    auto session = seance_jeu::ouvrir(*read_chart_text(text), reason, warnings);
    ASSERT_TRUE(session);
    const auto replay = rejeu_violation::preparer(*explored, r.assertions[0],
                                                  nom_assertion(0, assertions[0]),
                                                  session->grafcet(), reason);
    ASSERT_TRUE(replay);
    // The title counts the scenario's instants: here one, the instant where input a takes step 1
    // to step 2.
    EXPECT_EQ(replay->titre(), "Replay of assertion 1 \"!X2\": after 1 instant");
    replay->commencer(*session);
    replay->abandonner();
    EXPECT_FALSE(replay->suivant(*session));
    EXPECT_FALSE(replay->au_bout());
    EXPECT_EQ(replay->etat(), "Replay left: the play was changed by hand. Reset replays it.");
    // Starting again plays start-up, so the single line takes the session back to step 2, where
    // the failure text returns.
    replay->commencer(*session);
    ASSERT_TRUE(replay->suivant(*session));
    EXPECT_EQ(steps_of(*session), "2");
    EXPECT_EQ(replay->etat(), "Assertion 1 \"!X2\" fails at this instant");
}

// X1 holds in the chart's only state, so there is no scenario: preparer returns nothing and sets
// reason. Here the explored chart is passed where a session's grafcet would go.
TEST(ViolationReplay, NothingToReplayForAPropertyThatHolds) {
    const std::string text = verify_chart(one_input, "", "IS: 1 0 0\n", "", {"X1"});
    const auto explored = verifiable_chart(text);
    ASSERT_TRUE(explored);
    const resultat_exploration r = explorer(*explored);
    std::string reason;
    EXPECT_FALSE(rejeu_violation::preparer(*explored, r.assertions[0], "assertion 1 \"X1\"",
                                           *explored, reason));
    EXPECT_EQ(reason, "nothing is broken");
}
