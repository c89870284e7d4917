// An exploration on a thread of its own: the report it gives, cancelled,
// stopped at its limit, and its progress.
#include <gtest/gtest.h>

#include <string>

#include "tests/verify_chart_text.h"
#include "verify/verification_fond.h"

namespace {

// Step 3 comes 2 s after step 2, which input a brings.
std::string timer_chart() {
    // Input a takes step 1 to step 2, the 2s/X2 timer takes it to step 3, and !a back to step 1;
    // so !X3 fails after 2 instants and X1 + X2 + X3 holds.
    return verify_chart("\"a\": bool\n", "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                        "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"2s/X2\",\n"
                        "3 0 0 FR: (2) TO: (0)  : \"!a\"",
                        {"!X3", "X1 + X2 + X3"});
}

// n loops of two steps, each turned by its own input: 2^n states.
std::string loops_chart(int n) {
    // Loop k uses steps numbered 2k+1 and 2k+2, which FR and TO name from zero as 2k and 2k+1, so
    // no two loops share a step or a transition.
    std::string inputs, steps, transitions;
    for (int k = 0; k < n; ++k) {
        const std::string x = "x" + std::to_string(k);
        inputs += "\"" + x + "\": bool\n";
        steps += "IS: " + std::to_string(2 * k + 1) + " 0 0\nNS: " + std::to_string(2 * k + 2) +
                 " 0 0\n";
        transitions += (k ? ",\n" : "") + std::to_string(2 * k + 1) + " 0 0 FR: (" +
                       std::to_string(2 * k) + ") TO: (" + std::to_string(2 * k + 1) + ")  : \"" +
                       x + "\",\n" + std::to_string(2 * k + 2) + " 0 0 FR: (" +
                       std::to_string(2 * k + 1) + ") TO: (" + std::to_string(2 * k) +
                       ")  : \"!" + x + "\"";
    }
    // The single assertion concerns only the first loop's two steps.
    return verify_chart(inputs, "", steps, transitions, {"!(X1 * X2)"});
}

// A ring of n steps, the next one reached each time input a changes: n states.
std::string ring_chart(int n) {
    std::string steps, transitions;
    for (int k = 0; k < n; ++k) {
        // Only the first step is initial; transition k goes from step k to step (k+1) % n,
        // wrapping the last one back to the first, with receptivity a for even k and !a for odd k,
        // so each change of a advances one step.
        steps += (k ? "NS: " : "IS: ") + std::to_string(k + 1) + " 0 0\n";
        transitions += (k ? ",\n" : "") + std::to_string(k + 1) + " 0 0 FR: (" + std::to_string(k) +
                       ") TO: (" + std::to_string((k + 1) % n) + ")  : \"" + (k % 2 ? "!a" : "a") +
                       "\"";
    }
    return verify_chart("\"a\": bool\n", "", steps, transitions, {"!(X1 * X2)"});
}

// Puts a newline after every line, the last one included, so the result compares with verify's
// text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Returns null when the chart text is not verifiable, so each test's ASSERT_TRUE catches it;
// cancelled is handed to the constructor so the run reports itself cancelled.
std::unique_ptr<verification_fond> start(const std::string& chart, std::uint64_t max_states,
                                         bool cancelled = false) {
    std::vector<std::string> assertions;
    auto grafcet = verifiable_chart(chart, &assertions);
    if (!grafcet) return nullptr;
    return std::make_unique<verification_fond>(std::move(grafcet), std::move(assertions),
                                               max_states, cancelled);
}

}  // namespace

TEST(BackgroundVerification, GivesTheReportOfTheTool) {
    const auto v = start(timer_chart(), 10000000);
    ASSERT_TRUE(v);
    // attendre blocks until the thread ends; the report is read only after that.
    v->attendre();
    ASSERT_TRUE(v->finie());
    // The background run must give the same text as the one-shot verify.
    EXPECT_EQ(joined(v->lignes()), verify(timer_chart()));
    EXPECT_EQ(joined(v->lignes()),
              "assertion 1 \"!X3\": fails after 2 instants\n"
              "assertion 2 \"X1 + X2 + X3\": holds\n"
              "unstable: never\nunreachable steps:\ndead transitions:\nstates: 3 explored\n");
    // Three states, one for each of steps 1, 2 and 3.
    EXPECT_EQ(v->etats_trouves(), 3u);
}

TEST(BackgroundVerification, SaysWhyNothingElseIsProved) {
    const struct {
        const char* name;
        std::uint64_t max_states;
        bool cancelled;
        const char* last_line;
    } cases[] = {
        {"cancelled", 10000000, true, "Cancelled: what is not shown to fail is unknown."},
        {"at the limit", 2, false,
         "Stopped at the limit of 2 states: what is not shown to fail is unknown."},
    };
    // Three loops give 2^3 = 8 states; a cancelled run and a 2-state limit both stop before all
    // are seen, so the assertion stays unknown and the last line says why.
    for (const auto& c : cases) {
        const auto v = start(loops_chart(3), c.max_states, c.cancelled);
        ASSERT_TRUE(v);
        v->attendre();
        const std::vector<std::string> lines = v->lignes();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "assertion 1 \"!(X1 * X2)\": unknown") << c.name;
        EXPECT_EQ(lines.back(), c.last_line) << c.name;
    }
}

TEST(BackgroundVerification, ReportsProgressWhileExploring) {
    // The exploration reports every 1024 states explored.
    const auto v = start(ring_chart(2048), 10000000);
    ASSERT_TRUE(v);
    v->attendre();
    // A ring of 2048 states with a report every 1024 explored: etats_explores is only checked to
    // be at least 1024, not the full count.
    EXPECT_EQ(v->resultat().etats, 2048u);
    EXPECT_GE(v->etats_explores(), 1024u);
    EXPECT_EQ(v->etats_trouves(), 2048u);
}

TEST(BackgroundVerification, RefusesAChartWithTooManyInputs) {
    // One loop per input gives LIMITE_ENTREES + 1 bool inputs, one over the limit, so the report
    // is a single refusal line.
    const auto v = start(loops_chart(coups_instant::LIMITE_ENTREES + 1), 10000000);
    ASSERT_TRUE(v);
    v->attendre();
    ASSERT_EQ(v->lignes().size(), 1u);
    EXPECT_EQ(v->lignes().front(),
              "Cannot verify: the chart's instants vary " +
                  std::to_string(coups_instant::LIMITE_ENTREES + 1) +
                  " bool inputs, more than the " + std::to_string(coups_instant::LIMITE_ENTREES) +
                  " an exploration can try in every combination.");
}
