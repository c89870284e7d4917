// The texts a chart file can carry agree with what the reader reads back.
#include <gtest/gtest.h>

#include <sstream>

#include "gtfile/gt_reader.h"
#include "gtfile/gt_text_rules.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

// Writes a chart holding `text` as receptivity and `module` as name, and
// reads it back; null when the file is unreadable.
std::unique_ptr<tpen_fichier> write_and_read(const std::string& module, const std::string& text) {
    // The chart holds one transition, number 1 at column 0, row 0, and no steps; its receptivity
    // carries the text under test.
    tpen_fichier c;
    tpen_transition t(0, 0, 1);
    t.receptivite = text;
    c.table_transitions = {t};
    c.nb_transitions = 1;
    const scratch_folder dir("gt_text_rules");
    const std::string path = dir / "chart.gt";
    // The write is expected to succeed even for texts the rules reject, so whether a text is
    // carried shows only in what the reader gives back.
    EXPECT_TRUE(c.put_gt(path, module, {}, {0}));
    std::ostringstream trace;
    bool opened = false;
    // The reader's messages on a rejected file are captured and dropped so they do not clutter the
    // test output.
    testing::internal::CaptureStderr();
    auto back = read_gt_file(path, trace, 0, opened);
    testing::internal::GetCapturedStderr();
    return back;
}

}  // namespace

TEST(GtTextRules, ModuleNames) {
    // Keywords are refused in lower and upper case, but "Bool", "IS" and "orx" pass; a leading
    // digit is allowed as long as the name is not all digits.
    const struct {
        const char* name;
        bool writable;
    } cases[] = {{"plant", true},  {"Tank_2", true}, {"_", true},      {"12ab", true},
                 {"Bool", true},   {"orx", true},    {"IS", true},     {"", false},
                 {"12", false},    {"007", false},   {"or", false},    {"OR", false},
                 {"and", false},   {"AND", false},   {"not", false},   {"NOT", false},
                 {"pre", false},   {"PRE", false},   {"bool", false},  {"event", false},
                 {"my-chart", false}, {"a b", false}, {"caf\xc3\xa9", false}, {"x.gt", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(gt_module_name_writable(c.name), c.writable) << c.name;
        // The rule is exactly what the reader accepts back.
        auto back = write_and_read(c.name, "1");
        // The name counts as carried only when the file reads back and the module name is exactly
        // the one written.
        EXPECT_EQ(back && back->nom_module == c.name, c.writable) << c.name;
    }
}

TEST(GtTextRules, QuotedTextsAgreeWithTheScannerForEveryByte) {
    EXPECT_TRUE(gt_quoted_text_writable(""));
    // Operators, the backslash and brackets are all allowed inside quotes.
    EXPECT_TRUE(gt_quoted_text_writable("start * !(low + pre high) \\ [x]"));
    // Each byte value is placed between 'a' and 'b', so it is never first or last, and the rule is
    // checked against the real write and read round trip.
    for (int b = 0; b < 256; ++b) {
        const std::string text = std::string("a") + static_cast<char>(b) + "b";
        auto back = write_and_read("m", text);
        // A byte the scanner drops or alters fails the exact comparison, so it counts as
        // unwritable.
        const bool reads_back = back && back->table_transitions[0].receptivite == text;
        EXPECT_EQ(gt_quoted_text_writable(text), reads_back) << "byte " << b;
    }
}

TEST(GtTextRules, FaultsNameTheFirstCharacterAUserCanLookFor) {
    const struct {
        const char* text;
        const char* fault;
    } quoted[] = {{"start * !(low + pre high)", ""},
                  {"high-low", "it holds the character '-'"},
                  {"a|b-c", "it holds the character '|'"},
                  {"a\"b", "it holds a double quote"},
                  {"a\tb", "it holds a tab"},
                  {"a\nb", "it holds a line break"},
                  {"a\x01", "it holds the control character 0x01"},
                  {"caf\xc3\xa9", "it holds a character outside ASCII"}};
    for (const auto& c : quoted) {
        EXPECT_EQ(gt_quoted_text_fault(c.text), c.fault) << c.text;
        // A text is writable exactly when its fault is the empty string.
        EXPECT_EQ(gt_quoted_text_writable(c.text), *c.fault == '\0') << c.text;
    }
    // Leading zeros are allowed and do not count toward the limit: "0002147483647" passes while
    // "2147483648" is one above it.
    const struct {
        const char* number;
        const char* fault;
    } numbers[] = {{"0", ""},
                   {"007", ""},
                   {"2147483647", ""},
                   {"0002147483647", ""},
                   {"2147483648", "it is above 2147483647"},
                   {"999999999999", "it is above 2147483647"},
                   {"", "it is empty"},
                   {"4a", "it holds the character 'a'"},
                   {" 4", "it holds a blank"},
                   {"-4", "it holds the character '-'"}};
    for (const auto& n : numbers) EXPECT_EQ(gt_step_number_fault(n.number), n.fault) << n.number;
    // The message names the field, quotes the text, adds the fault in brackets and ends with the
    // Cancel hint on a second line.
    EXPECT_EQ(gt_unwritable_field_message("Bool", "a-b", "it holds the character '-'"),
              "Bool: \"a-b\" cannot be written in a chart file (it holds the character '-').\n"
              "Correct it, or press Cancel.");
}

TEST(GtTextRules, FirstUnwritableTextSaysWhereItIs) {
    tpen_fichier c;
    c.table_inputs = {{"bool", "a"}};
    c.nb_inputs = 1;
    c.table_outputs = {{"bool", "M"}};
    c.nb_outputs = 1;
    c.table_etapes = {tpen_etape(1, 1, 4, 7, {tpen_action(0, 1, "a"), tpen_action(0, 1, "b")})};
    c.nb_etapes = 1;
    tpen_transition t(0, 1, 12);
    t.receptivite = "a";
    c.table_transitions = {t};
    c.nb_transitions = 1;
    c.table_assertions = {"a", "b"};
    c.nb_assertions = 2;
    // Every input, output, action, receptivity, assertion and step number starts out writable, so
    // nothing is found.
    EXPECT_FALSE(gt_first_unwritable_text(c).found());

    // Each later kind is reported only when the earlier ones are fine.
    const auto where = [&c] {
        const gt_unwritable_text r = gt_first_unwritable_text(c);
        return r.lieu + " | " + r.texte + " | " + r.defaut;
    };
    // A step whose number is bad is located by its column and row, here 4 and 7.
    c.table_etapes[0].nom_etape = "999999999999";
    EXPECT_EQ(where(), "the number of the step at column 4, row 7 | 999999999999 | "
                       "it is above 2147483647");
    c.table_etapes[0].nom_etape = "";
    EXPECT_EQ(where(), "the number of the step at column 4, row 7 |  | it is empty");
    c.table_etapes[0].nom_etape = "1";
    // Each newly broken text belongs to a kind checked earlier than the ones already broken, so it
    // wins: input names, output names, action conditions, receptivities, assertions, then step
    // numbers.
    c.table_assertions[1] = "a|b";
    EXPECT_EQ(where(), "assertion 2 | a|b | it holds the character '|'");
    c.table_transitions[0].receptivite = "a@b";
    // The transition is named by its number 12, not by its place in the table.
    EXPECT_EQ(where(), "the receptivity of transition 12 | a@b | it holds the character '@'");
    // Actions are counted from 1 and the step is named by its number.
    c.table_etapes[0].actions[1].condition = "high-low";
    EXPECT_EQ(where(), "the condition of action 2 of step 1 | high-low | "
                       "it holds the character '-'");
    c.table_outputs[0].nom_var = "M^1";
    EXPECT_EQ(where(), "the name of output 1 | M^1 | it holds the character '^'");
    c.table_inputs[0].nom_var = "a\"b";
    EXPECT_EQ(where(), "the name of input 1 | a\"b | it holds a double quote");
}
