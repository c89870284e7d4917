// The player: small charts played through scenarios, line for line, and the
// charts and scenarios it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/play_chart_text.h"

namespace {

// Compiles the chart and returns "playable" or the refusal reason; warnings are copied out only
// when a vector is passed.
std::string refusal(const tpen_fichier& chart, std::vector<std::string>* warnings = nullptr) {
    std::string reason;
    std::vector<std::string> w;
    const auto grafcet = grafcet_jouable::compiler(chart, reason, w);
    if (warnings) *warnings = w;
    return grafcet ? "playable" : reason;
}

// A chart text, a scenario with one instant per line, whether per-round lines are printed, and the
// exact expected transcript.
struct play_case {
    const char* name;
    std::string chart;
    const char* scenario;
    bool rounds;
    const char* expected;
};

}  // namespace

TEST(Player, ScenariosLineForLine) {
    // play_chart takes inputs, outputs, steps and transitions as chart text. In transitions, FR
    // and TO list zero-based step indices while the leading number names the transition, and each
    // action line starts with an output index. Instant 0 is the start; each scenario line is one
    // more instant. In the first case, a=1 fires t1 and t2 in the same round, from steps 1 and 2
    // into 3 and 4; step 3 emits B, then step 4 emits A and C, its X3 already true.
    const play_case cases[] = {
        {"simultaneous firing; emissions by step, then action",
         play_chart("\"a\": bool\n", "\"A\": event\n\"B\": event\n\"C\": event\n",
                    "IS: 1 0 0\nIS: 2 0 0\n"
                    "NS: 3 0 0\nAction:\n1 \"P\" : \"1\"\nEndAction:\n"
                    "NS: 4 0 0\nAction:\n0 \"P\" : \"1\"\n2 \"P\" : \"X3\"\nEndAction:\n",
                    "1 0 0 FR: (0) TO: (2)  : \"a\",\n2 0 0 FR: (1) TO: (3)  : \"a\""),
         "a=1\n", true,
         "0: steps 1 2 | outputs | events | rounds 0\n"
         "  1.0: fire t1 t2 -> steps 3 4\n"
         "1: steps 3 4 | outputs | events B A C | rounds 1\n"},

        {"a step deactivated and activated at once stays active, without edges; "
         "an event counts in round 0 only",
         play_chart("\"go\": event\n", "", "IS: 1 0 0\nIS: 2 0 0\nNS: 3 0 0\nNS: 4 0 0\n",
                    "1 0 0 FR: (0) TO: (2)  : \"go\",\n2 0 0 FR: (1) TO: (0)  : \"go\",\n"
                    "3 0 0 FR: (2) TO: (3)  : \"RE1 + FE1\""),
         "go\n", true,
         "0: steps 1 2 | outputs | events | rounds 0\n"
         "  1.0: fire t1 t2 -> steps 1 3\n"
         "1: steps 1 3 | outputs | events | rounds 1\n"},

        {"a transient step emits its P action and does not drive its N action",
         play_chart("\"a\": bool\n", "\"M\": bool\n\"E\": event\n\"L\": bool\n",
                    "IS: 1 0 0\n"
                    "NS: 2 0 0\nAction:\n0 \"N\" : \"1\"\n1 \"P\" : \"1\"\nEndAction:\n"
                    "NS: 3 0 0\nAction:\n2 \"N\" : \"a\"\n1 \"P\" : \"X2\"\nEndAction:\n",
                    "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"1\""),
         "a=1\na=0\n", true,
         "0: steps 1 | outputs | events | rounds 0\n"
         "  1.0: fire t1 -> steps 2\n"
         "  1.1: fire t2 -> steps 3\n"
         "1: steps 3 | outputs L | events E | rounds 2\n"
         "2: steps 3 | outputs | events | rounds 0\n"},

        {"RE and FE see the round before; tick counts in round 0 only",
         play_chart("", "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\nNS: 4 0 0\n",
                    "1 0 0 FR: (0) TO: (1)  : \"tick\",\n2 0 0 FR: (1) TO: (2)  : \"RE2\",\n"
                    "3 0 0 FR: (2) TO: (3)  : \"FE2\",\n4 0 0 FR: (3) TO: (0)  : \"tick\""),
         "\ntick\n  tick # again\n", true,
         "0: steps 1 | outputs | events | rounds 0\n"
         "1: steps 1 | outputs | events | rounds 0\n"
         "  2.0: fire t1 -> steps 2\n"
         "  2.1: fire t2 -> steps 3\n"
         "  2.2: fire t3 -> steps 4\n"
         "2: steps 4 | outputs | events | rounds 3\n"
         "  3.0: fire t4 -> steps 1\n"
         "3: steps 1 | outputs | events | rounds 1\n"},

        {"the edges of the previous instant do not count",
         play_chart("\"a\": bool\n\"b\": bool\n", "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                    "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"RE2 * b\""),
         "a=1\nb=1\n", true,
         "0: steps 1 | outputs | events | rounds 0\n"
         "  1.0: fire t1 -> steps 2\n"
         "1: steps 2 | outputs | events | rounds 1\n"
         "2: steps 2 | outputs | events | rounds 0\n"},

        {"start-up: IS steps emit first and their RE holds in round 0; "
         "action conditions see no edge and no tick",
         play_chart("", "\"M\": bool\n\"E\": event\n\"L\": bool\n",
                    "IS: 1 0 0\nAction:\n1 \"P\" : \"1\"\nEndAction:\n"
                    "IS: 2 0 0\nAction:\n0 \"N\" : \"1\"\n2 \"N\" : \"RE2 + tick\"\nEndAction:\n"
                    "NS: 3 0 0\n",
                    "1 0 0 FR: (0) TO: (2)  : \"RE1\""),
         "", true,
         "  0.0: fire t1 -> steps 2 3\n"
         "0: steps 2 3 | outputs M | events E | rounds 1\n"},

        {"event part and boolean part",
         play_chart("\"go\": event\n\"a\": bool\n", "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                    "1 0 0 FR: (0) TO: (1)  : \"go:\",\n2 0 0 FR: (1) TO: (2)  : \"go:a\""),
         "go\ngo\na=1\ngo\n", false,
         "0: steps 1 | outputs | events | rounds 0\n"
         "1: steps 2 | outputs | events | rounds 1\n"
         "2: steps 2 | outputs | events | rounds 0\n"
         "3: steps 2 | outputs | events | rounds 0\n"
         "4: steps 3 | outputs | events | rounds 1\n"},

        {"source and sink transitions; empty lists",
         play_chart("\"go\": event\n\"a\": bool\n", "\"M\": bool\n",
                    "NS: 1 0 0\nAction:\n0 \"N\" : \"1\"\nEndAction:\n",
                    "1 0 0 FR: TO: (0)  : \"go\",\n2 0 0 FR: (0) TO:  : \"a\""),
         "go\na=1\n", true,
         "0: steps | outputs | events | rounds 0\n"
         "  1.0: fire t1 -> steps 1\n"
         "1: steps 1 | outputs M | events | rounds 1\n"
         "  2.0: fire t2 -> steps\n"
         "2: steps | outputs | events | rounds 1\n"},

        {"S sets a memory that lasts when its step is left, R resets it",
         play_chart("\"a\": bool\n\"b\": bool\n", "\"M\": bool\n",
                    "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"S\" : \"1\"\nEndAction:\nNS: 3 0 0\n"
                    "NS: 4 0 0\nAction:\n0 \"R\" : \"1\"\nEndAction:\n",
                    "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"b\",\n"
                    "3 0 0 FR: (2) TO: (3)  : \"!a\""),
         "a=1\nb=1\na=0\n", false,
         "0: steps 1 | outputs | events | rounds 0\n"
         "1: steps 2 | outputs M | events | rounds 1\n"
         "2: steps 3 | outputs M | events | rounds 1\n"
         "3: steps 4 | outputs | events | rounds 1\n"},

        {"R wins when one round sets and resets; a false condition does nothing; "
         "an IS step sets at start-up",
         play_chart("\"a\": bool\n", "\"M\": bool\n\"L\": bool\n\"K\": bool\n",
                    "IS: 1 0 0\nAction:\n2 \"S\" : \"1\"\nEndAction:\n"
                    "NS: 2 0 0\nAction:\n0 \"S\" : \"1\"\n1 \"S\" : \"!a\"\nEndAction:\n"
                    "NS: 3 0 0\nAction:\n0 \"R\" : \"1\"\nEndAction:\n",
                    "1 0 0 FR: (0) TO: (1,2)  : \"a\""),
         "a=1\n", false,
         "0: steps 1 | outputs K | events | rounds 0\n"
         "1: steps 2 3 | outputs K | events | rounds 1\n"},

        {"a transient step sets a memory; N and the memory hold the output together",
         play_chart("\"a\": bool\n", "\"M\": bool\n",
                    "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"S\" : \"1\"\nEndAction:\n"
                    "NS: 3 0 0\nAction:\n0 \"N\" : \"1\"\nEndAction:\n"
                    "NS: 4 0 0\nAction:\n0 \"R\" : \"a\"\nEndAction:\n",
                    "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"1\",\n"
                    "3 0 0 FR: (2) TO: (3)  : \"!a\""),
         "a=1\na=0\n", true,
         "0: steps 1 | outputs | events | rounds 0\n"
         "  1.0: fire t1 -> steps 2\n"
         "  1.1: fire t2 -> steps 3\n"
         "1: steps 3 | outputs M | events | rounds 2\n"
         "  2.0: fire t3 -> steps 4\n"
         "2: steps 4 | outputs M | events | rounds 1\n"},

        {"an unstable loop stops after 1000 rounds and holds the last stable outputs",
         play_chart("\"a\": bool\n", "\"M\": bool\n",
                    "IS: 1 0 0\nAction:\n0 \"N\" : \"1\"\nEndAction:\nNS: 2 0 0\nNS: 3 0 0\n",
                    "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"a\",\n"
                    "3 0 0 FR: (2) TO: (0)  : \"a\""),
         "a=1\na=0\n", false,
         "0: steps 1 | outputs M | events | rounds 0\n"
         "1: steps 2 | outputs M | events | rounds 1000 | unstable\n"
         "2: steps 2 | outputs | events | rounds 0\n"},
    };
    // When rounds is true, each firing round is printed as "instant.round" before that instant's
    // summary line; when false, only the summaries appear.
    for (const play_case& c : cases)
        EXPECT_EQ(play(c.chart, c.scenario, c.rounds), c.expected) << c.name;
}

TEST(Player, RefusesChartsItCannotPlay) {
    const std::string steps = "IS: 1 0 0\nNS: 2 0 0\n";
    const std::string io = "\"a\": bool\n\"go\": event\n";
    const std::string out = "\"M\": bool\n";
    // Builds transition t4 from step index 0 to step index 1 with the given receptivity, the rest
    // of the chart being fixed.
    const auto with_receptivity = [&](const std::string& r) {
        return play_chart(io, out, steps, "4 0 0 FR: (0) TO: (1)  : \"" + r + "\"");
    };
    struct Case {
        std::string chart;
        const char* reason;
    };
    // A receptivity of the form event:boolean is checked part by part: the event part must be a
    // valid expression over event inputs, so neither the output M nor an empty part passes. Action
    // indices must name a declared output; here only M, index 0, exists. Input names must be
    // unique and must not collide with tick, step variables or constants.
    const Case cases[] = {
        {play_chart("", "", "IS: 1 0 0\nMS: 3 0 0\nES: 4 0 0\n", ""),
         "step 3: MS steps are not played; only IS and NS steps are"},
        {play_chart("", "", "IS: 1 0 0\nNS: 2 0 0\nNS: 1 0 1\nNS: 2 1 1\n", ""),
         "step 1: another step has the same number"},
        {with_receptivity("a +"), "transition t4: receptivity \"a +\" is not a valid expression"},
        {with_receptivity(""), "transition t4: receptivity \"\" is not a valid expression"},
        {with_receptivity("M:a"),
         "transition t4: event part \"M\" of receptivity \"M:a\" is not a valid expression"},
        {with_receptivity(":a"),
         "transition t4: event part \"\" of receptivity \":a\" is not a valid expression"},
        {with_receptivity("go:a b"),
         "transition t4: boolean part \"a b\" of receptivity \"go:a b\" is not a valid "
         "expression"},
        {play_chart(io, out, "IS: 1 0 0\nAction:\n0 \"N\" : \"X9\"\nEndAction:\n", ""),
         "step 1: action 1: condition \"X9\" is not a valid expression"},
        {play_chart(io, out, "IS: 1 0 0\nAction:\n0 \"N\" : \"1\"\n1 \"P\" : \"1\"\nEndAction:\n",
                    ""),
         "step 1: action 2 names no output"},
        {play_chart("\"a\": bool\n\"a\": event\n", "", steps, ""), "input \"a\" is declared twice"},
        {play_chart("\"tick\": event\n", "", steps, ""), "input \"tick\" has the name of the tick"},
        {play_chart("\"RE2\": bool\n", "", steps, ""),
         "input \"RE2\" has the name of a step variable"},
        {play_chart("\"0\": bool\n", "", steps, ""), "input \"0\" has the name of a constant"},
    };
    for (const Case& c : cases) {
        // The text itself must read, so every refusal comes from compiling the chart.
        const std::unique_ptr<tpen_fichier> chart = read_chart_text(c.chart);
        ASSERT_TRUE(chart) << c.reason;
        EXPECT_EQ(refusal(*chart), c.reason);
    }
}

TEST(Player, ChartsBuiltInMemory) {
    // What no chart file can hold: a link to a missing step, other qualifiers.
    tpen_fichier chart("c", {}, {{"bool", "M"}, {"event", "E"}});
    namespace q = code_qualificatif;
    chart.add_fin_etape(tpen_etape(code_etape::IS, 1, 0, 0,
                                   {tpen_action(0, q::L, "1"), tpen_action(1, q::N, "1"),
                                    tpen_action(1, q::S, "1"), tpen_action(0, q::N, "1"),
                                    tpen_action(0, q::SL, "1"), tpen_action(0, q::VIDE, "1")}));
    // Actions that cannot be played give warnings but do not refuse the chart: any qualifier other
    // than N, P, S and R, and N or S on the event output. Action 4, N on M, gives no warning.
    std::vector<std::string> warnings;
    EXPECT_EQ(refusal(chart, &warnings), "playable");
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "step 1: action 1 (L) is not played; only N, P, S and R actions are",
                            "step 1: action 2 (N on the event output \"E\") is not played; "
                            "event outputs are emitted by P actions",
                            "step 1: action 3 (S on the event output \"E\") is not played; "
                            "event outputs are emitted by P actions",
                            "step 1: action 5 (SL) is not played; only N, P, S and R actions are",
                            "step 1: action 6 (VIDE) is not played; only N, P, S and R actions are"}));

    // Downstream step index 5 does not exist in a one-step chart, so compilation is refused,
    // naming the transition by its number 7.
    tpen_transition t(0, 1, 7);
    t.receptivite = "1";
    t.etapes_amont = {0};
    t.etapes_aval = {5};
    chart.add_fin_transition(t);
    EXPECT_EQ(refusal(chart), "transition t7 is linked to a missing step");
}

TEST(Player, PlayingLeavesTheChartUnchanged) {
    const std::unique_ptr<tpen_fichier> chart =
        read_chart_text(play_chart("\"a\": bool\n", "\"M\": bool\n",
                                   "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"N\" : \"a\"\nEndAction:\n",
                                   "1 0 0 FR: (0) TO: (1)  : \"a\""));
    ASSERT_TRUE(chart);
    // The chart is written out before and after compiling and playing; identical text shows the
    // player works on its own compiled copy and leaves the chart as it was.
    std::ostringstream before;
    chart->put_gt(before, "play", chart->ens_ident_etapes(), chart->ens_ident_transitions());
    std::string reason;
    std::vector<std::string> warnings;
    const auto grafcet = grafcet_jouable::compiler(*chart, reason, warnings);
    ASSERT_TRUE(grafcet);
    joueur_grafcet player(*grafcet);
    std::ostringstream lines;
    scenario_jeu scenario;
    // A one-line scenario built directly: input 0 set to true, no events, no tick.
    scenario.lignes = {ligne_scenario{0, changements_instant{{{0, true}}, {}, false}}};
    jouer_scenario(player, scenario, true, lines);
    std::ostringstream after;
    chart->put_gt(after, "play", chart->ens_ident_etapes(), chart->ens_ident_transitions());
    EXPECT_EQ(after.str(), before.str());
    EXPECT_EQ(lines.str(),
              "0: steps 1 | outputs | events | rounds 0\n"
              "  1.0: fire t1 -> steps 2\n"
              "1: steps 2 | outputs M | events | rounds 1\n");
}

TEST(Player, RoundByRound) {
    // Round 0 of an instant shows its firable transitions; the situation can
    // be read after every round; a finished instant fires nothing more.
    const auto grafcet = playable_chart(
        play_chart("\"go\": event\n", "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                   "1 0 0 FR: (0) TO: (1)  : \"go\",\n2 0 0 FR: (1) TO: (2)  : \"1\""));
    ASSERT_TRUE(grafcet);
    joueur_grafcet player(*grafcet);
    // Finishing before any instant has been started reports STABLE.
    EXPECT_EQ(player.finir_instant(), joueur_grafcet::STABLE);
    // Event 0 is go, so t1 becomes firable in round 0.
    player.commencer_instant(changements_instant{{}, {0}, false});
    EXPECT_EQ(player.franchissables(), std::vector<int>{0});
    EXPECT_EQ(player.tour(), joueur_grafcet::FRANCHI);
    EXPECT_EQ(player.etapes_actives(), std::vector<int>{1});
    EXPECT_EQ(player.franchissables(), std::vector<int>{1});
    EXPECT_EQ(player.tour(), joueur_grafcet::FRANCHI);
    // Once no transition holds, the round is STABLE, the instant is finished, and further rounds
    // stay STABLE without firing; tours counts only the two rounds that fired.
    EXPECT_EQ(player.tour(), joueur_grafcet::STABLE);
    EXPECT_TRUE(player.fini());
    EXPECT_TRUE(player.franchissables().empty());
    EXPECT_EQ(player.tour(), joueur_grafcet::STABLE);
    EXPECT_EQ(player.tours(), 2);
    // Resetting brings back the initial IS step, index 0.
    player.reinitialiser();
    EXPECT_EQ(player.etapes_actives(), std::vector<int>{0});
}

TEST(Player, ScenarioErrorsNameTheLine) {
    const auto grafcet =
        playable_chart(play_chart("\"a\": bool\n\"go\": event\n", "", "IS: 1 0 0\n", ""));
    ASSERT_TRUE(grafcet);

    // Every line is an instant, including the comment-only and blank lines, which carry no change.
    // Tabs, CR LF endings, a repeated identical setting and a trailing # comment are accepted.
    // Inputs are indexed as declared, so go is 1.
    std::istringstream good("a=1 go\t tick\r\n# only a comment\n\n  a=0 a=0 # b=2\n");
    scenario_jeu scenario;
    std::vector<std::string> errors;
    ASSERT_TRUE(lire_scenario(good, "s.txt", *grafcet, scenario, errors));
    const std::vector<ligne_scenario>& instants = scenario.lignes;
    ASSERT_EQ(instants.size(), 4u);
    // No time word appears in this scenario.
    EXPECT_FALSE(scenario.mots_de_temps);
    EXPECT_EQ(instants[0].changements.valeurs, (std::vector<std::pair<int, bool>>{{0, true}}));
    EXPECT_EQ(instants[0].changements.evenements, std::vector<int>{1});
    EXPECT_TRUE(instants[0].changements.tick);
    EXPECT_TRUE(instants[1].changements.valeurs.empty() && instants[1].changements.evenements.empty());
    EXPECT_FALSE(instants[2].changements.tick);

    std::istringstream bad("a=1\nb=1 go=1\na\n\na=2 a= tick=1 a=1 a=0\n");
    EXPECT_FALSE(lire_scenario(bad, "s.txt", *grafcet, scenario, errors));
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "s.txt:2: \"b\" is not a declared input; expected NAME=0 or NAME=1 for a bool "
                  "input, NAME for an event input, or tick",
                  "s.txt:2: \"go=1\": go is an event input; write go alone to fire it",
                  "s.txt:3: \"a\": a is a bool input; write a=0 or a=1 to set it",
                  "s.txt:5: \"a=2\": a bool input is set to 0 or 1",
                  "s.txt:5: \"a=\": a bool input is set to 0 or 1",
                  "s.txt:5: \"tick=1\": tick is an event; write tick alone to fire it",
                  "s.txt:5: \"a=0\": a is set to both 0 and 1 on this line"}));
}

TEST(Player, TheRoundLimitIsOnRoundsThatFire) {
    // A chain of n + 1 steps whose transitions all hold: instant 0 fires n
    // rounds. Stable after exactly 1,000; unstable when a 1,001st would fire.
    const auto chain = [](int n) {
        // Step k + 1 sits at row k; transition k links step index k - 1 to k with receptivity "1",
        // so one round fires it.
        std::string steps = "IS: 1 0 0\n";
        std::string transitions;
        for (int k = 1; k <= n; ++k) {
            steps += "NS: " + std::to_string(k + 1) + " 0 " + std::to_string(k) + "\n";
            // Transitions are separated by ",\n", with none after the last, as in the other
            // charts.
            if (k > 1) transitions += ",\n";
            transitions += std::to_string(k) + " 1 0 FR: (" + std::to_string(k - 1) + ") TO: (" +
                           std::to_string(k) + ")  : \"1\"";
        }
        return play_chart("", "", steps, transitions);
    };
    // Only rounds that fire count toward the limit: a chain of 1000 ends stable at exactly 1000
    // firing rounds, while a chain of 1001 is cut off after 1000 and marked unstable, leaving step
    // 1001 active.
    EXPECT_EQ(play(chain(1000), "", false), "0: steps 1001 | outputs | events | rounds 1000\n");
    EXPECT_EQ(play(chain(1001), "", false),
              "0: steps 1001 | outputs | events | rounds 1000 | unstable\n");
}
