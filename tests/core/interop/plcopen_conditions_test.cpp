// Reading an action's ST code as one assignment of a variable.
#include <gtest/gtest.h>

#include <string>

#include "interop/plcopen_conditions.h"

namespace {

struct cas_affectation {
    const char* code;
    bool affectation;
    const char* variable;
    const char* expression;  // as cut from the code
};

// Comments may stand anywhere and hold anything, `:=` and `;` included:
// the assignment is read from the code around them.
const cas_affectation cas[] = {
    {"Lamp := a AND b;", true, "Lamp", " a AND b"},
    {"Lamp := a AND b", true, "Lamp", " a AND b"},
    {"(* was: Lamp := 1; *) Lamp := a;", true, "Lamp", " a"},
    {"// Lamp := 1\nLamp := a OR b;", true, "Lamp", " a OR b"},
    {"Lamp (* x := y *) := a;", true, "Lamp", " a"},
    {"Lamp := a; (* done; really *)", true, "Lamp", " a"},
    {"Lamp := a (* := b *) OR c;", true, "Lamp", " a (* := b *) OR c"},
    {"Lamp := a; Horn := b;", false, "", ""},
    {"Lamp := Horn := b;", false, "", ""},
    {"Lamp;", false, "", ""},
    {"(* Lamp := a; *)", false, "", ""},
};

TEST(PlcopenConditions, AssignmentIsReadAroundComments) {
    for (const cas_affectation& c : cas) {
        SCOPED_TRACE(c.code);
        std::string variable, expression;
        ASSERT_EQ(plcopen::affectation(c.code, variable, expression), c.affectation);
        if (!c.affectation) continue;
        EXPECT_EQ(variable, c.variable);
        EXPECT_EQ(expression, c.expression);
    }
}

}  // namespace
