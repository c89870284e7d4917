// Playing a chart by hand: changes that join an instant, rounds one at a
// time, instants, reset.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sim/rapport_jeu.h"
#include "sim/scenario_jeu.h"
#include "sim/seance_jeu.h"
#include "tests/play_chart_text.h"

namespace {

// A session on the chart of a chart file's text; nullptr when it cannot be
// read or played.
std::unique_ptr<seance_jeu> open_session(const std::string& chart_text) {
    const auto chart = read_chart_text(chart_text);
    if (!chart) return nullptr;
    std::string reason;
    std::vector<std::string> warnings;
    return seance_jeu::ouvrir(*chart, reason, warnings);
}

}  // namespace

TEST(PlaySession, ChangesJoinTheInstantUntilItsFirstRound) {
    const auto session = open_session(
        play_chart("\"a\": bool\n\"go\": event\n", "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                   "1 0 0 FR: (0) TO: (1)  : \"go * a\",\n2 0 0 FR: (1) TO: (2)  : \"1\",\n"
                   "3 0 0 FR: (2) TO: (0)  : \"go\""));
    ASSERT_TRUE(session);
    const joueur_grafcet& j = session->joueur();

    EXPECT_EQ(session->numero_instant(), 0);
    EXPECT_EQ(j.etapes_actives(), std::vector<int>{0});
    EXPECT_TRUE(session->franchissables().empty());
    session->changer_entree(0, true);  // instant 0 runs with every input at 0 first
    session->declencher(1);
    EXPECT_EQ(session->numero_instant(), 1);  // both joined instant 1
    EXPECT_TRUE(j.entree(0) && j.survenu(1));
    EXPECT_EQ(session->franchissables(), std::vector<int>{0});

    EXPECT_EQ(session->tour(), joueur_grafcet::FRANCHI);
    EXPECT_EQ(j.etapes_actives(), std::vector<int>{1});  // transient
    EXPECT_EQ(session->franchissables(), std::vector<int>{1});
    EXPECT_EQ(session->tour(), joueur_grafcet::FRANCHI);
    EXPECT_TRUE(session->franchissables().empty());  // go is over after round 0
    EXPECT_EQ(session->tour(), joueur_grafcet::STABLE);
    EXPECT_EQ(j.etapes_actives(), std::vector<int>{2});

    session->declencher(1);  // the instant is over: a new one begins
    EXPECT_EQ(session->numero_instant(), 2);
    EXPECT_EQ(session->franchissables(), std::vector<int>{2});
    EXPECT_EQ(session->instant(), joueur_grafcet::STABLE);
    EXPECT_EQ(j.etapes_actives(), std::vector<int>{0});
    EXPECT_EQ(j.tours(), 1);

    EXPECT_EQ(session->tour(), joueur_grafcet::STABLE);  // a new instant, nothing fires
    EXPECT_EQ(session->numero_instant(), 3);

    session->declencher(1);
    EXPECT_EQ(session->tour(), joueur_grafcet::FRANCHI);  // instant 4 stops in step 2
    session->changer_entree(0, false);  // instant 4 runs out before instant 5 begins
    EXPECT_EQ(session->numero_instant(), 5);
    EXPECT_EQ(j.etapes_actives(), std::vector<int>{2});
    EXPECT_TRUE(j.pret_a_changer());

    session->changer_entree(0, true);
    session->reinitialiser();
    EXPECT_EQ(session->numero_instant(), 0);
    EXPECT_FALSE(j.entree(0));
    EXPECT_EQ(j.etapes_actives(), std::vector<int>{0});
}

// Start-up is instant 0, with every input at 0, in a session as in a played
// scenario: a change made before it ran begins instant 1, after the edges of
// start-up are gone.
TEST(PlaySession, ChangesBeforeTheFirstInstantBeginInstantOne) {
    const auto session = open_session(play_chart("\"a\": bool\n", "", "IS: 1 0 0\nNS: 2 0 0\n",
                                                 "1 0 0 FR: (0) TO: (1)  : \"RE1 * a\""));
    ASSERT_TRUE(session);
    session->changer_entree(0, true);
    EXPECT_EQ(session->numero_instant(), 1);
    EXPECT_EQ(session->instant(), joueur_grafcet::STABLE);
    EXPECT_EQ(session->joueur().etapes_actives(), std::vector<int>{0});
}

// The same chart and inputs give the same instants by hand as in a played
// scenario: each line is the changes made before one press of Instant.
TEST(PlaySession, AgreesWithAPlayedScenarioInstantForInstant) {
    const std::string text =
        play_chart("\"a\": bool\n\"go\": event\n", "", "IS: 1 0 0\nNS: 2 0 0\n",
                   "1 0 0 FR: (0) TO: (1)  : \"RE1 * a + go\",\n2 0 0 FR: (1) TO: (0)  : \"!a\"");
    const auto chart = read_chart_text(text);
    const auto g = playable_chart(text);
    ASSERT_TRUE(chart && g);
    std::istringstream scenario("a=1\ngo\na=0\n\na=1 go\n");
    scenario_jeu lignes;
    std::vector<std::string> erreurs;
    ASSERT_TRUE(lire_scenario(scenario, "s", *g, lignes, erreurs));
    joueur_grafcet joueur(*g);
    std::ostringstream played;
    jouer_scenario(joueur, lignes, false, played);

    std::string reason;
    std::vector<std::string> warnings;
    std::ostringstream by_hand;
    const auto line_of = [&by_hand](const seance_jeu& s) {
        by_hand << ligne_instant(std::to_string(s.numero_instant()), s.joueur(), false) << '\n';
    };
    {
        const auto start = seance_jeu::ouvrir(*chart, reason, warnings);  // Instant at once
        start->instant();
        line_of(*start);
    }
    const auto session = seance_jeu::ouvrir(*chart, reason, warnings);
    for (const ligne_scenario& ligne : lignes.lignes) {
        const changements_instant& c = ligne.changements;
        for (const auto& v : c.valeurs) session->changer_entree(v.first, v.second);
        for (int e : c.evenements) session->declencher(e);
        session->instant();
        line_of(*session);
    }
    EXPECT_EQ(by_hand.str(), played.str());
}

// Once an instant is over, stable or not, the marks show what the next
// round fires: round 0 of a new instant without changes.
TEST(PlaySession, MarksShowWhatTheNextRoundFiresOnceTheInstantIsOver) {
    struct cas {
        const char* what;
        const char* transitions;
        joueur_grafcet::issue_tour fin;
    } cases[] = {
        {"an endless loop", "1 0 0 FR: (0) TO: (1)  : \"1\",\n2 0 0 FR: (1) TO: (0)  : \"1\"",
         joueur_grafcet::INSTABLE},
        {"an event that holds a transition back", "1 0 0 FR: (0) TO: (1)  : \"a * !go\"",
         joueur_grafcet::STABLE},
    };
    for (const cas& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chart = read_chart_text(
            play_chart("\"a\": bool\n\"go\": event\n", "", "IS: 1 0 0\nNS: 2 0 0\n",
                       c.transitions));
        ASSERT_TRUE(chart);
        std::string reason;
        std::vector<std::string> warnings;
        const auto session = seance_jeu::ouvrir(*chart, reason, warnings);
        ASSERT_TRUE(session) << reason;
        session->instant();
        session->changer_entree(0, true);
        session->declencher(1);
        ASSERT_EQ(session->instant(), c.fin);
        const std::vector<int> marked = session->franchissables();
        EXPECT_FALSE(marked.empty());
        EXPECT_EQ(session->numero_instant(), 1);  // marking began no instant
        EXPECT_EQ(session->tour(), joueur_grafcet::FRANCHI);
        EXPECT_EQ(session->joueur().franchies(), marked);
    }
}

TEST(PlaySession, UnplayableChartSaysWhy) {
    const auto chart =
        read_chart_text(play_chart("", "", "IS: 1 0 0\n", "1 0 0 FR: (0) TO:  : \"\""));
    ASSERT_TRUE(chart);
    std::string reason;
    std::vector<std::string> warnings;
    EXPECT_FALSE(seance_jeu::ouvrir(*chart, reason, warnings));
    EXPECT_EQ(reason, "transition t1: receptivity \"\" is not a valid expression");
}

TEST(PlaySession, TheClockMovesWhenTold) {
    // t2 leaves step 2 after 3 s.
    const auto session = open_session(
        play_chart("\"go\": event\n", "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                   "1 0 0 FR: (0) TO: (1)  : \"go\",\n2 0 0 FR: (1) TO: (2)  : \"go + 3s/X2\""));
    ASSERT_TRUE(session);
    const joueur_grafcet& j = session->joueur();

    session->attendre(1000);  // instant 0 runs out; nothing counts yet
    EXPECT_EQ(session->maintenant(), 1000);
    EXPECT_EQ(session->restant_transition(1), -1);
    session->declencher(0);  // instant 1 at 1 s enters step 2
    EXPECT_EQ(session->instant(), joueur_grafcet::STABLE);
    EXPECT_EQ(session->numero_instant(), 1);
    EXPECT_EQ(session->restant_transition(1), 3000);
    EXPECT_EQ(session->restant_transition(0), -1);  // t1 reads no temporisation

    session->attendre(2500);
    EXPECT_EQ(session->maintenant(), 3500);
    EXPECT_EQ(j.etapes_actives(), std::vector<int>{1});
    EXPECT_EQ(session->restant_transition(1), 500);
    EXPECT_EQ(session->numero_instant(), 1);

    // The change due at 4 s is a timer instant of its own, then the clock
    // goes on to 6 s.
    session->attendre(2500);
    EXPECT_EQ(session->maintenant(), 6000);
    EXPECT_EQ(session->numero_instant(), 2);
    EXPECT_EQ(j.etapes_actives(), std::vector<int>{2});
    EXPECT_EQ(session->restant_transition(1), -1);

    session->reinitialiser();
    EXPECT_EQ(session->maintenant(), 0);
}
