// Import of PLCopen files written the ways other tools write them: branches,
// a jump step, conditions of every kind, action blocks with several
// qualifiers, POU selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "check/verification_report.h"
#include "interop/plcopen_import.h"
#include "tests/interop_test_support.h"

using namespace interop_test;

namespace {

// Builds a fixture path by appending "/plcopen/" and the file name to the KVQ_FIXTURES prefix, so
// "jump.xml" becomes KVQ_FIXTURES + "/plcopen/jump.xml".
std::string fixture(const std::string& nom) { return std::string(KVQ_FIXTURES) + "/plcopen/" + nom; }

// An empty pou is handed on to importe_plcopen unchanged. A failed import is recorded as a
// non-fatal failure carrying the importer's error, but the result is still returned, so callers
// that dereference r.chart straight away depend on the import having worked.
resultat_import importe(const std::string& nom, const std::string& pou = "") {
    resultat_import r = importe_plcopen(fixture(nom), pou);
    EXPECT_TRUE(r.chart) << r.erreur;
    return r;
}

// True only when a note equals texte exactly; a note that merely contains the text does not count.
bool note(const resultat_import& r, const std::string& texte) {
    return std::find(r.notes.begin(), r.notes.end(), texte) != r.notes.end();
}

// Joins every note, one per line, so that a failed expectation prints the whole list next to the
// text it looked for.
std::string notes(const resultat_import& r) {
    std::string s;
    for (const std::string& n : r.notes) s += n + "\n";
    return s;
}

// Step names are compared as strings, such as "5". When no step matches, a failure is recorded and
// index 0 is returned, so the test carries on against the first step instead of stopping.
int etape(const tpen_fichier& f, const std::string& numero) {
    for (int i = 0; i < f.nb_etapes; ++i)
        if (f.table_etapes[i].nom_etape == numero) return i;
    ADD_FAILURE() << "no step " << numero;
    return 0;
}

// Looks a transition up by its num_grafcet, not by its place in the table. When none matches, the
// first transition is returned, which needs the table to hold at least one.
const tpen_transition& transition(const tpen_fichier& f, int numero) {
    for (int i = 0; i < f.nb_transitions; ++i)
        if (f.table_transitions[i].num_grafcet == numero) return f.table_transitions[i];
    ADD_FAILURE() << "no transition " << numero;
    return f.table_transitions[0];
}

// Converts step names into the set of their indices, the form in which etapes_amont and
// etapes_aval are compared; an unknown name adds a failure and index 0.
std::set<int> etapes(const tpen_fichier& f, std::initializer_list<const char*> numeros) {
    std::set<int> s;
    for (const char* n : numeros) s.insert(etape(f, n));
    return s;
}

}  // namespace

// Checks the three fixtures against the PLCopen XSD with xmllint. A missing schema or a missing
// xmllint skips the test instead of failing it, and a nonzero exit status reports xmllint's
// stderr.
TEST(PlcopenImport, FixturesFollowTheSchema) {
    if (!schema_present()) GTEST_SKIP() << "PLCopen schema not found at " << KVQ_PLCOPEN_XSD;
    if (!program_present("xmllint")) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    for (const char* nom : {"branches.xml", "jump.xml", "conditions_actions.xml"}) {
        const run_result e = run_program({"xmllint", "--noout", "--schema", KVQ_PLCOPEN_XSD, fixture(nom)});
        EXPECT_EQ(e.status, 0) << nom << ": " << e.err;
    }
}

TEST(PlcopenImport, SelectionAndSimultaneousBranches) {
    const resultat_import r = importe("branches.xml");
    const tpen_fichier& f = *r.chart;
    EXPECT_EQ(f.nom_module, "Station");
    // Word names are numbered in document order, and the numbering is listed.
    const char* noms[] = {"Init", "Fill", "Service", "Heat", "Mix", "Drain"};
    // The i-th step in the table gets the name i+1 and a matching note, so "Heat" at index 3 must
    // give "step 'Heat' is numbered 4".
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f.table_etapes[i].nom_etape, std::to_string(i + 1));
        EXPECT_TRUE(note(r, "step '" + std::string(noms[i]) + "' is numbered " + std::to_string(i + 1))) << notes(r);
    }
    // The first step in the table is the initial one.
    EXPECT_EQ(f.table_etapes[0].type_etape, code_etape::IS);
    // The selection after Init, the simultaneous branches, the selection
    // back into Init.
    EXPECT_EQ(transition(f, 1).etapes_amont, etapes(f, {"1"}));
    EXPECT_EQ(transition(f, 2).etapes_amont, etapes(f, {"1"}));
    EXPECT_EQ(transition(f, 3).etapes_aval, etapes(f, {"4", "5"}));
    EXPECT_EQ(transition(f, 4).etapes_amont, etapes(f, {"4", "5"}));
    EXPECT_EQ(transition(f, 5).etapes_aval, etapes(f, {"1"}));
    EXPECT_EQ(transition(f, 6).etapes_aval, etapes(f, {"1"}));
    // Step 1 has two upstream transitions, matching transitions 5 and 6 that both lead into it.
    EXPECT_EQ(f.table_etapes[0].transitions_amont.size(), 2u);
    // Receptivities are compared as whole strings, so the spacing of the converted text matters.
    EXPECT_EQ(transition(f, 1).receptivite, "start * !stop");
    EXPECT_EQ(transition(f, 4).receptivite, "hot * mixed");
    // Links as the editor builds them: one double-bar link each way.
    int doubles = 0;
    // The comparison yields a bool that adds 1 for each link with more than two sub-links; exactly
    // two of the twelve links qualify.
    for (const lien_graphique& l : f.table_liens) doubles += l.nombre_sousliens() > 2;
    EXPECT_EQ(f.nb_liens, 12);
    EXPECT_EQ(doubles, 2);
    // Signals: declared inputs, a local variable read by a condition, and
    // inputs no variable declares.
    std::vector<std::string> entrees;
    // The order of the inputs is checked, not only their set. counter, a local variable, does not
    // appear and is only noted.
    for (const auto& v : f.table_inputs) entrees.push_back(v.nom_var);
    EXPECT_EQ(entrees, (std::vector<std::string>{"start", "stop", "full", "maintenance", "hot", "mixed"}));
    EXPECT_TRUE(note(r, "variable 'counter' (localVars) is not imported")) << notes(r);
}

TEST(PlcopenImport, PositionsScaledOntoTheGridWithoutOverlap) {
    const resultat_import r = importe("branches.xml");
    const tpen_fichier& f = *r.chart;
    std::set<std::pair<int, int>> cases;
    // Every step and transition must land in a cell of its own: the set of (x, y) pairs has as
    // many entries as there are elements only when no two of them share a cell.
    for (const tpen_etape& e : f.table_etapes) cases.insert({e.x, e.y});
    for (const tpen_transition& t : f.table_transitions) cases.insert({t.x, t.y});
    EXPECT_EQ(cases.size(), static_cast<std::size_t>(f.nb_etapes + f.nb_transitions));
    // One factor for the whole chart: the file's proportions stay, the
    // chart starts at column 3, row 2, a step and its transition are two
    // rows apart.
    EXPECT_EQ(f.table_etapes[etape(f, "1")].x, 3);
    EXPECT_EQ(f.table_etapes[etape(f, "1")].y, 2);
    // Worked rows: step 1 is at row 2, transition 1 at row 4 and step 2 at row 6. Step 3 at column
    // 13 and step 5 at column 8 check the horizontal scaling of the branches.
    EXPECT_EQ(transition(f, 1).y, 4);
    EXPECT_EQ(f.table_etapes[etape(f, "2")].y, 6);
    EXPECT_EQ(f.table_etapes[etape(f, "3")].x, 13);
    EXPECT_EQ(f.table_etapes[etape(f, "5")].x, 8);
}

// A step and its transition scaled into neighbouring cells leave no room
// for the link between them: the chart is laid out afresh, and the list
// says why.
TEST(PlcopenImport, ElementsJoinedInNeighbouringCellsAreLaidOutAfresh) {
    // The transition lies only 41 units below S1 while S2 is at 120; the note expected below has
    // step 1 and the transition joined in neighbouring cells.
    const std::string corps =
        "<step localId=\"1\" name=\"S1\" initialStep=\"true\"><position x=\"0\" y=\"0\"/></step>"
        "<transition localId=\"2\"><position x=\"0\" y=\"41\"/>"
        "<connectionPointIn><connection refLocalId=\"1\"/></connectionPointIn>"
        "<condition><inline name=\"c\"><ST><xhtml xmlns=\"http://www.w3.org/1999/xhtml\">go</xhtml></ST></inline>"
        "</condition></transition>"
        "<step localId=\"3\" name=\"S2\"><position x=\"0\" y=\"120\"/>"
        "<connectionPointIn><connection refLocalId=\"2\"/></connectionPointIn></step>";
    // The chart is imported from a string built by sfc_plcopen instead of a fixture file. ASSERT
    // stops the test before f is dereferenced if the import failed.
    const resultat_import r = importe_plcopen_octets(sfc_plcopen(corps));
    ASSERT_TRUE(r.chart) << r.erreur;
    EXPECT_TRUE(note(r, "positions: step 1 and transition (1) are joined in neighbouring cells; the chart is laid out "
                        "afresh"))
        << notes(r);
    const tpen_fichier& f = *r.chart;
    // After the new layout, the transition and its step are at least two rows apart, which leaves
    // room for the link between them.
    EXPECT_GE(std::abs(f.table_transitions.at(0).y - f.table_etapes.at(0).y), 2);
}

TEST(PlcopenImport, JumpStepBecomesALinkBackToItsTarget) {
    const resultat_import r = importe("jump.xml");
    const tpen_fichier& f = *r.chart;
    // Names S and a number keep it; the other name comes after the highest.
    EXPECT_EQ(f.table_etapes[0].nom_etape, "5");
    // The highest number kept is 5, so 'Run' becomes 6. The table stays in document order, which
    // is why step "2" comes third.
    EXPECT_EQ(f.table_etapes[1].nom_etape, "6");
    EXPECT_EQ(f.table_etapes[2].nom_etape, "2");
    EXPECT_TRUE(note(r, "step 'Run' is numbered 6")) << notes(r);
    EXPECT_EQ(transition(f, 3).etapes_aval, etapes(f, {"5"}));
    // transitions_amont of step 5 must contain 2, so the jump appears as a link into step 5.
    EXPECT_TRUE(f.table_etapes[etape(f, "5")].transitions_amont.count(2));
    // Transition 4 has no downstream step: the jump to the unknown name 'Missing' is dropped and
    // only noted.
    EXPECT_TRUE(transition(f, 4).etapes_aval.empty());
    EXPECT_TRUE(note(r, "jumpStep (localId 10): the jump to 'Missing' is not imported (no step of that name)"))
        << notes(r);
}

// What kvq cannot express becomes a new input standing for it, so that the
// chart passes Check; each is listed with the original text.
TEST(PlcopenImport, ConditionsOfEveryKind) {
    const resultat_import r = importe("conditions_actions.xml");
    const tpen_fichier& f = *r.chart;
    EXPECT_EQ(f.nom_module, "Cell_Control");
    EXPECT_EQ(transition(f, 1).receptivite, "request * !busy");
    // Worked names from the notes below: 'level > 80' becomes the input level_gt_80, 'counter >=
    // 10' becomes counter_ge_10, and the IL condition becomes il.
    EXPECT_EQ(transition(f, 4).receptivite, "level_gt_80");
    EXPECT_EQ(transition(f, 5).receptivite, "counter_ge_10");
    EXPECT_EQ(transition(f, 6).receptivite, "!alarm_on");
    EXPECT_EQ(transition(f, 7).receptivite, "il");
    for (const char* n : {
             "the POU's name 'Cell Control' is not a chart name; the chart is named 'Cell_Control'",
             "transition T4: kvq cannot express 'level > 80' (a comparison ('>')); the new input 'level_gt_80' stands for it",
             "transition T5: kvq cannot express 'counter >= 10' (a comparison ('>=')); the new input 'counter_ge_10' "
             "stands for it",
             "transition T7: kvq cannot express a condition written in IL ('LD TRUE'); the new input 'il' stands for it",
             "input 'level' is of type INT; imported as a bool signal",
             "comment 'Cell control, revision B' is not imported",
         })
        EXPECT_TRUE(note(r, n)) << n << "\n" << notes(r);
    // The report must equal the no-error text exactly, so the inputs that replace unsupported
    // conditions must leave nothing for Check to report.
    EXPECT_EQ(verification_report(f), "No error detected ...");
}

// N, P, S and R are kept; P1 is P; L and D with a duration become N actions
// whose condition is the temporisation that says them; the other qualifiers
// keep their code and lose their duration, listed.
TEST(PlcopenImport, ActionBlockWithSeveralQualifiers) {
    const resultat_import r = importe("conditions_actions.xml");
    const tpen_fichier& f = *r.chart;
    // ident_output is used as an index into table_outputs to find the output an action drives.
    const auto sortie = [&](const tpen_action& a) { return f.table_outputs[a.ident_output]; };
    const tpen_etape& travail = f.table_etapes[etape(f, "2")];
    // ASSERT, because the loop below indexes exactly five actions.
    ASSERT_EQ(travail.actions.size(), 5u);
    // Each tuple gives the expected output name, qualifier code and condition, in action order.
    // The plain actions expect "1", and horn's L T#5s turns into "!5s/X2".
    const std::tuple<const char*, int, const char*> attendues[] = {{"motor", code_qualificatif::N, "1"},
                                                                  {"counter_reset", code_qualificatif::P, "1"},
                                                                  {"lamp", code_qualificatif::S, "1"},
                                                                  {"horn", code_qualificatif::N, "!5s/X2"},
                                                                  {"Log", code_qualificatif::N, "1"}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sortie(travail.actions[i]).nom_var, std::get<0>(attendues[i]));
        EXPECT_EQ(travail.actions[i].qualificatif, std::get<1>(attendues[i]));
        EXPECT_EQ(travail.actions[i].condition, std::get<2>(attendues[i]));
    }
    // counter_reset, the action imported as P, drives an output of type "event".
    EXPECT_EQ(sortie(travail.actions[1]).type_var, "event");
    EXPECT_EQ(f.table_etapes[etape(f, "1")].actions.at(0).qualificatif, code_qualificatif::P);
    for (const char* n : {
             "step 2, action 'counter_reset': qualifier P1 is imported as P",
             "step 2, action 'horn': qualifier L T#5s becomes N with the condition !5s/X2",
             "step 2, action without a name: inline code is not imported",
             "step 2, action 'Log': the action's code in the POU is not imported; the step drives an output of its name",
             "variable 'counter_reset' (localVars) becomes an output, driven by actions",
             "output 'lamp' is declared: actions drive it and the POU declares no such variable",
         })
        EXPECT_TRUE(note(r, n)) << n << "\n" << notes(r);
    // No note may mention a qualifier for lamp, since S is kept and nothing is listed for it.
    for (const std::string& n : r.notes) EXPECT_EQ(n.find("'lamp': qualifier"), std::string::npos) << n;

    // Qualifiers kvq keeps but does not play, and those PLCopen does not name.
    const std::string bloc =
        "<step localId=\"1\" name=\"S1\" initialStep=\"true\"><position x=\"0\" y=\"0\"/></step>"
        "<actionBlock localId=\"2\"><position x=\"0\" y=\"0\"/><connectionPointIn><connection refLocalId=\"1\"/>"
        "</connectionPointIn>"
        "<action qualifier=\"SD\" duration=\"T#3s\"><reference name=\"a\"/></action>"
        "<action qualifier=\"D\"><reference name=\"b\"/></action>"
        "<action qualifier=\"P0\"><reference name=\"c\"/></action>"
        "<action qualifier=\"Q\"><reference name=\"d\"/></action></actionBlock>";
    const resultat_import autres = importe_plcopen_octets(sfc_plcopen(bloc));
    ASSERT_TRUE(autres.chart) << autres.erreur;
    std::vector<int> codes;
    for (const tpen_action& a : autres.chart->table_etapes.at(0).actions) codes.push_back(a.qualificatif);
    // Worked mapping, in action order: SD stays SD, D stays D, P0 becomes P and Q becomes N.
    EXPECT_EQ(codes, (std::vector<int>{code_qualificatif::SD, code_qualificatif::D, code_qualificatif::P,
                                       code_qualificatif::N}));
    for (const char* n : {
             "step 1, action 'a': qualifier SD is kept, but kvq does not play it, and its duration T#3s is not imported",
             "step 1, action 'b': qualifier D is kept, but kvq does not play it",
             "step 1, action 'c': qualifier P0 (a pulse when the step is left) is imported as P (a pulse when it becomes "
             "active)",
             "step 1, action 'd': qualifier Q is not one PLCopen names; imported as N",
         })
        EXPECT_TRUE(note(autres, n)) << n << "\n" << notes(autres);
}

TEST(PlcopenImport, PouChosenByName) {
    const resultat_import autre = importe("conditions_actions.xml", "Other");
    ASSERT_TRUE(autre.chart);
    // Choosing 'Other' gives a one-step chart named after that POU, not the fixture's first SFC
    // POU.
    EXPECT_EQ(autre.chart->nb_etapes, 1);
    EXPECT_EQ(autre.chart->nom_module, "Other");

    // importe_plcopen is called directly instead of importe, because these imports are expected to
    // fail and importe would record that as a failure.
    const resultat_import st = importe_plcopen(fixture("conditions_actions.xml"), "Helper");
    EXPECT_FALSE(st.chart);
    EXPECT_EQ(st.erreur, "the POU 'Helper' has no SFC body (its body: ST)");
    const resultat_import aucun = importe_plcopen(fixture("conditions_actions.xml"), "Nope");
    EXPECT_FALSE(aucun.chart);
    // The error lists every POU of the project with the language of its body, so a user can see
    // which names would import.
    EXPECT_EQ(aucun.erreur, "the project has no POU named 'Nope' (POUs: 'Helper' (ST), 'Cell Control' (SFC), 'Other' (SFC))");
}

// The same SFC reads alike in each namespace kvq reads, and in a POU that
// the project keeps in its additional data.
TEST(PlcopenImport, NamespacesAndPousInAdditionalData) {
    const std::string pou =
        "<pou name=\"Main\" pouType=\"program\"><body><SFC>"
        "<step localId=\"1\" name=\"Start\" initialStep=\"true\"><position x=\"0\" y=\"0\"/></step>"
        "<transition localId=\"2\"><position x=\"0\" y=\"80\"/><connectionPointIn><connection refLocalId=\"1\"/>"
        "</connectionPointIn><condition><inline name=\"T1\"><ST><p>go</p></ST></inline></condition></transition>"
        "</SFC></body></pou>";
    // attendu is filled from the first import. Every later namespace and placement must produce
    // the same resume, so all six combinations must agree.
    std::string attendu;
    for (const char* espace : {"http://www.plcopen.org/xml/tc6_0201", "http://www.plcopen.org/xml/tc6_0200",
                               "http://www.plcopen.org/xml/tc6.xsd"}) {
        for (bool dans_ajouts : {false, true}) {
            SCOPED_TRACE(std::string(espace) + (dans_ajouts ? " in addData" : ""));
            // In the addData form, types/pous is empty and the POU sits in the second data
            // element, after an unrelated one, so the import succeeds only if the POU is found
            // there.
            const std::string xml =
                dans_ajouts ? std::string("<?xml version=\"1.0\"?>\n<project xmlns=\"") + espace +
                                  "\"><types><pous/></types><addData><data name=\"x-other\" handleUnknown=\"discard\">"
                                  "<folders/></data><data name=\"x-pou\" handleUnknown=\"implementation\">" +
                                  pou + "</data></addData></project>"
                            : projet_plcopen(pou, espace);
            const resultat_import r = importe_plcopen_octets(xml);
            ASSERT_TRUE(r.chart) << r.erreur;
            EXPECT_EQ(r.chart->nom_module, "Main");
            // The condition is written inside a p element here, not xhtml as in the earlier test,
            // and must still read "go".
            EXPECT_EQ(r.chart->table_transitions.at(0).receptivite, "go");
            if (attendu.empty()) attendu = resume(*r.chart);
            EXPECT_EQ(resume(*r.chart), attendu);
        }
    }
}

// When every step's name ends in digits that no other step's name ends in,
// each step takes that number; otherwise steps named S and a number keep it,
// the others are numbered in order and listed.
TEST(PlcopenImport, StepNumbersFromNames) {
    struct cas {
        std::vector<std::string> noms, numeros, notes;
    };
    // Worked cases: the first has distinct trailing numbers 12, 3, 7 and 40, which are kept
    // without notes. In the second, Step1 and Step01 both end in 1, so all three steps are
    // numbered in order and noted. In the third, Run has no digits, S4 keeps 4, and the others
    // follow the highest as 5 and 6. The fourth is numbered in order even though its trailing
    // digits differ.
    const cas table[] = {
        {{"Step12", "S_3", "Fill7", "40"}, {"12", "3", "7", "40"}, {}},
        {{"Step1", "Step01", "Done"}, {"1", "2", "3"},
         {"step 'Step1' is numbered 1", "step 'Step01' is numbered 2", "step 'Done' is numbered 3"}},
        {{"S4", "Run", "Step9"}, {"4", "5", "6"}, {"step 'Run' is numbered 5", "step 'Step9' is numbered 6"}},
        {{"Step2", "Step99999999999"}, {"1", "2"}, {"step 'Step2' is numbered 1", "step 'Step99999999999' is numbered 2"}},
    };
    for (const cas& c : table) {
        std::string corps;
        for (std::size_t i = 0; i < c.noms.size(); ++i)
            corps += "<step localId=\"" + std::to_string(i + 1) + "\" name=\"" + c.noms[i] + "\"" +
                     (i == 0 ? " initialStep=\"true\"" : "") + "><position x=\"0\" y=\"" + std::to_string(80 * i) + "\"/></step>";
        const resultat_import r = importe_plcopen_octets(sfc_plcopen(corps));
        ASSERT_TRUE(r.chart) << r.erreur;
        std::vector<std::string> numeros;
        for (const tpen_etape& e : r.chart->table_etapes) numeros.push_back(e.nom_etape);
        EXPECT_EQ(numeros, c.numeros) << c.noms[0];
        std::vector<std::string> numerotes;
        // Only the numbering notes are compared, in order, so a case with no renumbering expects
        // an empty list.
        for (const std::string& n : r.notes)
            if (n.find("' is numbered ") != std::string::npos) numerotes.push_back(n);
        EXPECT_EQ(numerotes, c.notes) << c.noms[0];
    }
}

// The tool writes a chart file that kvq reads back as the chart imported,
// lists the numbering and the losses on stderr and exits 0.
TEST(PlcopenImportTool, WritesAChartKvqReads) {
    for (const char* nom : {"branches.xml", "jump.xml", "conditions_actions.xml"}) {
        SCOPED_TRACE(nom);
        const std::string gt = fichier("imported.gt");
        // Runs the tool on each fixture, writing the chart to a file named imported.gt from the
        // test support.
        const run_result e = run_tool({"plcopen-import", fixture(nom), gt});
        EXPECT_EQ(e.status, 0) << e.err;
        const resultat_import r = importe(nom);
        std::string attendu;
        // The expected stderr is rebuilt from an in-process import: each note, in order, prefixed
        // with "kvq-tool plcopen-import: ".
        for (const std::string& n : r.notes) attendu += "kvq-tool plcopen-import: " + n + "\n";
        EXPECT_EQ(e.err, attendu);
        const std::unique_ptr<tpen_fichier> relu = lit_chart(gt);
        ASSERT_TRUE(relu);
        // The chart read back from the file must summarize exactly like the chart imported
        // in-process.
        EXPECT_EQ(resume(*relu), resume(*r.chart));
    }
}

TEST(PlcopenImportTool, PouOption) {
    const std::string gt = fichier("other.gt");
    // The --pou option follows the two paths and must select 'Other', as in PouChosenByName.
    EXPECT_EQ(run_tool({"plcopen-import", fixture("conditions_actions.xml"), gt, "--pou", "Other"}).status, 0);
    ASSERT_TRUE(lit_chart(gt));
    // The file is read again here, so this check does not depend on the pointer checked just
    // above.
    EXPECT_EQ(lit_chart(gt)->nom_module, "Other");
}
