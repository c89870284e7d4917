// Compiled expressions of the player: the checker's language, and values
// with the usual precedence.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sim/expression_jeu.h"
#include "tests/vocabulary_chart.h"

namespace {

// Inputs a, b (bool) and c (event), step 3: the vocabulary of vocabulary_chart().
struct vocabulary {
    // words is built from inputs and steps, so those members must stay declared before it; the
    // flags {0, 0, 1} match the header comment, with c as the only event.
    std::vector<std::string> inputs{"a", "b", "c"};
    std::vector<std::string> steps{"3"};
    std::vector<temporisation_jeu> temporisations;
    vocabulaire_jeu words{inputs, steps, {0, 0, 1}};
    // Temporisations met while resolving operands are collected into this vector, which
    // OperandsResolveToWhatTheyRead reads by index.
    vocabulary() { words.recueillir_temporisations(temporisations); }
};

// The chart is rebuilt on every call; only a return value of 1 counts as accepted, and the token
// trace the checker prints to stderr is captured and discarded.
bool checker_accepts(const std::string& text) {
    const tpen_fichier chart = vocabulary_chart();
    testing::internal::CaptureStderr();  // the checker's token trace
    const int valid = chart.expression_boolenne_valide(text);
    testing::internal::GetCapturedStderr();
    return valid == 1;
}

}  // namespace

// The compiler must accept exactly the texts the chart's checker accepts: a fixed list of edge
// cases such as empty text, capitals, brackets that do not match and stray signs, plus 3000 random
// expressions.
TEST(PlayedExpression, AcceptsWhatTheCheckerAccepts) {
    const vocabulary v;
    std::vector<std::string> texts = {
        "a",        "a+b",   "a or b",  "a AND b", "not a", "!a",    "not not a", "not(a+b)",
        "a*(b+!c)", "((a))", "( a ]",   "[ a ]",   "1",     "0",     "tick",      "X3 * RE3",
        "FE3+X3",   " a ",   "a  +  b", "",        "   ",   "A",     "TICK",      "2",
        "-1",       "X03",   "X4",      "a +",     "+ a",   "a b",   "a not b",   "( a",
        "a )",      "a ) b", "( )",     "a.b",     "nota",  "a - b", "a=b",       "a\t+ b",
        "\"a\"",    "out",   "a ! b",   "((a)",    "(a))",  "a:b"};
    // Random expressions from the grammar, half of them then spoiled by one
    // token changed, with random blanks (none at all can join two words).
    const std::vector<std::string> operands = {"a",    "b", "c",     "X3",   "RE3",
                                               "FE3",  "tick", "1", "3s/X3", "a/2s",
                                               "1s/b/500ms"};
    const std::vector<std::string> infix = {"+", "*", "or", "and", "OR", "AND"};
    const std::vector<std::string> any = {"a", "+", "*",   "not", "!",  "(",    ")",    "[",
                                          "]", "out", "X", "or", "",  " ", "3s/c", "0s/a",
                                          "3s/X4", "/", "3s/"};
    // A fixed seed makes the random texts the same on every run, so a disagreement can be
    // reproduced.
    std::mt19937 random(11);
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[random() % from.size()];
    };
    // Each term gets zero to two prefix negations, then, below depth 4 and one time in three, a
    // bracketed subexpression, otherwise an operand; after each term the expression ends with
    // probability one half or continues with an infix operator.
    std::function<void(std::vector<std::string>&, int)> expression =
        [&](std::vector<std::string>& tokens, int depth) {
            do {
                for (unsigned n = random() % 3; n > 0; --n)
                    tokens.push_back(pick({"not", "!", "NOT"}));
                if (depth < 4 && random() % 3 == 0) {
                    tokens.push_back(pick({"(", "["}));
                    expression(tokens, depth + 1);
                    tokens.push_back(pick({")", "]"}));
                } else {
                    tokens.push_back(pick(operands));
                }
                if (random() % 2) break;
                tokens.push_back(pick(infix));
            } while (true);
        };
    for (int k = 0; k < 3000; ++k) {
        std::vector<std::string> tokens;
        expression(tokens, 0);
        // Every odd text has one token replaced by any token, which may be empty, a blank or a
        // stray sign, usually making it invalid.
        if (k % 2) tokens[random() % tokens.size()] = pick(any);
        std::string text;
        // Zero to two blanks follow each token, so adjacent words are sometimes glued together, as
        // in "aor".
        for (const std::string& t : tokens) text += t + std::string(random() % 3, ' ');
        texts.push_back(text);
    }
    int valid = 0;
    for (const std::string& t : texts) {
        expression_jeu e;
        const bool accepted = checker_accepts(t);
        EXPECT_EQ(e.compiler(t, v.words), accepted) << '"' << t << '"';
        valid += accepted;
    }
    // At least 500 accepted texts ensure the agreement is not reached only on rejections.
    EXPECT_GT(valid, 500);  // the texts mix valid and invalid ones
}

// Each case compiles one text and evaluates it for the given values of a, b and c. For example, "a
// and not b or c" with a and b true gives (a and not b) or c, which is false, and "a OR b AND 0"
// with a true is true because AND binds tighter than OR.
TEST(PlayedExpression, PrecedenceAndGrouping) {
    const vocabulary v;
    struct Case {
        const char* text;
        bool a, b, c;
        bool value;
    };
    const Case cases[] = {
        {"a + b * c", true, false, false, true},  // * before +
        {"(a + b) * c", true, false, false, false},
        {"[a + b) * c", true, true, true, true},  // any bracket closes any
        {"not a * b", false, true, false, true},  // (not a) * b
        {"not a * b", true, true, false, false},
        {"!(a * b)", true, true, false, false},
        {"! ! a", true, false, false, true},
        {"a and not b or c", true, true, false, false},
        {"a OR b AND 0", true, false, false, true},
        {"not (a + b) + c", false, false, false, true},
        {"1 * 0", true, true, true, false},
    };
    for (const Case& c : cases) {
        expression_jeu e;
        ASSERT_TRUE(e.compiler(c.text, v.words)) << c.text;
        const std::map<int, bool> inputs = {{0, c.a}, {1, c.b}, {2, c.c}};
        // Scratch space that evaluer works in.
        std::vector<char> stack;
        const bool value = e.evaluer(
            [&](const operande_jeu& o) {
                // Inputs are read from the map by index; every other operand, here only the
                // constants, is true when its index is non-zero.
                return o.genre == operande_jeu::ENTREE ? inputs.at(o.index) : o.index != 0;
            },
            stack);
        EXPECT_EQ(value, c.value) << c.text << " a=" << c.a << " b=" << c.b << " c=" << c.c;
    }
}

// trouver maps a token to its kind and index: inputs by position, so c is 2, the constants by
// their value, and X3, RE3 and FE3 by the position of step "3" in the step list, which is 0.
TEST(PlayedExpression, OperandsResolveToWhatTheyRead) {
    const vocabulary v;
    struct Case {
        const char* token;
        operande_jeu::genre_t genre;
        int index;
    };
    const Case cases[] = {
        {"b", operande_jeu::ENTREE, 1},          {"c", operande_jeu::ENTREE, 2},
        {"1", operande_jeu::CONSTANTE, 1},       {"0", operande_jeu::CONSTANTE, 0},
        {"tick", operande_jeu::TICK, 0},         {"X3", operande_jeu::ACTIVITE, 0},
        {"RE3", operande_jeu::FRONT_MONTANT, 0}, {"FE3", operande_jeu::FRONT_DESCENDANT, 0}};
    for (const Case& c : cases) {
        operande_jeu o;
        ASSERT_TRUE(v.words.trouver(c.token, o)) << c.token;
        EXPECT_EQ(o.genre, c.genre) << c.token;
        EXPECT_EQ(o.index, c.index) << c.token;
    }
    operande_jeu o;
    // Bare prefixes, a zero-padded step number, an undeclared name, an output name and the
    // temporisations over c, over RE3 or of 0s are all refused.
    for (const char* t : {"X", "X03", "RE", "d", "out", "3s/c", "3s/RE3", "0s/a"})
        EXPECT_FALSE(v.words.trouver(t, o)) << t;

    // One entry per distinct temporisation, however it is written.
    ASSERT_TRUE(v.words.trouver("3s/X3", o));
    EXPECT_EQ(o.genre, operande_jeu::TEMPORISATION);
    const int k = o.index;
    ASSERT_TRUE(v.words.trouver("3000ms/X3", o));
    EXPECT_EQ(o.index, k);
    ASSERT_TRUE(v.words.trouver("1s/b/2min", o));
    EXPECT_NE(o.index, k);
    const temporisation_jeu& t = v.temporisations.at(static_cast<std::size_t>(o.index));
    EXPECT_EQ(t.variable.genre, operande_jeu::ENTREE);
    EXPECT_EQ(t.variable.index, 1);
    EXPECT_EQ(t.t1, 1000);
    EXPECT_EQ(t.t2, 120000);
    EXPECT_EQ(v.temporisations.at(static_cast<std::size_t>(k)).variable.genre, operande_jeu::ACTIVITE);
}

// 200000 levels of parentheses must compile and evaluate using only the explicit stack vector, and
// one unmatched closing bracket more must make compilation fail.
TEST(PlayedExpression, DeepNestingCompilesWithoutRecursion) {
    const vocabulary v;
    const int depth = 200000;
    const std::string text = std::string(depth, '(') + "a" + std::string(depth, ')');
    expression_jeu e;
    ASSERT_TRUE(e.compiler(text, v.words));
    std::vector<char> stack;
    EXPECT_TRUE(e.evaluer([](const operande_jeu&) { return true; }, stack));
    EXPECT_FALSE(e.compiler(text + ")", v.words));
}
