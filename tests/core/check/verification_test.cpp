/*
 * Tests chart verification. verification_report runs a fixed sequence of checks and numbers each
 * failing one, or returns "No error detected ...". The verif_ methods of tpen_fichier each return
 * the first offender, or, for the signal checks, every offender. Small helpers build steps,
 * transitions and signals and keep each nb_ count equal to its table's size. correct_chart is a
 * clean start that most tests break in one place, so the expected report holds a single line.
 */
#include <gtest/gtest.h>

#include <string>

#include "check/verification_report.h"
#include "model/gt_norm.h"

namespace {

// type defaults to 2, the kind used for non-initial steps in correct_chart, and 1 marks the
// initial step; x and y are the cell the overlap checks compare.
tpen_etape step(const std::string& number, int x, int y, int type = 2) {
    tpen_etape s;
    s.type_etape = type;
    s.nom_etape = number;
    s.x = x;
    s.y = y;
    return s;
}

// amont and aval hold indices into table_etapes, as in correct_chart's links between steps 0 and
// 1. Both default to {0}, so a transition stays connected unless a test empties both sets.
tpen_transition transition(int number, int x, int y, const std::string& receptivity,
                           std::set<int> amont = {0}, std::set<int> aval = {0}) {
    tpen_transition t;
    t.num_grafcet = number;
    t.x = x;
    t.y = y;
    t.receptivite = receptivity;
    t.etapes_amont = amont;
    t.etapes_aval = aval;
    return t;
}

// Pushing and recounting together keeps nb_etapes equal to the table size; the other helpers do
// the same for transitions and signals.
void add(tpen_fichier& c, const tpen_etape& s) {
    c.table_etapes.push_back(s);
    c.nb_etapes = static_cast<int>(c.table_etapes.size());
}

void add(tpen_fichier& c, const tpen_transition& t) {
    c.table_transitions.push_back(t);
    c.nb_transitions = static_cast<int>(c.table_transitions.size());
}

void add_input(tpen_fichier& c, const std::string& name) {
    // A signal is stored as a type and a name, and every signal built here is bool.
    c.table_inputs.push_back({"bool", name});
    c.nb_inputs = static_cast<int>(c.table_inputs.size());
}

void add_output(tpen_fichier& c, const std::string& name) {
    c.table_outputs.push_back({"bool", name});
    c.nb_outputs = static_cast<int>(c.table_outputs.size());
}

// A correct chart: initial step 1 to transition 1 (a) to step 2, then
// transition 2 (b) back to step 1.
tpen_fichier correct_chart() {
    tpen_fichier c;
    add_input(c, "a");
    add_input(c, "b");
    add_output(c, "m");
    // Step "1" has type 1, so the initial-step check passes; receptivities use only inputs and X2,
    // so the syntax check passes.
    add(c, step("1", 2, 2, 1));
    add(c, step("2", 2, 4));
    add(c, transition(1, 2, 3, "a", {0}, {1}));
    add(c, transition(2, 2, 5, "b * X2", {1}, {0}));
    return c;
}

std::string report_quietly(const tpen_fichier& c) {
    // The report runs the receptivity checker, which writes its token trace to stderr; the capture
    // keeps it out of test output.
    testing::internal::CaptureStderr();
    const std::string r = verification_report(c);
    testing::internal::GetCapturedStderr();
    return r;
}

}  // namespace

TEST(VerificationReport, CorrectAndEmptyCharts) {
    EXPECT_EQ(report_quietly(correct_chart()), "No error detected ...");
    // An empty chart fails only the initial-step check, so the numbered list has one line ending
    // in a newline, unlike the no-error text.
    EXPECT_EQ(report_quietly(tpen_fichier()), "1) No initial step detected ...\n");
}

TEST(VerificationReport, SignalsWithSpaces) {
    tpen_fichier c = correct_chart();
    add_input(c, "a b");
    add_input(c, "c d");
    // Names with blanks are listed under one finding per signal kind, one quoted name per line;
    // the Outputs heading has a blank before its newline, and the text must match exactly.
    EXPECT_EQ(report_quietly(c),
              "1) One or several Inputs contain a space character:\n\"a b\"\n\"c d\"\n\n");

    tpen_fichier o = correct_chart();
    add_output(o, "x y");
    EXPECT_EQ(report_quietly(o),
              "1) One or several Outputs contain a space character: \n\"x y\"\n\n");

    add_input(o, "p q");
    // With both kinds at fault, inputs come first as 1 and outputs as 2.
    EXPECT_EQ(report_quietly(o),
              "1) One or several Inputs contain a space character:\n\"p q\"\n\n"
              "2) One or several Outputs contain a space character: \n\"x y\"\n\n");
}

TEST(VerificationReport, StepKindsAndNumbers) {
    tpen_fichier macro = correct_chart();
    add(macro, step("7", 9, 9, 3));
    add(macro, step("8", 9, 12, 8));
    // Two unimplemented steps still give one line, naming the kind of the first one found.
    EXPECT_EQ(report_quietly(macro), "1) Macro Step not yet implemented ...\n");

    // An initial encapsulated step counts as initial but is not implemented.
    tpen_fichier enc;
    add(enc, step("1", 0, 0, 7));
    // A lone type-7 step raises no missing-initial finding, which shows it counts as initial.
    EXPECT_EQ(report_quietly(enc), "1) Encapsulated Initial Step not yet implemented ...\n");

    tpen_fichier same = correct_chart();
    for (int k = 0; k < 3; ++k) add(same, step("4", 10 + k, 0));
    // Three steps numbered "4" give one finding that names the number once.
    EXPECT_EQ(report_quietly(same), "1) Several steps have the same number: \"4\" ...\n");
}

TEST(VerificationReport, EmptyReceptivityIsReportedTwice) {
    tpen_fichier c = correct_chart();
    c.table_transitions[1].num_grafcet = 2;
    c.table_transitions[1].receptivite = "";
    // An empty receptivity fails both the undefined check and the syntax check, since the checker
    // refuses empty text; the syntax message has a blank after the transition name.
    EXPECT_EQ(report_quietly(c),
              "1) Transition : \"t2\" is undefined ...\n"
              "2) Receptivity \"\" of transition : \"t2 \" has an incorrect syntax ...\n");
}

TEST(VerificationReport, Overlaps) {
    tpen_fichier t = correct_chart();
    t.table_transitions[0].num_grafcet = 1;
    t.table_transitions[1].num_grafcet = 5;
    t.table_transitions[1].x = t.table_transitions[0].x;
    t.table_transitions[1].y = t.table_transitions[0].y;
    // Same cell for both transitions: the earlier one in the table is named as shadowing the
    // later.
    EXPECT_EQ(report_quietly(t), "1) Transition : \"t1\" shadows transition : \"t5\" ...\n");

    tpen_fichier s = correct_chart();
    add(s, step("3", 7, 7));
    add(s, transition(7, 7, 7, "a"));
    // Step 3 and transition t7 share cell (7,7).
    EXPECT_EQ(report_quietly(s), "1) Step : \"3\" shadows transition : \"t7\" ...\n");

    tpen_fichier ss = correct_chart();
    add(ss, step("6", 2, 4));
    // Step 6 at (2,4) lands on step 2; transition t1 at (2,3) shares only x and is no overlap.
    EXPECT_EQ(report_quietly(ss), "1) Step : \"2\" shadows step : \"6\" ...\n");
}

TEST(VerificationReport, ConnectionAndSyntax) {
    tpen_fichier c = correct_chart();
    add(c, transition(9, 8, 8, "a", {0}, {}));  // upstream steps only: connected
    EXPECT_EQ(report_quietly(c), "No error detected ...");
    add(c, transition(4, 9, 9, "a", {}, {}));
    // A transition is connected with upstream steps alone, as t9 shows; t4 has neither kind and is
    // reported.
    EXPECT_EQ(report_quietly(c), "1) Transition : \"t4\" is not connected ...\n");

    tpen_fichier s = correct_chart();
    s.table_transitions[1].receptivite = "a +";
    // A dangling operator fails the syntax check, and the message quotes the receptivity as
    // stored.
    EXPECT_EQ(report_quietly(s),
              "1) Receptivity \"a +\" of transition : \"t2 \" has an incorrect syntax ...\n");
}

TEST(VerificationReport, ReceptivitiesWithAnEventPart) {
    // The event part and the boolean part are checked each on its own.
    for (const char* good : {"b:a", "b:", "RE2 + b:a * !X1"}) {
        tpen_fichier c = correct_chart();
        c.table_transitions[0].receptivite = good;
        EXPECT_EQ(report_quietly(c), "No error detected ...") << good;
    }
    for (const char* bad : {":a", "b:a +", "zz:a"}) {
        tpen_fichier c = correct_chart();
        c.table_transitions[0].receptivite = bad;
        EXPECT_EQ(report_quietly(c), "1) Receptivity \"" + std::string(bad) +
                                         "\" of transition : \"t1 \" has an incorrect syntax ...\n");
    }
}

TEST(VerificationReport, EveryCheckNumberedInOrder) {
    tpen_fichier c;
    add_input(c, "i n");
    add_output(c, "o u");
    add(c, step("5", 1, 1, 4));
    add(c, step("5", 1, 1));
    add(c, transition(3, 1, 1, ""));
    add(c, transition(6, 1, 1, "x", {}, {}));
    // Checks run in a fixed order, and every failing one takes the next number. The type-4 step
    // and its twin numbered "5" give both the kind finding and the duplicate finding, and all four
    // elements share cell (1,1).
    EXPECT_EQ(report_quietly(c),
              "1) One or several Inputs contain a space character:\n\"i n\"\n\n"
              "2) One or several Outputs contain a space character: \n\"o u\"\n\n"
              "3) No initial step detected ...\n"
              "4) Begin Macro Step not yet implemented ...\n"
              "5) Several steps have the same number: \"5\" ...\n"
              "6) Transition : \"t3\" is undefined ...\n"
              "7) Transition : \"t3\" shadows transition : \"t6\" ...\n"
              "8) Receptivity \"\" of transition : \"t3 \" has an incorrect syntax ...\n"
              "9) Step : \"5\" shadows step : \"5\" ...\n"
              "10) Step : \"5\" shadows transition : \"t3\" ...\n"
              "11) Transition : \"t6\" is not connected ...\n");
}

TEST(VerificationChecks, FirstOffenderRules) {
    tpen_fichier c;
    // Steps: numbers 1 2 3 2 3 -> the first pair (i, j) in order is (1, 3): "2".
    const char* numbers[] = {"1", "2", "3", "2", "3"};
    const int types[] = {2, 6, 2, 6, 5};
    for (int k = 0; k < 5; ++k) add(c, step(numbers[k], k, 0, types[k]));
    EXPECT_EQ(c.verif_noms_identiques_etapes(), "2");
    // Types 2, 6, 2, 6, 5: the first unimplemented one is step 2.
    EXPECT_EQ(c.verif_traitement_tout_type_etape_vnqt(), "Encapsulated Step");
    // Types 2, 6 and 5 include no 1, so the initial-step check returns 0.
    EXPECT_EQ(c.verif_existence_etape_initiale(), 0);

    // Steps in cells: s0 (0,0), s1 (5,5), s2 (0,0), s3 (5,5), s4 (5,5).
    const int cells[][2] = {{0, 0}, {5, 5}, {0, 0}, {5, 5}, {5, 5}};
    for (int k = 0; k < 5; ++k) c.table_etapes[k].x = cells[k][0], c.table_etapes[k].y = cells[k][1];
    std::string other;
    // Overlap methods return the first element's name and put the second's in the out parameter;
    // these are names, not indices, so s0 and s2 give "1" and "3".
    EXPECT_EQ(c.verif_aucune_superposition_etape(other), "1");
    EXPECT_EQ(other, "3");
    // Same x alone, or same y alone, is no overlap.
    c.table_etapes[2].x = 1;
    c.table_etapes[3].y = 6;
    c.table_etapes[4].x = 6;
    other.clear();
    // After the moves, s2 is at (1,0), s3 at (5,6) and s4 at (6,5), so s1 at (5,5) shares only one
    // coordinate with each.
    EXPECT_EQ(c.verif_aucune_superposition_etape(other), "");
    EXPECT_EQ(other, "");

    // Transitions t10 (3,3), t11 (1,0), t12 (3,3), t13 (1,0): t10 with t12 is the
    // first overlapping pair, and t11 is the first to lie on a step (step "3" at (1,0)).
    add(c, transition(10, 3, 3, "1"));
    add(c, transition(11, 1, 0, "x"));
    add(c, transition(12, 3, 3, "y", {}, {}));
    add(c, transition(13, 1, 0, "", {}, {}));
    // Transition names are "t" followed by num_grafcet.
    EXPECT_EQ(c.verif_aucune_superposition_transition(other), "t10");
    EXPECT_EQ(other, "t12");
    std::string st;
    // t11 sits at (1,0), the cell s2 was moved to, and that step is named "3".
    EXPECT_EQ(c.verif_aucune_superposition_etape_transition(st), "t11");
    EXPECT_EQ(st, "3");
    EXPECT_EQ(c.verif_non_existence_receptivite_vide(), "t13");
    // t12 is the first transition with both step sets empty; t13 is the second.
    EXPECT_EQ(c.verif_connexion_transition(), "t12");
    std::string recep;
    testing::internal::CaptureStderr();
    // The chart has no inputs, so "1" passes and "x" is the first refusal. Checking stops there,
    // so y and the empty t13 are never traced, and the refused text comes back through recep.
    EXPECT_EQ(c.verif_aucune_receptivite_syntaxe_incorrect(recep), "t11");
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(recep, "x");
    // The checker ran on t10 and then on t11, where it stopped.
    EXPECT_EQ(trace, "tok=1 state=2\ntok= state=3\ntok=x state=4\n");
}

TEST(VerificationChecks, SignalChecksListEveryOffender) {
    tpen_fichier c;
    add_input(c, "ok");
    add_input(c, " lead");
    add_input(c, "tail ");
    add_output(c, "fine");
    // Leading and trailing blanks count; each offender is quoted on its own line, and no offender
    // gives an empty string.
    EXPECT_EQ(c.verif_syntaxe_inputs(), "\" lead\"\n\"tail \"\n");
    EXPECT_EQ(c.verif_syntaxe_outputs(), "");
}

TEST(Verification, FirstOverlapIsTheOneWhoseFirstElementComesFirst) {
    // Cells by letter, steps named by their index. The first pair is the
    // cell whose first occupant comes first, even when another cell fills
    // up earlier in the table.
    const struct {
        const char* cells;
        const char* first;
        const char* second;
    } cases[] = {{"BAAB", "0", "3"}, {"AB", "", ""},      {"ABCA", "0", "3"},
                 {"ABBA", "0", "3"}, {"ABCBCA", "0", "5"}, {"ABCDCB", "1", "5"},
                 {"AAA", "0", "1"},  {"", "", ""}};
    // For BAAB, steps 1 and 2 share A and form a pair that is complete earlier, but step 0 at B
    // pairs with step 3 first, giving "0" and "3". ABCDCB likewise gives 1 and 5 over 2 and 4.
    // With no repeated cell, or no steps, both names are empty.
    for (const auto& c : cases) {
        tpen_fichier chart;
        const std::string cells = c.cells;
        // Step k is named by its index and placed at x = letter - 'A', y = 7, so equal letters
        // mean equal cells.
        for (std::size_t k = 0; k < cells.size(); ++k)
            add(chart, step(std::to_string(k), cells[k] - 'A', 7));
        std::string other;
        EXPECT_EQ(chart.verif_aucune_superposition_etape(other), c.first) << c.cells;
        EXPECT_EQ(other, c.second) << c.cells;
    }
}
