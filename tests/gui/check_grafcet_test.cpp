// The Check command shows the verification report in one message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/visugrafcet.h"
#include "tests/gui/editor_test_support.h"

using namespace kvq_test;

TEST(CheckGrafcet, ShowsTheReportOnce) {
    scripted_user user;
    visugrafcet empty;
    empty.check_grafcet();
    EXPECT_EQ(user.shown, std::vector<std::string>{"message:1) No initial step detected ...\n"});
}

// One chart is checked twice: first with two steps, s1 initial through type_etape 1, joined by one
// transition on input a, then with only the receptivity broken to "a +".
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
    // The transition names its steps by index in table_etapes: step 0 upstream, step 1 downstream.
    t.etapes_amont = {0};
    t.etapes_aval = {1};
    chart.table_transitions = {t};
    chart.nb_transitions = 1;

    scripted_user user;
    visugrafcet ok(chart);
    ok.check_grafcet();

    chart.table_transitions[0].receptivite = "a +";
    visugrafcet bad(chart);
    // Switched off, the receptivity check still reports the syntax error.
    bad.change_check_receptivities(0);  // the dialog switch plays no part here
    // Anything the check writes to stderr is captured and thrown away, keeping the test output
    // quiet.
    testing::internal::CaptureStderr();
    bad.check_grafcet();
    testing::internal::GetCapturedStderr();

    // Both editors report to the one scripted_user, so the two boxes arrive in run order.
    EXPECT_EQ(user.shown,
              (std::vector<std::string>{
                  "message:No error detected ...",
                  "message:1) Receptivity \"a +\" of transition : \"t1 \" has an incorrect syntax ...\n"}));
}
