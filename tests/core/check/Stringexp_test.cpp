/*
 * Tests the boolean-expression checker in two ways. One is through a chart's
 * expression_boolenne_valide, whose words come from the chart's inputs and step numbers. The other
 * is a bare expressions_checker given the same words by hand. Both write a token trace to stderr,
 * which the helpers capture and then drop or return, so tests can assert on the trace itself.
 * Besides accept and reject lists, the tests pin down the non-zero position returned on failure,
 * the unread rest and depth left by rec_check, very deep bracket nesting, agreement of the index
 * tokenizer with the string tokenizer, and temporisation tokens such as 3s/X3.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "check/Stringexp.h"
#include "model/gt_norm.h"
#include "support/Stringpp.h"
#include "tests/vocabulary_chart.h"

namespace {

// The same vocabulary on a bare checker.
expressions_checker vocabulary_checker() {
    expressions_checker c;
    // Binary operators are registered with arity 2 and unary ones with 1; each spelling is
    // registered on its own, so only these exact cases are known.
    for (const char* op : {"+", "or", "OR", "*", "and", "AND"}) c.add_operator(op, 2);
    for (const char* op : {"!", "not", "NOT"}) c.add_operator(op, 1);
    // Each add_factor call adds an opening and closing bracket pair; the tests show that a closing
    // bracket of either kind ends a level opened by either kind.
    c.add_factor("(", ")");
    c.add_factor("[", "]");
    // Names are matched as whole tokens, so "tick2" is one unknown token rather than tick followed
    // by 2.
    for (const char* v : {"a", "b", "c", "1", "0", "tick", "X3", "RE3", "FE3"}) c.add_variable(v);
    return c;
}

int valid_quietly(const tpen_fichier& chart, const std::string& text) {
    // The checker prints its token trace to stderr; the capture keeps test output quiet, and the
    // captured text is thrown away, so the check must run between the two capture calls.
    testing::internal::CaptureStderr();
    const int r = chart.expression_boolenne_valide(text);
    testing::internal::GetCapturedStderr();
    return r;
}

int check_quietly(const std::string& text, std::string* trace = nullptr) {
    // A fresh checker on each call, so nothing carries over between checks; the result is 0 on
    // success and otherwise the position reached, and trace is filled only when a pointer is
    // given.
    expressions_checker c = vocabulary_checker();
    testing::internal::CaptureStderr();
    const int r = c.check(text);
    const std::string t = testing::internal::GetCapturedStderr();
    if (trace) *trace = t;
    return r;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    // Reserving once avoids repeated growth when n is 100000 in the nesting test; n of 0 gives an
    // empty string.
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST(ExpressionChecker, ChartVocabulary) {
    const tpen_fichier chart = vocabulary_chart();
    // Blanks around tokens are optional and may repeat, brackets may follow not directly, and
    // mixed pairs such as "( a ]" close each other.
    const std::vector<std::string> valid = {
        "a", "a+b", "a + b", "a or b", "a OR b", "a * b", "a and b", "a AND b", "not a", "NOT a",
        "! a", "!a", "not not a", "not ( a + b )", "not(a+b)", "a*(b+!c)", "((a))", "( a ]",
        "[ a ]", "1", "0", "tick", "X3 * RE3", "FE3+X3", " a ", "a  +  b"};
    // Rejections cover case changes ("A", "TICK"), numbers that name no step including the
    // leading-zero "X03", dangling operators, unbalanced brackets, meaningless characters such as
    // '.', '-' and '=', tabs, quotes and "out".
    const std::vector<std::string> invalid = {
        "", "   ", "A", "TICK", "2", "-1", "X03", "X4", "a +", "+ a", "a b", "a not b",
        "( a", "a )", "a ) b", "( )", "a.b", "a,b", "nota", "a - b", "a=b", "a\t+ b",
        "a +\tb", "\"a\"", "out", "a + out", "a ! b", "((a)", "(a))"};
    // 1 means valid and 0 invalid; the streamed text names the failing expression in the assertion
    // message.
    for (const std::string& t : valid) EXPECT_EQ(valid_quietly(chart, t), 1) << '"' << t << '"';
    for (const std::string& t : invalid) EXPECT_EQ(valid_quietly(chart, t), 0) << '"' << t << '"';
}

TEST(ExpressionChecker, NamesOutsideWordCharactersNeverMatch) {
    tpen_fichier chart = vocabulary_chart();
    // The inputs are pushed by hand, so nb_inputs has to be raised with them, to 5 here: the
    // chart's three inputs plus two.
    chart.table_inputs.push_back({"bool", "x-y"});
    chart.table_inputs.push_back({"bool", "p q"});
    chart.nb_inputs = 5;
    for (const char* t : {"x-y", "p q", "a + x-y"}) EXPECT_EQ(valid_quietly(chart, t), 0) << t;
    // An ordinary expression still passes, so adding the odd names left the rest of the vocabulary
    // working.
    EXPECT_EQ(valid_quietly(chart, "a + b"), 1);
}

TEST(ExpressionChecker, StepVariablesFollowTheStepNumbers) {
    tpen_fichier chart;
    tpen_etape s12;
    s12.nom_etape = "12";
    // Only step "12" exists, so X1, a prefix of its number, and X3, valid in the shared vocabulary
    // chart, are both refused.
    chart.table_etapes = {s12};
    chart.nb_etapes = 1;
    EXPECT_EQ(valid_quietly(chart, "X12 + RE12 * FE12"), 1);
    EXPECT_EQ(valid_quietly(chart, "X1"), 0);
    EXPECT_EQ(valid_quietly(chart, "X3"), 0);
}

TEST(ExpressionChecker, StepVariablesMatchTheNumberTextExactly) {
    // Plain numbers, leading zeros, signs, letters, and numbers far above the
    // others or beyond 32 bits: a variable names a step only when its text
    // after "X", "RE" or "FE" is the step's number text itself.
    tpen_fichier chart;
    // Number texts that look alike as numbers but differ as text: leading zeros, a sign, a
    // trailing letter, and values beyond 32 bits.
    for (const char* number : {"0", "5", "007", "-3", "12a", "100000000", "99999999999"}) {
        tpen_etape s;
        s.nom_etape = number;
        chart.add_fin_etape(s);
    }
    const struct {
        const char* expression;
        int valid;
    } cases[] = {{"X0", 1},           {"X00", 0},         {"X5", 1},          {"RE5", 1},
                 {"X05", 0},          {"X7", 0},          {"X007", 1},        {"FE007", 1},
                 {"X12a", 1},         {"X12", 0},         {"X100000000", 1},  {"X10000000", 0},
                 {"X99999999999", 1}, {"X9999999999", 0}, {"X", 0},           {"X4", 0},
                 {"X1", 0},           {"Xa", 0}};
    // Each pair shows that text equality, not numeric value, decides: X00 is refused although step
    // "0" exists, X007 passes only because "007" is a step, and X9999999999 is refused while
    // X99999999999 passes.
    for (const auto& c : cases)
        EXPECT_EQ(valid_quietly(chart, c.expression), c.valid) << c.expression;
}

TEST(ExpressionChecker, TraceOfTokensAndStates) {
    std::string trace;
    // Each token prints as tok=<token> followed by the state after it: 1 after an operator, 2
    // after an operand, 3 at the end of a level, 4 on error. An opening bracket prints no state;
    // its inner level traces inline, and after the close the outer level prints " state=2", the
    // group counting as one operand.
    EXPECT_EQ(check_quietly("not(a+b)", &trace), 0);
    EXPECT_EQ(trace,
              "tok=not state=1\n"
              "tok=(tok=a state=2\n"
              "tok=+ state=1\n"
              "tok=b state=2\n"
              "tok=) state=3\n"
              " state=2\n"
              "tok= state=3\n");

    // The second operand arrives where an operator is expected, giving state 4, and reading stops
    // there.
    check_quietly("a b", &trace);
    EXPECT_EQ(trace, "tok=a state=2\ntok=b state=4\n");

    // An error inside brackets ends every enclosing level in state 4.
    check_quietly("[(+", &trace);
    // Three state=4 lines: one from '+' in the innermost level, then one each as the ( and [
    // levels end.
    EXPECT_EQ(trace, "tok=[tok=(tok=+ state=4\n state=4\n state=4\n");

    check_quietly(" a ", &trace);
    // After a, the remaining text is a single blank, read as the token " " and accepted as the end
    // with state 3.
    EXPECT_EQ(trace, "tok=a state=2\ntok=  state=3\n");
}

TEST(ExpressionChecker, CheckReturnsThePositionReached) {
    struct Case {
        const char* text;
        int result;
    };
    // Each token read adds its length plus one, except the one that closes a level.
    const Case cases[] = {
        {"a + b", 0},  {"not(a+b)", 0},
        {"a b", 5},    // a (+2), b ends in error (+2)
        {"", 2},       // the empty token ends in error (+1)
        {"a +", 6},    // a, +, then the empty token in error
        {"( a", 5},    // the bracket is never closed: depth stays 1
        {"a )", 3},    // the bracket closes the top level: depth -1
        {"( )", 5},    // ) where an operand is expected
        {"a ) b", 3},  // text left unread
        {"tick2", 7},  // one unknown token
    };
    // Counting starts at 1. For "a +", a adds 2 to reach 3, + adds 2 to reach 5, and the failing
    // empty token adds 1 to reach 6. For "( a", the empty token closes the inner level and adds
    // nothing, leaving 5.
    for (const Case& c : cases) EXPECT_EQ(check_quietly(c.text), c.result) << '"' << c.text << '"';
}

TEST(ExpressionChecker, RecCheckReturnsTheUnreadRest) {
    expressions_checker c = vocabulary_checker();
    // depth and error are in-out values; position starts at 1, matching the counts seen through
    // check.
    int depth = 0, error = 0, position = 1;
    testing::internal::CaptureStderr();
    const std::string rest = c.rec_check("a ) b", depth, error, position);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rest, " b");
    // The unmatched ')' closes a level above the top one, so depth goes to -1 with no error.
    // Position stays 3 because a closing token adds nothing, and the blank before b is left in the
    // rest.
    EXPECT_EQ(depth, -1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(position, 3);

    depth = 0, error = 0, position = 1;
    testing::internal::CaptureStderr();
    const std::string rest2 = c.rec_check("a b + c", depth, error, position);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rest2, " + c");
    // An operand where an operator is expected sets error to 1, and everything after b is returned
    // unread.
    EXPECT_EQ(error, 1);
}

TEST(ExpressionChecker, DeepNestingIsCheckedWithoutRecursion) {
    // 100000 nested levels; per the test's name, the checker must handle this depth without
    // recursion.
    const int n = 100000;
    std::string trace;
    const std::string balanced = repeat("(", n) + "a" + repeat(")", n);
    EXPECT_EQ(check_quietly(balanced, &trace), 0);
    // Each of the n closes prints "tok=) state=3" followed by the outer level's " state=2", before
    // the final empty token ends the top level.
    EXPECT_EQ(trace, repeat("tok=(", n) + "tok=a state=2\n" +
                         repeat("tok=) state=3\n state=2\n", n) + "tok= state=3\n");

    // Mixed bracket kinds close one another.
    EXPECT_EQ(check_quietly(repeat("[ ", n) + "a" + repeat(" )", n)), 0);
    // Each level reads as not ( ... )+b, so after every close the group is an operand followed by
    // one more + b term.
    EXPECT_EQ(check_quietly(repeat("not (", n) + "a" + repeat(")+b", n)), 0);

    // One opening bracket too many: each bracket and the name add 2.
    EXPECT_EQ(check_quietly(repeat("(", n + 1) + "a" + repeat(")", n)), 2 * (n + 1) + 3);
    // A surplus closing bracket, brackets with no operand, unclosed brackets and an error deep
    // inside each give a non-zero result; only that is asserted.
    EXPECT_NE(check_quietly(repeat("(", n) + "a" + repeat(")", n + 1)), 0);
    EXPECT_NE(check_quietly(repeat("(", n) + repeat(")", n)), 0);
    EXPECT_NE(check_quietly(repeat("(", n)), 0);
    EXPECT_NE(check_quietly(repeat("(", n) + "a b" + repeat(")", n)), 0);
}

TEST(ExpressionChecker, IndexTokenizerMatchesStringTokenizer) {
    std::vector<std::string> texts = {
        "", " ", "   ", "a", " a ", "  a.b+c", "-12.5)", "-x", "not(a)", "a\tb", "x-y",
        "a,b@c_d", "é+a", "a  ", "(", "- ", "--1", "-1.2.3a", "\"q\" + 1"};
    // A fixed seed gives the same 300 random texts on every run, each 0 to 11 characters drawn
    // from separators, operators, quotes and tab.
    std::mt19937 rng(7);
    const std::string alphabet = "ab1_.,@- ()+!\t\"-";
    for (int k = 0; k < 300; ++k) {
        std::string t;
        const int len = static_cast<int>(rng() % 12);
        for (int i = 0; i < len; ++i) t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    for (const std::string& text : texts) {
        std::string s = text;
        std::size_t pos = 0;
        // The string tokenizer returns the token and the remaining text, while the index tokenizer
        // moves pos in place, so its rest must equal text.substr(pos). guard caps each text at 40
        // tokens, and the loop stops once nothing is left.
        for (int guard = 0; guard < 40; ++guard) {
            std::string rest;
            const std::string expected = next_Stringtoken(s, ' ', &rest);
            const std::string got = next_expression_token(text, pos);
            ASSERT_EQ(got, expected) << '"' << text << '"';
            ASSERT_EQ(text.substr(pos), rest) << '"' << text << '"';
            if (rest.empty()) break;
            s = rest;
        }
    }
}

TEST(ExpressionChecker, Temporisations) {
    // Inputs a, b (bool) and c (event), step 3.
    const tpen_fichier chart = vocabulary_chart();
    // A temporisation is duration/variable, variable/duration or both; the units ms, s and min,
    // large counts and leading zeros are accepted.
    const std::vector<std::string> valid = {
        "3s/X3",       "X3/5s",        "500ms/a/2min", "2min/b",       "a/1ms",
        "!3s/X3 * a",  "(1s/b)+X3",    "not 3s/X3",    "1000000000min/X3", "007s/a",
        "X3/5s*3s/X3"};
    // Refused: variables other than a, b and X3 (the event c, RE3, FE3, constants, tick, out),
    // zero or too large durations, unknown or capital units, blanks anywhere inside, missing or
    // extra parts, two durations, two variables, and a temporisation followed by a second operand.
    const std::vector<std::string> invalid = {
        "3s/X4",   "3s/c",     "3s/RE3",  "3s/FE3",  "3s/out",       "3s/1",
        "3s/tick", "0s/X3",    "0ms/a",   "1000000001ms/X3", "3/X3", "3h/X3",
        "3S/X3",   "3 s/X3",   "3s /X3",  "3s/ X3",  "3s / X3",      "3s/X3/",
        "3s//X3",  "/X3",      "X3/",     "3s/5s",   "3s/X3/5s/1s",  "a/b",
        "3s/a b"};
    for (const std::string& t : valid) EXPECT_EQ(valid_quietly(chart, t), 1) << '"' << t << '"';
    for (const std::string& t : invalid) EXPECT_EQ(valid_quietly(chart, t), 0) << '"' << t << '"';

    // A temporisation is one token of the trace.
    testing::internal::CaptureStderr();
    // 3s/X3 appears in the trace as one token, an operand that leaves state 2.
    EXPECT_EQ(chart.expression_boolenne_valide("!3s/X3"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tok=! state=1\ntok=3s/X3 state=2\ntok= state=3\n");
}
