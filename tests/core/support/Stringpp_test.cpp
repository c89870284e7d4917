/*
 * Checks the string helpers of Stringpp and the pause length of g_time against tables of inputs
 * and expected results, with empty strings, positions past either end and separators at the edges
 * of the text. On failure each case prints its input. The tests share no state. The last test also
 * times a real pause on the steady clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "support/Stringpp.h"
#include "support/g_time.h"

namespace {

// Stoa returns a new[] array holding all three bytes, the embedded null included, plus a
// terminating null, so four bytes are compared; the caller frees it with delete[].
TEST(Stringpp, StoaCopiesWithTerminator) {
    const std::string s("a\0b", 3);
    char* a = Stoa(s);
    EXPECT_EQ(std::string(a, 4), std::string("a\0b\0", 4));
    delete[] a;
}

// Both the empty string and a lone minus sign give 0, and leading zeros are dropped.
TEST(Stringpp, StoiTable) {
    struct Case { const char* in; int out; };
    const std::vector<Case> cases = {
        {"", 0},     {"12", 12}, {"-7", -7},      {"-", 0},           {"0", 0},
        {"+5", -45}, {"007", 7}, {"2147483647", INT_MAX}, {"2147483648", INT_MIN},
        {"4294967296", 0}, {"-2147483648", INT_MIN}, {"1a", 59},
    };
    for (const Case& c : cases) EXPECT_EQ(Stoi(c.in), c.out) << '"' << c.in << '"';
}

TEST(Stringpp, Unslong2S) {
    EXPECT_EQ(unslong2S(0), "0");
    EXPECT_EQ(unslong2S(42), "42");
    // 4294967295 is the largest 32-bit unsigned value, so it must print in full with no sign.
    EXPECT_EQ(unslong2S(4294967295UL), "4294967295");
}

// checkuint accepts digits only: an empty string, a trailing letter or a minus sign gives 0.
TEST(Stringpp, CheckuintCharOccurencesEstLc) {
    EXPECT_EQ(checkuint(""), 0);
    EXPECT_EQ(checkuint("007"), 1);
    EXPECT_EQ(checkuint("7a"), 0);
    EXPECT_EQ(checkuint("-1"), 0);
    EXPECT_EQ(char_occurences("a b c", ' '), 2);
    EXPECT_EQ(char_occurences("", ' '), 0);
    // Letters, digits, underscore, dot, comma and at-sign count as name characters; spaces,
    // operators, brackets, quotes and tabs do not.
    const std::string in_name = "AZaz09_.,@";
    for (char c : in_name) EXPECT_EQ(est_lc(c), 1) << c;
    const std::string not_in_name = " -+*()/\\:;\"'#\t!?[]{}`~";
    for (char c : not_in_name) EXPECT_EQ(est_lc(c), 0) << c;
    // A byte above 127, as in Latin-1 text, is not a name character.
    EXPECT_EQ(est_lc(static_cast<char>(0xE9)), 0);
}

// my_after(s, n) keeps s from position n to its end, and is empty once n reaches the length;
// my_before(s, n) keeps the first n characters, capped at the length, and is empty for n of zero
// or less.
TEST(Stringpp, Substrings) {
    EXPECT_EQ(my_after("abc", 3), "");
    EXPECT_EQ(my_after("abc", 7), "");
    EXPECT_EQ(my_after("abc", 1), "bc");
    EXPECT_EQ(my_after("abc", 0), "abc");
    EXPECT_EQ(my_before("abc", 5), "abc");
    EXPECT_EQ(my_before("abc", 0), "");
    EXPECT_EQ(my_before("abc", -2), "");
    EXPECT_EQ(my_before("abc", 2), "ab");
    EXPECT_EQ(my_before("", 3), "");
    // my_at(s, a, b) keeps the characters from a up to b, not including b; b is capped at the
    // length, and the result is empty when b is not past a or a is at the end.
    EXPECT_EQ(my_at("abcdef", 2, 4), "cd");
    EXPECT_EQ(my_at("abc", 1, 10), "bc");
    EXPECT_EQ(my_at("abc", 3, 5), "");
    EXPECT_EQ(my_at("abc", 2, 2), "");
    EXPECT_EQ(my_at("abc", 2, 1), "");
    // A negative start (a suffix test on a short name) counts from the start.
    EXPECT_EQ(my_after("ab", -1), "ab");
    EXPECT_EQ(my_at("ab", -1, 2), "ab");
    // A start of -3 with an end of 1 still gives the first character, so the start is clamped to
    // 0.
    EXPECT_EQ(my_at("ab", -3, 1), "a");
}

// Leading separators are skipped, and the token is a run of name characters, a signed number, or a
// single other character; the rest is the text after the token, with any separator that follows
// kept: "abc def" leaves " def".
TEST(Stringpp, NextStringtokenTable) {
    struct Case { std::string in; char sep; std::string token; std::string rest; };
    const std::vector<Case> cases = {
        {"  a.b+c", ' ', "a.b", "+c"},
        {"+c", ' ', "+", "c"},
        {"c", ' ', "c", ""},
        {"-12.5)", ' ', "-12.5", ")"},
        {"-x", ' ', "-", "x"},
        {"   ", ' ', " ", ""},
        {"", ' ', "", ""},
        {"abc def", ' ', "abc", " def"},
        {"x@1,y z", ' ', "x@1,y", " z"},
        {"(a)", ' ', "(", "a)"},
        {"a b", '+', "a", " b"},
        {"++a", '+', "a", ""},
        {"-3 x", ' ', "-3", " x"},
        {"ab", ' ', "ab", ""},
        {"\tb", ' ', "\t", "b"},
        {"\"q\"", ' ', "\"", "q\""},
        {"\xe9+a", ' ', "\xe9", "+a"},
        {"-1.2.3a", ' ', "-1.2.3", "a"},
        {"a ", ' ', "a", " "},
    };
    for (const Case& c : cases) {
        // The rest starts as "unchanged", so a case where the call does not set it fails instead
        // of passing by chance.
        std::string rest = "unchanged";
        EXPECT_EQ(next_Stringtoken(c.in, c.sep, &rest), c.token) << '"' << c.in << '"';
        EXPECT_EQ(rest, c.rest) << '"' << c.in << '"';
    }
}

// The name is the text after the last '/'; a backslash is not a separator. The extension is cut
// only from a dot in that last part, so "/a.b/c" keeps its dot and ".gt" leaves nothing.
TEST(Stringpp, FileNames) {
    struct Case { const char* in; const char* name; const char* stem; };
    const std::vector<Case> cases = {
        {"/a/b/pump.gt", "pump.gt", "/a/b/pump"},
        {"/a.b/c", "c", "/a.b/c"},
        {"x.tar.gz", "x.tar.gz", "x.tar"},
        {"name.", "name.", "name"},
        {"a..b", "a..b", "a..b"},
        {".gt", ".gt", ""},
        {"", "", ""},
        {"dir/sub/", "", "dir/sub/"},
        {"file", "file", "file"},
        {"a\\b", "a\\b", "a\\b"},
        {"a.\\b", "a.\\b", "a.\\b"},
        {"dir/.hidden", ".hidden", "dir/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(extract_filename_name(c.in), c.name) << '"' << c.in << '"';
        EXPECT_EQ(supress_filename_extension(c.in), c.stem) << '"' << c.in << '"';
    }
}

// Each occurrence of the character is replaced by the whole string, and an empty replacement
// deletes it; trimming removes spaces only, so tabs at either end stay.
TEST(Stringpp, SubstituteAndTrim) {
    EXPECT_EQ(substitute_char("a-b-c", '-', "--"), "a--b--c");
    EXPECT_EQ(substitute_char("a-b", '-', ""), "ab");
    EXPECT_EQ(substitute_char("", '-', "x"), "");
    EXPECT_EQ(cancel_begin_end_spaces("  a b  "), "a b");
    EXPECT_EQ(cancel_begin_end_spaces("   "), "");
    EXPECT_EQ(cancel_begin_end_spaces(""), "");
    EXPECT_EQ(cancel_begin_end_spaces("\ta \t"), "\ta \t");
}

TEST(GTime, UsleepWaitsOneMillisecondMore) {
    const struct {
        int microseconds;
        long milliseconds;
    } cases[] = {{0, 1}, {999, 1}, {1000, 2}, {1999, 2}, {5999, 6}, {6000, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(kvq::pause_length(c.microseconds).count(), c.milliseconds) << c.microseconds;

    // The pause really waits at least that long; how much longer depends on
    // the machine's load (bench/pause_bench.cpp measures it).
    const auto t0 = std::chrono::steady_clock::now();
    // By the table above, 1000 microseconds is a pause of 2 ms, hence the lower bound below.
    kvq::usleep(1000);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(2));
}

}  // namespace
