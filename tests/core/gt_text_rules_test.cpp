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
    // A one-transition chart whose receptivity is the text under test; put_gt is expected to
    // succeed whatever the texts, so the rule is judged on the read back alone.
    tpen_fichier c;
    tpen_transition t(0, 0, 1);
    t.receptivite = text;
    c.table_transitions = {t};
    c.nb_transitions = 1;
    const scratch_folder dir("gt_text_rules");
    const std::string path = dir / "chart.gt";
    EXPECT_TRUE(c.put_gt(path, module, {}, {0}));
    std::ostringstream trace;
    bool opened = false;
    // Captured and dropped so a rejected file's syntax error stays out of the test log.
    testing::internal::CaptureStderr();
    // Flag 0 keeps the reduction trace off; only skipped characters would reach it.
    auto back = read_gt_file(path, trace, 0, opened);
    testing::internal::GetCapturedStderr();
    return back;
}

}  // namespace

TEST(GtTextRules, ModuleNames) {
    const struct {
        const char* name;
        bool writable;
    } cases[] = {{"plant", true},  {"Tank_2", true}, {"_", true},      {"12ab", true},
                 {"Bool", true},   {"orx", true},    {"IS", true},     {"", false},
                 {"12", false},    {"007", false},   {"or", false},    {"OR", false},
                 {"and", false},   {"AND", false},   {"not", false},   {"NOT", false},
                 {"pre", false},   {"PRE", false},   {"bool", false},  {"event", false},
                 {"my-chart", false}, {"a b", false}, {"caf\xc3\xa9", false}, {"x.gt", false}};
    // "or", "and", "not" and "pre" in lower or upper case, "bool", "event" and digit-only texts
    // are refused; "12ab", "orx" and "Bool" pass since the longest match makes them words, and
    // "IS" lacks the colon of its keyword.
    for (const auto& c : cases) {
        EXPECT_EQ(gt_module_name_writable(c.name), c.writable) << c.name;
        // The rule is exactly what the reader accepts back.
        auto back = write_and_read(c.name, "1");
        // A null chart and a name read back differently both count as not writable.
        EXPECT_EQ(back && back->nom_module == c.name, c.writable) << c.name;
    }
}

TEST(GtTextRules, QuotedTextsAgreeWithTheScannerForEveryByte) {
    EXPECT_TRUE(gt_quoted_text_writable(""));
    EXPECT_TRUE(gt_quoted_text_writable("start * !(low + pre high) \\ [x]"));
    // Each byte from 0 to 255 is put between "a" and "b", so it neither starts nor ends the text;
    // the rule must agree with the read back for every one.
    for (int b = 0; b < 256; ++b) {
        const std::string text = std::string("a") + static_cast<char>(b) + "b";
        auto back = write_and_read("m", text);
        const bool reads_back = back && back->table_transitions[0].receptivite == text;
        EXPECT_EQ(gt_quoted_text_writable(text), reads_back) << "byte " << b;
    }
}

TEST(GtTextRules, FirstUnwritableTextInOrder) {
    tpen_fichier c;
    c.table_inputs = {{"bool", "a"}};
    c.nb_inputs = 1;
    c.table_outputs = {{"bool", "M"}};
    c.nb_outputs = 1;
    c.table_etapes = {tpen_etape(1, 1, 0, 0, {tpen_action(0, 1, "a")})};
    c.nb_etapes = 1;
    tpen_transition t(0, 1, 1);
    t.receptivite = "a";
    c.table_transitions = {t};
    c.nb_transitions = 1;
    c.table_assertions = {"a"};
    c.nb_assertions = 1;
    // All texts are valid, so the empty result means none was found.
    EXPECT_EQ(gt_first_unwritable_text(c), "");

    // Each later kind is reported only when the earlier ones are fine.
    c.table_etapes[0].nom_etape = "1a";
    EXPECT_EQ(gt_first_unwritable_text(c), "1a");
    // The order of these steps shows the checking order: input names, output names, action
    // conditions, receptivities, assertions, then step numbers; each new fault sits in a kind
    // checked earlier than the last.
    c.table_assertions[0] = "a|b";
    EXPECT_EQ(gt_first_unwritable_text(c), "a|b");
    c.table_transitions[0].receptivite = "a@b";
    EXPECT_EQ(gt_first_unwritable_text(c), "a@b");
    c.table_etapes[0].actions[0].condition = "a^b";
    EXPECT_EQ(gt_first_unwritable_text(c), "a^b");
    c.table_outputs[0].nom_var = "M-1";
    EXPECT_EQ(gt_first_unwritable_text(c), "M-1");
    c.table_inputs[0].nom_var = "a\"b";
    EXPECT_EQ(gt_first_unwritable_text(c), "a\"b");

    // Step numbers: plain digits that fit the file's numbers.
    tpen_fichier s;
    // A chart of one default step and nothing else, so the step number is its only text.
    s.table_etapes = {tpen_etape()};
    s.nb_etapes = 1;
    const struct {
        const char* number;
        bool ok;
    } numbers[] = {{"0", true}, {"007", true}, {"2147483647", true}, {"2147483648", false},
                   {"-1", false}, {"1 ", false}};
    // 2147483647 is the largest 32-bit signed value and passes; one more, a sign or a trailing
    // space is refused, while leading zeros are allowed.
    for (const auto& n : numbers) {
        s.table_etapes[0].nom_etape = n.number;
        EXPECT_EQ(gt_first_unwritable_text(s), n.ok ? "" : n.number) << n.number;
    }
    s.table_etapes[0].nom_etape = "";
    EXPECT_NE(gt_first_unwritable_text(s), "");  // an empty number is never written back
}
