// The Check command shows the verification report in one message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/visugrafcet.h"
#include "gui/formspp.h"

namespace {

class message_recorder : public modal_answerer {
public:
    std::vector<std::string> messages;
    int others = 0;

    message_recorder() { set_modal_answerer(this); }
    ~message_recorder() override { set_modal_answerer(nullptr); }

    void message(const std::string& text) override { messages.push_back(text); }
    void alert(const std::string&) override { ++others; }
    std::string input(const std::string&, const std::string&, bool& cancelled) override {
        ++others;
        cancelled = true;
        return std::string();
    }
    void three_line_message(const std::string&, const std::string&, const std::string&) override {
        ++others;
    }
    std::string file_chooser(const std::string&, const std::string&, const std::string&,
                             bool& cancelled) override {
        ++others;
        cancelled = true;
        return std::string();
    }
};

}  // namespace

TEST(CheckGrafcet, ShowsTheReportOnce) {
    message_recorder boxes;
    visugrafcet empty;
    empty.check_grafcet();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "1) No initial step detected ...\n");
    EXPECT_EQ(boxes.others, 0);
}

TEST(CheckGrafcet, CorrectChartAndReceptivitySyntaxRegardlessOfSwitch) {
    tpen_fichier chart;
    chart.table_inputs = {{"bool", "a"}};
    chart.nb_inputs = 1;
    tpen_etape s1, s2;
    s1.type_etape = 1, s1.nom_etape = "1", s1.x = 2, s1.y = 2;
    s2.nom_etape = "2", s2.x = 2, s2.y = 4;
    chart.table_etapes = {s1, s2};
    chart.nb_etapes = 2;
    tpen_transition t(2, 3, 1);
    t.receptivite = "a";
    t.etapes_amont = {0};
    t.etapes_aval = {1};
    chart.table_transitions = {t};
    chart.nb_transitions = 1;

    message_recorder boxes;
    visugrafcet ok(chart);
    ok.check_grafcet();

    chart.table_transitions[0].receptivite = "a +";
    visugrafcet bad(chart);
    bad.change_check_receptivities(0);  // the dialog switch plays no part here
    testing::internal::CaptureStderr();
    bad.check_grafcet();
    testing::internal::GetCapturedStderr();

    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0], "No error detected ...");
    EXPECT_EQ(boxes.messages[1],
              "1) Receptivity \"a +\" of transition : \"t1 \" has an incorrect syntax ...\n");
}
