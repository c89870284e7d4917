// Exploring every behaviour of small charts: the report of each.
#include <gtest/gtest.h>

#include "tests/verify_chart_text.h"

namespace {

// One chart text, the exact report verify must give for it, and a name shown when they differ.
struct verify_case {
    const char* name;
    std::string chart;
    const char* expected;
};

// Declares the boolean inputs a and b, and every case passes it as the first argument of
// verify_chart.
const char* const two_inputs = "\"a\": bool\n\"b\": bool\n";

}  // namespace

// Steps are declared by number from 1, while transitions name them from 0 in FR and TO, so FR: (0)
// TO: (1) leads from step 1 to step 2. In the contradiction case, a * !a is never true, so
// transition 1 is dead and steps 2 to 4 are never reached. Transition 2 leaves step 3, so it is
// dead too, and only 1 state is explored.
TEST(Exploration, SmallCharts) {
    const verify_case cases[] = {
        {"an assertion that holds on a loop",
         verify_chart(two_inputs, "", "IS: 1 0 0\nNS: 2 0 0\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (0)  : \"!a\"",
                      {"!(X1 * X2)", "X1 + X2"}),
         "assertion 1 \"!(X1 * X2)\": holds\n"
         "assertion 2 \"X1 + X2\": holds\n"
         "unstable: never\nunreachable steps:\ndead transitions:\nstates: 2 explored\n"},
        {"a transient step is not observed",
         verify_chart(two_inputs, "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"1\",\n"
                      "3 0 0 FR: (2) TO: (0)  : \"!a\"",
                      {"!X2"}),
         "assertion 1 \"!X2\": holds\n"
         "unstable: never\nunreachable steps:\ndead transitions:\nstates: 2 explored\n"},
        {"an assertion that fails only after a timer",
         verify_chart(two_inputs, "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"2s/X2\",\n"
                      "3 0 0 FR: (2) TO: (0)  : \"!a\"",
                      {"!X3"}),
         "assertion 1 \"!X3\": fails after 2 instants\n"
         "unstable: never\nunreachable steps:\ndead transitions:\nstates: 3 explored\n"},
        {"an unreachable branch and a dead transition behind a contradiction",
         verify_chart(two_inputs, "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\nNS: 4 0 0\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a * !a\",\n2 0 0 FR: (2) TO: (3)  : \"b\"",
                      {}),
         "unstable: never\nunreachable steps: 2 3 4\ndead transitions: 1 2\nstates: 1 explored\n"},
        {"an unstable loop",
         verify_chart(two_inputs, "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"1\",\n"
                      "3 0 0 FR: (2) TO: (1)  : \"1\"",
                      {}),
         "unstable: after 1 instants\nunreachable steps:\ndead transitions:\nstates: 1 explored\n"},
        {"a stored output is part of the state",
         verify_chart(two_inputs, "\"lamp\": bool\n",
                      "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"S\" : \"b\"\nEndAction:\n",
                      "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (0)  : \"!a\"", {}),
         "unstable: never\nunreachable steps:\ndead transitions:\nstates: 4 explored\n"},
    };
    // The whole report is compared as one string, so any change in wording, line order or state
    // count fails the case, and its name tells which one.
    for (const verify_case& c : cases) EXPECT_EQ(verify(c.chart), c.expected) << c.name;
}
