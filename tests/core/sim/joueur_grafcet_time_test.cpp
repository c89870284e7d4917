// Playing with time: temporisations, time words in scenarios, timer
// instants and the lines that show the time.
#include <gtest/gtest.h>

#include <string>

#include "tests/play_chart_text.h"

namespace {

struct time_case {
    const char* name;
    const char* scenario;
    bool rounds;
    const char* expected;
};

}  // namespace

TEST(PlayerTime, EachFormRisesAndFalls) {
    // Q1 = 3s/a, Q2 = a/2s, Q3 = 1s/a/2s, read by N actions of the one step.
    const std::string chart = play_chart(
        "\"a\": bool\n", "\"Q1\": bool\n\"Q2\": bool\n\"Q3\": bool\n",
        "IS: 1 0 0\nAction:\n0 \"N\" : \"3s/a\"\n1 \"N\" : \"a/2s\"\n2 \"N\" : \"1s/a/2s\"\n"
        "EndAction:\n",
        "");
    // a rises at 1 s and falls at 10 s: the changes come in time order, and
    // the two due at 12 s are one timer instant.
    EXPECT_EQ(play(chart, "@1s a=1\n@10s a=0\n@20s\n"),
              "0 @0ms: steps 1 | outputs | events | rounds 0\n"
              "1 @1000ms: steps 1 | outputs Q2 | events | rounds 0\n"
              "timer @2000ms: steps 1 | outputs Q2 Q3 | events | rounds 0\n"
              "timer @4000ms: steps 1 | outputs Q1 Q2 Q3 | events | rounds 0\n"
              "2 @10000ms: steps 1 | outputs Q2 Q3 | events | rounds 0\n"
              "timer @12000ms: steps 1 | outputs | events | rounds 0\n"
              "3 @20000ms: steps 1 | outputs | events | rounds 0\n");
    // a falls back before the delays are over: nothing changes, and no
    // time passes after the last line.
    EXPECT_EQ(play(chart, "a=1\n+500ms a=0\n+1s a=1\n+1s\n"),
              "0 @0ms: steps 1 | outputs | events | rounds 0\n"
              "1 @0ms: steps 1 | outputs Q2 | events | rounds 0\n"
              "2 @500ms: steps 1 | outputs Q2 | events | rounds 0\n"
              "3 @1500ms: steps 1 | outputs Q2 | events | rounds 0\n"
              "4 @2500ms: steps 1 | outputs Q2 Q3 | events | rounds 0\n");
}

TEST(PlayerTime, DelaysOfSteps) {
    // t2 (3s/X2) leaves step 2 after 3 s; stop leaves it before; again
    // leaves it and enters it again in the same instant, through step 4.
    const std::string chart = play_chart(
        "\"go\": event\n\"stop\": event\n\"again\": event\n", "",
        "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\nNS: 4 0 0\n",
        "1 0 0 FR: (0) TO: (1)  : \"go\",\n2 0 0 FR: (1) TO: (2)  : \"3s/X2\",\n"
        "3 0 0 FR: (1) TO: (0)  : \"stop\",\n4 0 0 FR: (1) TO: (3)  : \"again\",\n"
        "5 0 0 FR: (3) TO: (1)  : \"1\"");
    const time_case cases[] = {
        {"a timer instant between two lines, its rounds labelled timer", "+1s go\n+5s\n", true,
         "0 @0ms: steps 1 | outputs | events | rounds 0\n"
         "  1.0: fire t1 -> steps 2\n"
         "1 @1000ms: steps 2 | outputs | events | rounds 1\n"
         "  timer.0: fire t2 -> steps 3\n"
         "timer @4000ms: steps 3 | outputs | events | rounds 1\n"
         "2 @6000ms: steps 3 | outputs | events | rounds 0\n"},
        {"a change at exactly a line's time belongs to the line's instant", "go\n@3s\n", false,
         "0 @0ms: steps 1 | outputs | events | rounds 0\n"
         "1 @0ms: steps 2 | outputs | events | rounds 1\n"
         "2 @3000ms: steps 3 | outputs | events | rounds 1\n"},
        {"a step left before its delay", "go\n@1s stop\n@5s\n", false,
         "0 @0ms: steps 1 | outputs | events | rounds 0\n"
         "1 @0ms: steps 2 | outputs | events | rounds 1\n"
         "2 @1000ms: steps 1 | outputs | events | rounds 1\n"
         "3 @5000ms: steps 1 | outputs | events | rounds 0\n"},
        {"a step left and entered again in one instant restarts its delay",
         "go\n@1s again\n@5s\n", false,
         "0 @0ms: steps 1 | outputs | events | rounds 0\n"
         "1 @0ms: steps 2 | outputs | events | rounds 1\n"
         "2 @1000ms: steps 2 | outputs | events | rounds 2\n"
         "timer @4000ms: steps 3 | outputs | events | rounds 1\n"
         "3 @5000ms: steps 3 | outputs | events | rounds 0\n"},
        {"no time passes after the last line", "go\n@2s\n", false,
         "0 @0ms: steps 1 | outputs | events | rounds 0\n"
         "1 @0ms: steps 2 | outputs | events | rounds 1\n"
         "2 @2000ms: steps 2 | outputs | events | rounds 0\n"},
    };
    for (const time_case& c : cases) EXPECT_EQ(play(chart, c.scenario, c.rounds), c.expected) << c.name;
}

TEST(PlayerTime, InputTemporisationsAndTimeWords) {
    // One bool input a, step 1 leading to step 2 on the receptivity.
    const struct {
        const char* name;
        const char* receptivity;
        const char* scenario;
        const char* expected;
    } cases[] = {
        {"a temporisation of an input restarts when the input comes back", "\"2s/a\"",
         "a=1\n@1s a=0\n@2s a=1\n@5s\n",
         "0 @0ms: steps 1 | outputs | events | rounds 0\n"
         "1 @0ms: steps 1 | outputs | events | rounds 0\n"
         "2 @1000ms: steps 1 | outputs | events | rounds 0\n"
         "3 @2000ms: steps 1 | outputs | events | rounds 0\n"
         "timer @4000ms: steps 2 | outputs | events | rounds 1\n"
         "4 @5000ms: steps 2 | outputs | events | rounds 0\n"},
        {"time words alone show the time", "\"a\"", "@0\n+2min a=1\n@120000ms\n",
         "0 @0ms: steps 1 | outputs | events | rounds 0\n"
         "1 @0ms: steps 1 | outputs | events | rounds 0\n"
         "2 @120000ms: steps 2 | outputs | events | rounds 1\n"
         "3 @120000ms: steps 2 | outputs | events | rounds 0\n"},
        {"without time words or temporisations the lines show no time", "\"a\"", "a=1\n",
         "0: steps 1 | outputs | events | rounds 0\n"
         "1: steps 2 | outputs | events | rounds 1\n"},
    };
    for (const auto& c : cases) {
        const std::string chart =
            play_chart("\"a\": bool\n", "", "IS: 1 0 0\nNS: 2 0 0\n",
                       std::string("1 0 0 FR: (0) TO: (1)  : ") + c.receptivity);
        EXPECT_EQ(play(chart, c.scenario), c.expected) << c.name;
    }
}

TEST(PlayerTime, TimeWordErrorsNameTheLine) {
    const std::string chart = play_chart("\"a\": bool\n", "", "IS: 1 0 0\n", "");
    const std::string form =
        ": a time word is @DURATION, @0 or +DURATION, a duration being a whole number from 1 to "
        "1000000000 followed by ms, s or min (500ms, 3s, 2min)";
    const struct {
        std::string scenario;
        std::string error;
    } cases[] = {
        {"@1s +2s\n", "s:1: \"+2s\": a line has one time word at most"},
        {"@3s\n\n@2s\n", "s:3: \"@2s\": the time goes back; the line before is at 3000ms"},
        {"@0s\n", "s:1: \"@0s\"" + form},
        {"+0\n", "s:1: \"+0\"" + form},
        {"a=1 @3\n", "s:1: \"@3\"" + form},
        {"@3h\n", "s:1: \"@3h\"" + form},
        {"+1000000001ms\n", "s:1: \"+1000000001ms\"" + form},
        {"@\n", "s:1: \"@\"" + form},
    };
    for (const auto& c : cases) EXPECT_EQ(play(chart, c.scenario), c.error) << c.scenario;

    // Time stays below the latest time played: 1,000,000,000 minutes is
    // 6e13 ms, so line 16,667 would pass 1e18 ms.
    std::string far;
    for (int k = 0; k < 16667; ++k) far += "+1000000000min\n";
    EXPECT_EQ(play(chart, far),
              "s:16667: \"+1000000000min\": the time passes 1000000000000000000ms, the latest "
              "kvq plays");
}

TEST(PlayerTime, StatesAreSavedRestoredAndPlayedFrom) {
    // Step 2 sets M and leaves after 3s/X2 unless stop comes first; a 5 s
    // off-delay of input a is read too.
    const auto grafcet = playable_chart(play_chart(
        "\"go\": event\n\"stop\": event\n\"a\": bool\n", "\"M\": bool\n",
        "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"S\" : \"1\"\nEndAction:\nNS: 3 0 0\n",
        "1 0 0 FR: (0) TO: (1)  : \"go\",\n2 0 0 FR: (1) TO: (2)  : \"3s/X2 * a/5s\",\n"
        "3 0 0 FR: (1) TO: (0)  : \"stop\""));
    ASSERT_TRUE(grafcet);
    joueur_grafcet player(*grafcet);
    player.finir_instant();
    changements_instant go{{{2, true}}, {0}, false};
    player.jouer_jusqu_a(go, 10000);
    const etat_jeu at_10s = player.etat();
    EXPECT_EQ(at_10s.actives, (std::vector<char>{0, 1, 0}));
    EXPECT_EQ(at_10s.memoires, std::vector<char>{1});
    EXPECT_EQ(at_10s.sorties, std::vector<char>{1});

    // Played on: a=0 at 11 s, then 2.5 s later step 3 (3s/X2 came at 13 s,
    // a/5s still holds).
    changements_instant a_off{{{2, false}}, {}, false};
    player.jouer_jusqu_a(a_off, 11000);
    const etat_jeu at_11s = player.etat();
    EXPECT_EQ(player.jouer_jusqu_a({}, 13500), joueur_grafcet::STABLE);
    const etat_jeu at_13_5s = player.etat();
    EXPECT_EQ(at_13_5s.actives, (std::vector<char>{0, 0, 1}));

    // From the saved state, the same inputs at the same delays give the
    // same states: the clock starts again at 0 with the times left.
    joueur_grafcet other(*grafcet);
    other.restaurer(at_10s);
    EXPECT_EQ(other.maintenant(), 0);
    EXPECT_EQ(other.etat(), at_10s);
    EXPECT_EQ(other.echeance(0), 3000);
    other.jouer_jusqu_a(a_off, 1000);
    EXPECT_EQ(other.etat(), at_11s);
    int timer_instants = 0;
    other.jouer_jusqu_a({}, 3500, [&](const joueur_grafcet& j) {
        ++timer_instants;
        EXPECT_TRUE(j.instant_horloge());
        EXPECT_EQ(j.maintenant(), 3000);  // 3s/X2 at 13 s
    });
    EXPECT_EQ(timer_instants, 1);
    EXPECT_EQ(other.etat(), at_13_5s);

    // Equal states hash alike; the time left tells states apart.
    const hachage_etat_jeu hash;
    EXPECT_EQ(hash(other.etat()), hash(at_13_5s));
    EXPECT_NE(at_10s, at_11s);
    etat_jeu later = at_11s;
    ++later.restants[0];
    EXPECT_NE(later, at_11s);
    EXPECT_NE(hash(later), hash(at_11s));

    EXPECT_THROW(other.restaurer(etat_jeu()), std::invalid_argument);
}
