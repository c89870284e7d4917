// Files written the way other PLC tools write PLCopen (by hand, for these
// tests): each imports into a chart that passes Check, can be read as drawn
// and plays a short scenario, with everything changed listed one line per
// element.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interop/plcopen_import.h"
#include "layout/placement_check.h"
#include "tests/interop_test_support.h"

using namespace interop_test;

namespace {

struct style {
    const char* fichier;
    const char* scenario;
    const char* jeu;  // what kvq-tool play prints
};

const style styles[] = {
    // PLCopen 2.00, every position 0, conditions on inVariables.
    {"codesys_style.xml", "StartVar=1\nStartVar=0 b=1\nCounter_gt_5=1\n",
     "0: steps 1 | outputs | events | rounds 0\n"
     "1: steps 2 | outputs Valve | events | rounds 1\n"
     "2: steps 3 | outputs Heater | events | rounds 1\n"
     "3: steps 1 | outputs | events | rounds 2\n"},
    // POUs in the project's additional data, steps Step0 to Step4, a step
    // time compared with a duration.
    {"twincat_style.xml", "bOpenRequest=1 bClosed=1\nbClosed=0 bOpened=1\nbOpenRequest=0\n+5s\nbObstacle=1\nbObstacle=0 bOpened=0\n",
     "0 @0ms: steps 0 | outputs | events | rounds 0\n"
     "1 @0ms: steps 1 | outputs bMotorOpen | events | rounds 1\n"
     "2 @0ms: steps 2 | outputs | events aBeep | rounds 1\n"
     "3 @0ms: steps 2 | outputs | events | rounds 0\n"
     "4 @5000ms: steps 3 | outputs bMotorClose | events | rounds 1\n"
     "5 @5000ms: steps 4 | outputs | events | rounds 1\n"
     "6 @5000ms: steps 1 | outputs bMotorOpen | events | rounds 1\n"},
    // The older namespace, an LD network, FBD and ST comparisons, S, R, D
    // and L actions.
    {"beremiz_style.xml", "Go=1\n@7s\nReset=1 Go=0\nReset=0 Go=1 WDT_gt_5=1\n+6s\n",
     "0 @0ms: steps 1 | outputs | events | rounds 0\n"
     "1 @0ms: steps 2 | outputs Lamp Motor | events | rounds 1\n"
     "timer @2000ms: steps 2 | outputs Lamp Horn Motor | events | rounds 0\n"
     "timer @6000ms: steps 4 | outputs | events | rounds 1\n"
     "2 @7000ms: steps 4 | outputs | events | rounds 0\n"
     "3 @7000ms: steps 1 | outputs | events | rounds 1\n"
     "4 @7000ms: steps 3 | outputs Lamp Fan | events | rounds 2\n"
     "timer @12000ms: steps 3 | outputs Lamp | events | rounds 0\n"
     "5 @13000ms: steps 3 | outputs Lamp | events | rounds 0\n"},
};

std::string fixture(const std::string& nom) { return std::string(KVQ_FIXTURES) + "/plcopen/" + nom; }

}  // namespace

TEST(PlcopenToolStyles, ImportCheckAndPlay) {
    for (const style& s : styles) {
        SCOPED_TRACE(s.fichier);
        const std::string gt = fichier("style.gt"), scenario = fichier("style.txt");
        const run_result import = run_tool({"plcopen-import", fixture(s.fichier), gt});
        ASSERT_EQ(import.status, 0) << import.err;
        // One line per element.
        const std::string prefixe = "kvq-tool plcopen-import: ";
        std::size_t debut = 0;
        for (std::size_t fin; (fin = import.err.find('\n', debut)) != std::string::npos; debut = fin + 1)
            EXPECT_EQ(import.err.compare(debut, prefixe.size(), prefixe), 0) << import.err.substr(debut, fin - debut);
        EXPECT_EQ(debut, import.err.size());
        // Readable as drawn: no two elements in one cell, no actions over
        // an element, no link through a step.
        const std::unique_ptr<tpen_fichier> f = lit_chart(gt);
        ASSERT_TRUE(f);
        EXPECT_EQ(placement_fault(*f), "");
        const run_result check = run_tool({"check", gt});
        EXPECT_EQ(check.status, 0) << check.out;
        write_file(scenario, s.scenario);
        const run_result jeu = run_tool({"play", gt, scenario});
        EXPECT_EQ(jeu.status, 0) << jeu.err;
        EXPECT_EQ(jeu.out, s.jeu);
    }
}

// What each style says in its own way comes in as kvq says it.
TEST(PlcopenToolStyles, ConditionsAndActions) {
    struct attendu {
        const char* fichier;
        std::vector<std::string> receptivites;
        std::vector<std::string> notes;
    };
    const attendu table[] = {
        {"codesys_style.xml",
         {"StartVar", "!a * b", "Counter_gt_5", "1"},
         {"transition T3: kvq cannot express 'Counter > 5' (a comparison ('>')); the new input 'Counter_gt_5' stands for it",
          "variable 'Counter' (localVars) is not imported",
          "positions: the file gives no position of its own to every step and transition; the chart is laid out "
          "afresh"}},
        {"twincat_style.xml",
         {"bOpenRequest * bClosed", "bOpened", "5s/X2 * !bOpenRequest", "bClosed", "bObstacle", "!bObstacle"},
         {"step 2, action 'aBeep': the action's code in the POU is not imported; the step drives an output of its name",
          "positions: a link of transition (6) passes through the actions of step 1; the chart is laid out afresh"}},
        {"beremiz_style.xml",
         {"Go * !Halt", "WDT_gt_5", "6s/X2", "A1_eq_1", "Reset + (Counter_ge_3 * Go)"},
         {"transition T2: kvq cannot express 'WDT > 5' (a comparison ('>')); the new input 'WDT_gt_5' stands for it",
          "transition T4: kvq cannot express 'A1 = 1' (a comparison ('=')); the new input 'A1_eq_1' stands for it",
          "step 2, action 'Horn': qualifier D T#2s becomes N with the condition 2s/X2",
          "step 3, action 'Fan': qualifier L T#5s becomes N with the condition !5s/X3",
          "step 3, action without a name: its code 'Alarm := WDT > 10 OR Halt;' becomes an action on 'Alarm' whose "
          "condition is 'WDT_gt_10 + Halt' (kvq drives it only while the step is active)",
          "comment 'Bottling line\\nrevision 2' is not imported",
          "positions: the actions of step 2 cover transition (3); the chart is laid out afresh"}},
    };
    for (const attendu& a : table) {
        SCOPED_TRACE(a.fichier);
        const resultat_import r = importe_plcopen(fixture(a.fichier));
        ASSERT_TRUE(r.chart) << r.erreur;
        std::vector<std::string> receptivites;
        for (const tpen_transition& t : r.chart->table_transitions) receptivites.push_back(t.receptivite);
        EXPECT_EQ(receptivites, a.receptivites);
        for (const std::string& n : a.notes)
            EXPECT_NE(std::find(r.notes.begin(), r.notes.end(), n), r.notes.end()) << n;
    }
}
