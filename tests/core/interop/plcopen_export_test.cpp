// PLCopen export: every chart gives a file the TC6 2.01 schema accepts, with
// the elements the chart calls for, and what other tools cannot see whole is
// listed one line per element.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/chart_generator.h"
#include "interop/plcopen_export.h"
#include "tests/interop_test_support.h"

using namespace interop_test;

namespace {

std::size_t compte(const std::string& texte, const std::string& motif) {
    std::size_t n = 0;
    for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
}

// Writes f as PLCopen XML into a string. When the caller passes no notes vector, the notes go to a
// local one and are dropped, so tests that only look at the XML need not declare one.
std::string exporte(const tpen_fichier& f, std::vector<std::string>* notes = nullptr) {
    std::ostringstream xml;
    std::vector<std::string> n;
    ecrit_plcopen(xml, f, notes ? *notes : n);
    return xml.str();
}

// Reads a chart for a table built in one expression. A file that fails to read marks the test
// failed, naming its path, but still yields an empty chart, so the other rows are still checked.
tpen_fichier chart_de(const std::string& chemin) {
    const std::unique_ptr<tpen_fichier> f = lit_chart(chemin);
    EXPECT_TRUE(f) << chemin;
    return f ? *f : tpen_fichier();
}

// A chart with what PLCopen has no place for: every step kind, repeated
// numbers, receptivities ST cannot say, actions PLCopen cannot hold, and
// texts XML must escape or cannot carry as they are.
tpen_fichier chart_difficile() {
    // Every text and number below is chosen to raise a note from the exporter; the list of
    // expected notes further down follows this chart line for line.
    tpen_fichier f;
    f.nom_module = "hard";
    f.table_inputs = {{"bool", "a<&>\"'"}, {"event", "go"}, {"?", "caf\xe9"}, {"bool", "\xc3\xa9t\xc3\xa9"}};
    f.table_outputs = {{"bool", "out"}, {"event", "pulse"}};
    f.nb_inputs = 4;
    f.nb_outputs = 2;
    // One step for each type value from 1 to 9, numbered as its type and spaced three cells apart
    // on row 2, so step S3 is the step of type 3.
    for (int type = 1; type <= 9; ++type) f.add_fin_etape(tpen_etape(type, static_cast<unsigned long>(type), 3 * type, 2));
    f.add_fin_etape(tpen_etape(2, 4, 5, 10));  // a second step 4
    // Step S1's actions: the first argument picks an output by its index in table_outputs, and -1
    // picks none. The expected notes show the results: 'pulse' with condition 'go * a', one action
    // without an output, and one on 'out' whose qualifier gets a note.
    f.table_etapes[0].actions = {tpen_action(0, 1, "1"), tpen_action(1, 4, "go * a"), tpen_action(-1, 1, "1"),
                                 tpen_action(0, 10, "1")};
    // One receptivity for each of T1 to T5, in order. Each raises its own note: no inline ST form,
    // no expression at all, or an empty condition.
    const char* receptivites[] = {"go:a", "RE3 * tick", "a\tb\x01", "]]> & <", ""};
    for (int t = 0; t < 5; ++t) {
        // Transition t+1 sits in column 3t+3 on row 4 and joins step t to step t+1, so the first
        // six steps form one chain.
        tpen_transition tr(3 * t + 3, 4, t + 1);
        tr.receptivite = receptivites[t];
        f.add_fin_transition(tr);
        f.add_etape_transition_link(t, t);
        f.add_transition_etape_link(t, t + 1);
    }
    // The second assertion holds characters XML must escape.
    f.table_assertions = {"a + go", "<x> & \"y\""};
    f.nb_assertions = 2;
    return f;
}

}  // namespace

// Skips rather than fails when the schema or xmllint is missing, so the rest of the suite still
// runs on machines without them.
TEST(PlcopenExport, EveryChartFollowsTheSchema) {
    if (!schema_present()) GTEST_SKIP() << "PLCopen schema not found at " << KVQ_PLCOPEN_XSD
                                        << " (set the CMake cache variable KVQ_PLCOPEN_XSD)";
    if (!program_present("xmllint")) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    const std::string src = KVQ_SOURCE_DIR, fx = KVQ_FIXTURES;
    // Empty, example, fixture, hand-built and generated charts. Each is written in turn to the
    // same file and validated there before the next one overwrites it.
    const std::vector<std::pair<std::string, tpen_fichier>> charts = {
        {"empty", tpen_fichier()},
        {"tank", chart_de(src + "/examples/tank.gt")},
        {"demo", chart_de(src + "/examples/demo.gt")},
        {"parallel branches", chart_de(fx + "/pdf_parallel_branches.gt")},
        {"negative numbers", chart_de(fx + "/negative_numbers.gt")},
        {"dangling references", chart_de(fx + "/dangling_step_references.gt")},
        {"check errors", chart_de(fx + "/check_errors.gt")},
        {"hard", chart_difficile()},
        {"column chart", generate_column_chart(120)},
        {"scale chart", generate_scale_chart(300)},
    };
    for (const auto& c : charts) {
        SCOPED_TRACE(c.first);
        const std::string xml = fichier("export.xml");
        std::vector<std::string> notes;
        // Only the schema's verdict is checked here; the notes gathered for each chart are not
        // looked at.
        ASSERT_TRUE(exporte_plcopen(c.second, xml, notes));
        const run_result e = run_program({"xmllint", "--noout", "--schema", KVQ_PLCOPEN_XSD, xml});
        EXPECT_EQ(e.status, 0) << e.err;
    }
}

// The counts come from the tank example: 8 steps, 7 transitions and 7 action blocks, with exactly
// one initial step.
TEST(PlcopenExport, BranchesBecomeConvergencesAndDivergences) {
    const std::string xml = exporte(chart_de(std::string(KVQ_SOURCE_DIR) + "/examples/tank.gt"));
    EXPECT_EQ(compte(xml, "<step "), 8u);
    EXPECT_EQ(compte(xml, "initialStep=\"true\""), 1u);
    EXPECT_EQ(compte(xml, "<transition "), 7u);
    // Transition 2 leads to three steps, transition 4 comes from three;
    // step 7 leads to two transitions, step 1 comes from two.
    EXPECT_EQ(compte(xml, "<simultaneousDivergence "), 1u);
    EXPECT_EQ(compte(xml, "<simultaneousConvergence "), 1u);
    EXPECT_EQ(compte(xml, "<selectionDivergence "), 1u);
    EXPECT_EQ(compte(xml, "<selectionConvergence "), 1u);
    EXPECT_EQ(compte(xml, "<actionBlock "), 7u);
    // The first step is written whole, with its size, its name, its initial flag and its position,
    // in the attribute order the exporter uses.
    EXPECT_NE(xml.find("<step localId=\"1\" height=\"40\" width=\"40\" name=\"S1\" initialStep=\"true\"><position x=\"100\" y=\"20\"/>"),
              std::string::npos);
    // The receptivity is translated into ST, with AND in place of kvq's own operator.
    EXPECT_NE(xml.find("<inline name=\"T1\"><ST><xhtml:p>start AND low</xhtml:p></ST></inline>"), std::string::npos);
    EXPECT_NE(xml.find("qualifier=\"P\"><relPosition x=\"0\" y=\"0\"/><reference name=\"alarm\"/>"), std::string::npos);
    // An event input has no PLCopen type of its own; it is written as BOOL, and its kind is kept
    // in kvq's data so that an import can get it back.
    EXPECT_NE(xml.find("<variable name=\"stop\"><type><BOOL/></type><addData><data name=\"urn:kvq:grafcet:signal\" "
                       "handleUnknown=\"preserve\"><kvq:signal type=\"event\"/></data></addData></variable>"),
              std::string::npos);
    // The chart's assertions travel as one text, one per line.
    EXPECT_NE(xml.find("<xhtml:p>Assertions:\n!(high * low)\nnot (empty * high)</xhtml:p>"), std::string::npos);
}

// The notes are compared as a whole list, so their order is part of the test: step kinds first,
// then repeated numbers, then receptivities, then actions.
TEST(PlcopenExport, WhatOtherToolsCannotSeeIsListed) {
    std::vector<std::string> notes;
    const std::string xml = exporte(chart_difficile(), &notes);
    // The repeated step 4 is written as S4_2 so that names stay unique, and its number is kept
    // aside.
    const std::vector<std::string> attendues = {
        "step S3: kind MS has no PLCopen form; written as a plain step, its kind kept in kvq's data",
        "step S4: kind BMS has no PLCopen form; written as a plain step, its kind kept in kvq's data",
        "step S5: kind EMS has no PLCopen form; written as a plain step, its kind kept in kvq's data",
        "step S6: kind ES has no PLCopen form; written as a plain step, its kind kept in kvq's data",
        "step S7: kind EIS has no PLCopen form; written as an initial step, its kind kept in kvq's data",
        "step S8: kind SES has no PLCopen form; written as a plain step, its kind kept in kvq's data",
        "step S9: kind SEIS has no PLCopen form; written as an initial step, its kind kept in kvq's data",
        "step S4_2: its number '4' is kept in kvq's data",
        "transition T1: receptivity 'go:a' has no inline ST form; the ST says '(go) AND (a)', kvq's text is kept in kvq's data",
        "transition T2: receptivity 'RE3 * tick' has no inline ST form; the ST says 'S3.X AND TRUE', kvq's text is kept in kvq's data",
        "transition T3: receptivity 'a\tb\x01' is no expression; its ST is written untranslated, kvq's text is kept in kvq's data",
        "transition T4: receptivity ']]> & <' is no expression; its ST is written untranslated, kvq's text is kept in kvq's data",
        "transition T5: its receptivity is empty, and so is the condition written",
        "step S1, action on 'pulse': condition 'go * a' kept in kvq's data (PLCopen actions have no condition)",
        "step S1, action without an output: written without a reference, kept in kvq's data",
        "step S1, action on 'out': qualifier VIDE has no PLCopen form; written as N",
    };
    EXPECT_EQ(notes, attendues);
    // Texts XML must escape are escaped; bytes that are not UTF-8 are read
    // as Latin-1; control characters XML cannot carry become U+FFFD.
    EXPECT_NE(xml.find("<variable name=\"a&lt;&amp;&gt;&quot;'\">"), std::string::npos);
    // The byte that is not UTF-8 in the input name comes out as two UTF-8 bytes, read as Latin-1.
    EXPECT_NE(xml.find("<variable name=\"caf\xc3\xa9\">"), std::string::npos);
    EXPECT_NE(xml.find("<variable name=\"\xc3\xa9t\xc3\xa9\">"), std::string::npos);
    // The tab is kept as the character reference &#9;.
    EXPECT_NE(xml.find("receptivity=\"a&#9;b\xef\xbf\xbd\""), std::string::npos);
    EXPECT_NE(xml.find("receptivity=\"]]&gt; &amp; &lt;\""), std::string::npos);
}

// What other tools will not see whole is listed on stderr, one line per element.
TEST(PlcopenExportTool, ListsWhatOtherToolsLose) {
    // The tank example raises only notes about action conditions, one line on stderr for each,
    // prefixed with the tool's name. Notes are not errors, so the status stays 0.
    const std::string tank = std::string(KVQ_SOURCE_DIR) + "/examples/tank.gt";
    const run_result ok = run_tool({"plcopen", tank, fichier("t.xml")});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.err,
              "kvq-tool plcopen: step S2, action on 'fill': condition '!high' kept in kvq's data (PLCopen actions have no condition)\n"
              "kvq-tool plcopen: step S5, action on 'alarm': condition 'high * !low' kept in kvq's data (PLCopen actions have no condition)\n"
              "kvq-tool plcopen: step S7, action on 'mix': condition '!empty' kept in kvq's data (PLCopen actions have no condition)\n");
    // The first 38 characters must be exactly the XML declaration, so nothing comes before it in
    // the file.
    EXPECT_EQ(slurp(fichier("t.xml")).compare(0, 38, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), 0);
}
