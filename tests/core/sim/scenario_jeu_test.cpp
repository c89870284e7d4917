// Reading scenarios: what a line may hold, and what makes a text no
// scenario.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario_jeu.h"
#include "tests/play_chart_text.h"

namespace {

struct read_result {
    bool ok = false;
    scenario_jeu scenario;
    std::vector<std::string> errors;
};

read_result read(const grafcet_jouable& g, const std::string& text) {
    std::istringstream in(text);
    read_result r;
    r.ok = lire_scenario(in, "s", g, r.scenario, r.errors);
    return r;
}

}  // namespace

TEST(ScenarioReading, TextRules) {
    const auto g = playable_chart(play_chart("\"a\": bool\n\"go\": event\n", "", "IS: 1 0 0\n", ""));
    ASSERT_TRUE(g);

    // A byte-order mark at the start is skipped; elsewhere it is a word.
    read_result r = read(*g, "\xEF\xBB\xBF" "a=1\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.scenario.lignes.at(0).changements.valeurs, (std::vector<std::pair<int, bool>>{{0, true}}));
    r = read(*g, "a=1\n\xEF\xBB\xBF" "go\n");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].substr(0, 4), "s:2:");

    // A NUL byte stops the reading at its line.
    r = read(*g, std::string("a=1\nb\n\0go\nc\n", 12));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors.back(), "s:3: a NUL byte: a scenario is a text file");
    EXPECT_EQ(r.errors.size(), 2u);  // line 2's unknown b, then the NUL

    // Quotes stop after 64 bytes, never inside a UTF-8 character.
    const std::string name = std::string(63, 'x') + "\xC3\xA9" + std::string(100, 'y');
    r = read(*g, name + "\n");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "s:1: \"" + std::string(63, 'x') +
                               "...\" is not a declared input; expected NAME=0 or NAME=1 for a "
                               "bool input, NAME for an event input, or tick");

    // The line limit counts the bytes of one line, its line break aside.
    r = read(*g, std::string(LONGUEUR_LIGNE_MAX - 4, ' ') + "a=1\n");
    EXPECT_TRUE(r.ok);
    r = read(*g, std::string(LONGUEUR_LIGNE_MAX - 2, ' ') + "a=1\n");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "s:1: the line is longer than 16777216 bytes; it begins \"" +
                               std::string(64, ' ') + "...\"");
}

TEST(ScenarioReading, ALineOfAMillionSettings) {
    // Each word is checked against what its line set before in constant
    // time, so a line of a million settings reads at once.
    const auto g = playable_chart(play_chart("\"a\": bool\n\"b\": bool\n", "", "IS: 1 0 0\n", ""));
    ASSERT_TRUE(g);
    const int n = 1 << 20;
    std::string line;
    for (int k = 0; k < n; ++k) line += k % 2 ? "b=0 " : "a=1 ";
    read_result r = read(*g, line + "\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.scenario.lignes.at(0).changements.valeurs.size(), static_cast<std::size_t>(n));
    r = read(*g, line + "a=0\n");
    EXPECT_EQ(r.errors, std::vector<std::string>{"s:1: \"a=0\": a is set to both 0 and 1 on this line"});
}
