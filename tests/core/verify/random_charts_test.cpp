// Exploring random small charts, checked against the player itself: what
// the exploration says holds is never broken by random scenarios, and every
// scenario it gives for a broken property breaks it on its last instant and
// not before.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/verify_chart_text.h"
#include "verify/scenario_violation.h"

namespace {

const char* const receptivities[] = {"a",     "!a",       "b",   "a * b",   "!b + a", "1",
                                     "X2",    "!X3",      "go",  "go * a",  "RE2",    "FE1",
                                     "1s/X1", "X2/2s",    "2s/a", "!1s/X3", "tick",   "b * !go"};
const char* const assertions[] = {"!(X1 * X2)", "!X4",        "X1 + X2 + X3 + X4", "!(X3 * a)",
                                  "!(X2 * !b)", "!1s/X2",     "X1 + !2s/X3",       "!(X1 * X3)"};

// A chart of 4 steps, inputs a and b, event go and stored output M, with
// random transitions, actions and assertions.
std::string random_chart(std::mt19937& random) {
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string steps;
    for (int s = 0; s < 4; ++s) {
        steps += std::string(s == 0 || (s == 2 && pick(4) == 0) ? "IS: " : "NS: ") +
                 std::to_string(s + 1) + " 0 0\n";
        if (pick(3) == 0)
            steps += std::string("Action:\n0 \"") + (pick(2) ? "S" : "R") + "\" : \"" +
                     (pick(2) ? "b" : "1") + "\"\nEndAction:\n";
    }
    std::string transitions;
    const int n = 3 + pick(4);
    for (int t = 0; t < n; ++t) {
        const int from = pick(4);
        std::string upstream = std::to_string(from);
        if (pick(6) == 0) upstream += ", " + std::to_string((from + 1) % 4);
        const int to = pick(4);
        std::string downstream = std::to_string(to);
        if (pick(6) == 0) downstream += ", " + std::to_string((to + 1 + pick(3)) % 4);
        transitions += (t ? ",\n" : "") + std::to_string(t + 1) + " 0 0 FR: (" + upstream + ") TO: (" +
                       downstream + ")  : \"" + receptivities[pick(std::size(receptivities))] + "\"";
    }
    std::vector<std::string> chosen;
    for (int k = 0, m = 1 + pick(3); k < m; ++k) chosen.push_back(assertions[pick(std::size(assertions))]);
    return verify_chart("\"a\": bool\n\"b\": bool\n\"go\": event\n", "\"M\": bool\n", steps, transitions,
                        chosen);
}

// Why a chart's text cannot be played, for a failure's message.
std::string refusal_of(const std::string& text) {
    const auto chart = read_chart_text(text);
    if (!chart) return "not a chart";
    std::string refusal;
    std::vector<std::string> warnings;
    grafcet_jouable::compiler(*chart, refusal, warnings, true);
    return refusal;
}

// Assertion k's value in the player's stable situation, read as the
// exploration reads it.
bool assertion_true(const grafcet_jouable& g, std::size_t k, const joueur_grafcet& player) {
    std::vector<char> stack;
    return g.assertions[k].evaluer(
        [&](const operande_jeu& o) {
            switch (o.genre) {
                case operande_jeu::CONSTANTE: return o.index != 0;
                case operande_jeu::ENTREE: return player.entree(o.index);
                case operande_jeu::ACTIVITE: return player.active(o.index);
                case operande_jeu::TEMPORISATION: return player.temporisation(o.index);
                default: return false;
            }
        },
        stack);
}

// Plays a chart instant by instant and notes, for each instant that ends
// (timer instants included), whether it is unstable and which assertions
// it breaks.
struct observer {
    explicit observer(const grafcet_jouable& chart) : g(chart), player(chart) {}
    const grafcet_jouable& g;
    joueur_grafcet player;
    // Per instant ended: unstable, then one flag per assertion broken.
    std::vector<std::vector<char>> seen;

    void note(const joueur_grafcet& j) {
        std::vector<char> v{static_cast<char>(j.instable())};
        for (std::size_t k = 0; k < g.assertions.size(); ++k)
            v.push_back(!j.instable() && !assertion_true(g, k, j));
        seen.push_back(v);
    }
    void start() {
        player.reinitialiser();
        player.finir_instant();
        note(player);
    }
    // One instant at `time`; false once an instant was unstable.
    bool play(const changements_instant& c, duree_ms time) {
        player.jouer_jusqu_a(c, time, [this](const joueur_grafcet& j) { note(j); });
        player.finir_instant();
        note(player);
        for (const auto& v : seen)
            if (v[0]) return false;
        return true;
    }
};

}  // namespace

TEST(ExplorationOfRandomCharts, AgreesWithThePlayer) {
    std::mt19937 random(20261214);
    int broken = 0, holding = 0;
    for (int n = 0; n < 300; ++n) {
        const std::string text = random_chart(random);
        const auto g = verifiable_chart(text);
        ASSERT_NE(g, nullptr) << text << refusal_of(text);
        const resultat_exploration r = explorer(*g);
        ASSERT_EQ(r.issue, resultat_exploration::COMPLETE) << text;

        // Random scenarios: nothing the exploration says holds breaks.
        for (int s = 0; s < 30; ++s) {
            observer o(*g);
            o.start();
            duree_ms time = 0;
            for (int line = 0; line < 12; ++line) {
                changements_instant c;
                c.valeurs = {{0, random() % 2 == 0}, {1, random() % 2 == 0}};
                const unsigned e = random() % 4;
                if (e == 1) c.evenements.push_back(2);
                if (e == 2) c.tick = true;
                time += 1000 * static_cast<duree_ms>(random() % 3);
                if (!o.play(c, time)) break;
            }
            // Up to the first unstable instant, after which the chart is
            // no longer in a state the exploration stands for.
            for (const auto& v : o.seen) {
                for (std::size_t k = 0; k < r.assertions.size(); ++k)
                    if (v[k + 1]) {
                        EXPECT_TRUE(r.assertions[k].trouvee) << text << "\nassertion " << k + 1;
                    }
                if (v[0]) {
                    EXPECT_TRUE(r.instable.trouvee) << text;
                    break;
                }
            }
        }

        // Each scenario given breaks its property on its last instant only.
        std::vector<std::pair<const violation*, std::size_t>> given{{&r.instable, 0}};
        for (std::size_t k = 0; k < r.assertions.size(); ++k) given.push_back({&r.assertions[k], k + 1});
        for (const auto& [v, flag] : given) {
            if (!v->trouvee) {
                holding += flag > 0;
                continue;
            }
            ++broken;
            std::string scenario_text, refusal;
            ASSERT_TRUE(ecrire_scenario_violation(*g, v->instants, "here", scenario_text, refusal));
            std::istringstream in(scenario_text);
            scenario_jeu scenario;
            std::vector<std::string> errors;
            ASSERT_TRUE(lire_scenario(in, "s", *g, scenario, errors)) << scenario_text;
            ASSERT_EQ(scenario.lignes.size(), v->instants.size());
            observer o(*g);
            o.start();
            for (const ligne_scenario& l : scenario.lignes) o.play(l.changements, l.temps);
            // The scenario's lines are at most one time unit apart, so no
            // timer instant comes between them.
            ASSERT_EQ(o.seen.size(), v->instants.size() + 1) << text << "\n" << scenario_text;
            for (std::size_t i = 0; i < o.seen.size(); ++i)
                EXPECT_EQ(o.seen[i][flag] != 0, i + 1 == o.seen.size())
                    << text << "\n" << scenario_text << "property " << flag << " at instant " << i;
        }
    }
    // The charts drawn give both outcomes, so both halves were checked.
    EXPECT_GT(broken, 20);
    EXPECT_GT(holding, 20);
}
