// Malformed and hostile PLCopen files: each gives one clear error and exit
// status 1 (or, when well formed, imports with notes), never a crash, a hang
// or a file written.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "check/verification_report.h"
#include "interop/plcopen_import.h"
#include "interop/plcopen_lecture.h"
#include "tests/interop_test_support.h"

using namespace interop_test;

namespace {

// The XML declaration that every hand-built file in these tests begins with.
const std::string entete = "<?xml version=\"1.0\"?>\n";

// Builds a project whose root holds n nested <a> elements. With n at 100000, the parser stops at
// its depth limit, 256 in the expected message, long before the end.
std::string profond(int n) {
    std::string s = entete + "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\">";
    for (int i = 0; i < n; ++i) s += "<a>";
    for (int i = 0; i < n; ++i) s += "</a>";
    return s + "</project>";
}

// Each of the entities l1 to l12 expands to ten copies of the one before it, so &l12; would grow
// to 10 to the 12th copies of l0. The reader must refuse the document type itself, before
// expanding anything.
const std::string rires =
    entete + "<!DOCTYPE project [\n<!ENTITY l0 \"ha\">\n" + [] {
        std::string s;
        for (int i = 1; i <= 12; ++i) {
            s += "<!ENTITY l" + std::to_string(i) + " \"";
            for (int k = 0; k < 10; ++k) s += "&l" + std::to_string(i - 1) + ";";
            s += "\">\n";
        }
        return s;
    }() + "]>\n<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\">&l12;</project>\n";

// A file's bytes together with the one error the library and the tool must both report for it.
struct cas_hostile {
    const char* nom;
    std::string contenu;
    const char* erreur;  // the whole error, or its beginning when it ends in "..."
};

// Shared by both cases that declare a document type: one nests entities, the other names an
// outside file.
const std::string doctype_refuse =
    "the file declares a document type (<!DOCTYPE ...>); PLCopen files have none, and kvq reads no "
    "document type, entity or outside file";

// Every case runs both through the library and through the tool, so each expected message must be
// the same from both.
const cas_hostile cas[] = {
    {"empty", "", "not well-formed XML (line 1: Document is empty)"},
    {"truncated", projet_plcopen("").substr(0, 200), "not well-formed XML (line 2: ..."},
    {"binary", std::string("\x00\x01\x02\xff\xfe", 5), "not well-formed XML (..."},
    {"undeclared entity", sfc_plcopen("<comment>&nothing;</comment>"), "not well-formed XML (line 2: Entity 'nothing' not defined)"},
    {"billion laughs", rires, doctype_refuse.c_str()},
    {"outside file", entete + "<!DOCTYPE project [<!ENTITY f SYSTEM \"file:///etc/passwd\">]><project>&f;</project>",
     doctype_refuse.c_str()},
    {"deep nesting", profond(100000), "not well-formed XML (line 2: Excessive depth in document: 256..."},
    {"too many elements in one part", [] {
         // 500001 empty elements under the file header, one more than the limit the message names,
         // while the nesting stays only three levels deep.
         std::string s = entete + "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\"><fileHeader>";
         for (int i = 0; i < 500001; ++i) s += "<a/>";
         return s + "</fileHeader></project>";
     }(),
     "one part of the file holds more than 500000 elements; kvq reads no PLCopen file that large"},
    {"not a project", entete + "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
     "the root element is 'svg', not a PLCopen 'project'"},
    {"other namespace", projet_plcopen("", "http://www.plcopen.org/xml/tc6_0100"),
     "the root element 'project' is in the namespace 'http://www.plcopen.org/xml/tc6_0100'; kvq reads PLCopen TC6 XML "
     "in the namespaces 'http://www.plcopen.org/xml/tc6_0201' (2.01), 'http://www.plcopen.org/xml/tc6_0200' (2.00) and "
     "'http://www.plcopen.org/xml/tc6.xsd' (older)"},
    {"no namespace", entete + "<project/>",
     "the root element 'project' is in no namespace; kvq reads PLCopen TC6 XML in the namespaces "
     "'http://www.plcopen.org/xml/tc6_0201' (2.01), 'http://www.plcopen.org/xml/tc6_0200' (2.00) and "
     "'http://www.plcopen.org/xml/tc6.xsd' (older)"},
    {"no POU", projet_plcopen(""), "the project holds no POU, so no SFC body"},
    {"no step", sfc_plcopen("<comment localId=\"1\"><position x=\"0\" y=\"0\"/><content>empty</content></comment>"),
     "the SFC body holds no step"},
    {"no SFC", projet_plcopen("<pou name=\"main\" pouType=\"program\"><body><ST><xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">"
                      "a := b;</xhtml:p></ST></body></pou>"),
     "no POU of the project has an SFC body (POUs: 'main' (ST))"},
};

// An expected text ending in "..." only has to begin the error; for example, "not well-formed XML
// (..." matches any error that starts with "not well-formed XML (". An expected text of exactly
// three dots is compared whole, because its size must be over 3.
bool conforme(const std::string& erreur, const std::string& attendu) {
    const std::string points = "...";
    if (attendu.size() > 3 && attendu.compare(attendu.size() - 3, 3, points) == 0)
        return erreur.compare(0, attendu.size() - 3, attendu, 0, attendu.size() - 3) == 0;
    return erreur == attendu;
}

}  // namespace

// For every case, the library must return no chart together with the expected error.
TEST(PlcopenHostile, ClearErrors) {
    for (const cas_hostile& c : cas) {
        SCOPED_TRACE(c.nom);
        const resultat_import r = importe_plcopen_octets(c.contenu);
        EXPECT_FALSE(r.chart);
        EXPECT_TRUE(conforme(r.erreur, c.erreur)) << r.erreur;
    }
}

TEST(PlcopenHostile, ToolExitsOneAndWritesNothing) {
    for (const cas_hostile& c : cas) {
        SCOPED_TRACE(c.nom);
        // The same two file names are reused for every case. The output is removed first, so its
        // absence at the end shows that this case wrote nothing.
        const std::string xml = fichier("hostile.xml"), gt = fichier("hostile.gt");
        write_file(xml, c.contenu);
        unlink(gt.c_str());
        const run_result e = run_tool({"plcopen-import", xml, gt});
        EXPECT_EQ(e.status, 1);
        // The tool prefixes every error with its name and the quoted input path.
        const std::string debut = "kvq-tool plcopen-import: '" + xml + "': ";
        EXPECT_EQ(e.err.compare(0, debut.size(), debut), 0) << e.err;
        // The only newline must be the last character, so the message is exactly one line.
        ASSERT_EQ(e.err.find('\n'), e.err.size() - 1) << "one line: " << e.err;
        // The part after the prefix, without its final newline, is matched against the expected
        // error.
        EXPECT_TRUE(conforme(e.err.substr(debut.size(), e.err.size() - debut.size() - 1), c.erreur))
            << e.err;
        EXPECT_NE(access(gt.c_str(), F_OK), 0);
    }
}

// A file larger than kvq reads is refused before it is read: the test makes
// a sparse file of 1 GiB, which takes no room on disk.
TEST(PlcopenHostile, HugeFileRefusedUnread) {
    const std::string xml = fichier("huge.xml");
    // Mode 0600 is used because the file only has to be readable by the test itself.
    const int fd = open(xml.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, entete.data(), entete.size()), static_cast<ssize_t>(entete.size()));
    // Extends the file to 1 << 30 bytes, 1073741824, the size the expected message reports.
    // Everything past the header reads as zero bytes.
    ASSERT_EQ(ftruncate(fd, 1L << 30), 0);
    close(fd);
    const run_result e = run_tool({"plcopen-import", xml, fichier("huge.gt")});
    EXPECT_EQ(e.status, 1);
    // The path appears twice: once in the tool's prefix and once inside the message itself.
    EXPECT_EQ(e.err, "kvq-tool plcopen-import: '" + xml + "': '" + xml +
                             "' is too large (1073741824 bytes; kvq reads PLCopen files of up to " +
                             std::to_string(plcopen::taille_maximale) + " bytes)\n");
    // Removed straight away, so the 1 GiB entry does not stay in the test folder.
    unlink(xml.c_str());
}

TEST(PlcopenHostile, MissingFileAndFolder) {
    // The open error is checked by a substring, so it holds the system's own wording for a missing
    // file.
    const run_result manque = run_tool({"plcopen-import", fichier("nothing.xml"), fichier("n.gt")});
    EXPECT_EQ(manque.status, 1);
    EXPECT_NE(manque.err.find("cannot open '" + fichier("nothing.xml") + "': No such file or directory"),
              std::string::npos)
        << manque.err;
    // The test folder itself is given as input, and it must be refused as something other than a
    // regular file.
    const run_result dossier_lu = run_tool({"plcopen-import", fichier("."), fichier("n.gt")});
    EXPECT_EQ(dossier_lu.status, 1);
    EXPECT_NE(dossier_lu.err.find("is not a regular file"), std::string::npos) << dossier_lu.err;
}

// Well-formed files whose SFC makes no sense import what can be imported,
// with a note for the rest, into a chart that passes Check.
TEST(PlcopenHostile, SenselessSfcImportsWithNotes) {
    const std::string corps =
        // Two branch nodes feeding each other, a transition after them.
        "<selectionDivergence localId=\"1\"><position x=\"0\" y=\"0\"/>"
        "<connectionPointIn><connection refLocalId=\"2\"/></connectionPointIn></selectionDivergence>"
        "<selectionConvergence localId=\"2\"><position x=\"0\" y=\"0\"/>"
        "<connectionPointIn><connection refLocalId=\"1\"/></connectionPointIn></selectionConvergence>"
        "<transition localId=\"3\"><position x=\"nan\" y=\"1e999\"/>"
        "<connectionPointIn><connection refLocalId=\"1\"/><connection refLocalId=\"99999999999999999999999\"/>"
        "<connection refLocalId=\"77\"/></connectionPointIn></transition>"
        // A step fed by a step, two steps at one position, one without any.
        "<step localId=\"4\" name=\"A\"><position x=\"5\" y=\"5\"/></step>"
        "<step localId=\"5\" name=\"B\"><position x=\"5\" y=\"5\"/>"
        "<connectionPointIn><connection refLocalId=\"4\"/></connectionPointIn></step>"
        "<step localId=\"5\" name=\"C\"/>"
        "<inVariable localId=\"6\"><position x=\"0\" y=\"0\"/><connectionPointOut/><expression>a</expression></inVariable>"
        "<actionBlock localId=\"7\"><position x=\"0\" y=\"0\"/><action localId=\"8\"><relPosition x=\"0\" y=\"0\"/>"
        "<reference name=\"out\"/></action></actionBlock>";
    // The body is wrapped in a project, then read from memory without going through the tool.
    const resultat_import r = importe_plcopen_octets(sfc_plcopen(corps));
    ASSERT_TRUE(r.chart) << r.erreur;
    const tpen_fichier& f = *r.chart;
    // All three steps survive, but no transition does: the only transition is joined to no step.
    EXPECT_EQ(f.nb_etapes, 3);
    EXPECT_EQ(f.nb_transitions, 0);
    std::set<std::pair<int, int>> cases;
    for (const tpen_etape& e : f.table_etapes) cases.insert({e.x, e.y});
    // Two steps share (5, 5) and C has no position, yet each of the three ends up in its own cell.
    EXPECT_EQ(cases.size(), 3u);
    // No step was marked initial, so the first one is made initial, as one of the notes says.
    EXPECT_EQ(f.table_etapes[0].type_etape, code_etape::IS);
    EXPECT_EQ(verification_report(f), "No error detected ...");
    // The notes are joined with newlines, so each expected note must match up to the end of a
    // line.
    std::string toutes;
    for (const std::string& n : r.notes) toutes += n + "\n";
    for (const char* n : {
             "transition (localId 3): connection with refLocalId '99999999999999999999999' ignored",
             "transition (localId 3): connection from the unknown localId 77 ignored",
             "step 'C': localId 5 is already used; connections naming it reach the first element",
             "step 'B': the connection from step 'A' is ignored",
             "inVariable (localId 6) is not imported (kvq charts hold steps, transitions and actions)",
             "actionBlock (localId 7): connected to no step; its 1 action(s) are not imported",
             "transition (localId 3) is joined to no step; it is not imported",
             "no step is initial; step 1 is made the initial step",
         })
        EXPECT_NE(toutes.find(std::string(n) + "\n"), std::string::npos) << n << "\n" << toutes;
}

// kvq's own data may be forged: whatever it says, the chart written is one
// kvq's reader reads back, and every text changed is listed.
TEST(PlcopenHostile, ForgedKvqDataStillGivesAReadableChart) {
    // The two placeholders are replaced in order, first with the data's name and then with its
    // content.
    const std::string donnee = "<addData><data name=\"urn:kvq:grafcet:%s\" handleUnknown=\"preserve\">%s</data></addData>";
    const auto data = [&](const std::string& nom, const std::string& contenu) {
        std::string s = donnee;
        s.replace(s.find("%s"), 2, nom);
        s.replace(s.find("%s"), 2, contenu);
        return s;
    };
    // Forged values: an unknown signal type, a step number that is no number with an unknown kind,
    // a receptivity holding quotes and a newline, a module name with spaces, and an input name
    // with a hyphen.
    const std::string xml = entete + "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\" xmlns:kvq=\"urn:kvq:grafcet\">"
        "<types><pous><pou name=\"p\" pouType=\"program\"><interface><inputVars><variable name=\"in-put\"><type><BOOL/></type>" +
        data("signal", "<kvq:signal type=\"weird\"/>") + "</variable></inputVars></interface><body><SFC>"
        "<step localId=\"1\" name=\"S1\"><position x=\"0\" y=\"0\"/>" + data("step", "<kvq:step number=\"abc\" type=\"XX\"/>") +
        "</step><transition localId=\"2\"><position x=\"0\" y=\"80\"/><connectionPointIn><connection refLocalId=\"1\"/>"
        "</connectionPointIn>" + data("transition", "<kvq:transition receptivity=\"a &quot;b&quot;&#10;c\"/>") +
        "</transition></SFC></body>" + data("chart", "<kvq:chart module=\"not a word\"/>") + "</pou></pous></types></project>";
    const std::string in = fichier("forged.xml"), gt = fichier("forged.gt");
    write_file(in, xml);
    const run_result e = run_tool({"plcopen-import", in, gt});
    EXPECT_EQ(e.status, 0) << e.err;
    const std::unique_ptr<tpen_fichier> f = lit_chart(gt);
    ASSERT_TRUE(f) << slurp(gt);
    // The forged module name does not survive, and the chart takes the POU's name 'p'.
    EXPECT_EQ(f->nom_module, "p");
    // The number "abc" is not used; the step gets the number 1, as the first expected note says.
    EXPECT_EQ(f->table_etapes.at(0).nom_etape, "1");
    // The quotes become '?' and the newline becomes a space, which gives 'a ?b? c'.
    EXPECT_EQ(f->table_transitions.at(0).receptivite, "a ?b? c");
    // The hyphen becomes an underscore, and the unknown type 'weird' becomes bool, each with its
    // own note.
    EXPECT_EQ(f->table_inputs.at(0).nom_var, "in_put");
    EXPECT_EQ(f->table_inputs.at(0).type_var, "bool");
    for (const char* n : {
             "kvq-tool plcopen-import: step 'S1' is numbered 1\n",
             "kvq-tool plcopen-import: input 'in_put': the type 'weird' is not one a chart file holds; written bool\n",
             "kvq-tool plcopen-import: input: 'in-put' holds characters a chart file cannot; written 'in_put'\n",
             "kvq-tool plcopen-import: transition T1, receptivity: 'a \"b\"\\nc' holds characters a chart file cannot; written 'a ?b? c'\n",
         })
        EXPECT_NE(e.err.find(n), std::string::npos) << n << "\n" << e.err;
}

namespace {

// A one-transition SFC whose condition is the ST text given.
std::string condition_st(const std::string& st) {
    // One initial step S1 feeding transition T1, whose inline ST is st; the condition is the only
    // part that changes between cases.
    return sfc_plcopen("<step localId=\"1\" name=\"S1\" initialStep=\"true\"><position x=\"0\" y=\"0\"/></step>"
               "<transition localId=\"2\"><position x=\"0\" y=\"80\"/><connectionPointIn><connection refLocalId=\"1\"/>"
               "</connectionPointIn><condition><inline name=\"T1\"><ST><xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">" +
               st + "</xhtml:p></ST></inline></condition></transition>");
}

std::string repete(const std::string& s, int n) {
    std::string r;
    // Reserves the final size at once, because the callers repeat a short text up to 100000 times.
    r.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

}  // namespace

// Conditions nested deeper than any stack are read without recursion, and
// the chart written reads back and passes Check.
TEST(PlcopenHostile, DeeplyNestedConditionsImport) {
    // 20000 pairs of parentheses around a reduce to just "a"; 100000 NOTs become 100000 '!' in
    // front of a.
    const std::pair<std::string, std::string> cas_profonds[] = {
        {std::string(20000, '(') + "a" + std::string(20000, ')'), "a"},
        {repete("NOT ", 100000) + "a", std::string(100000, '!') + "a"},
    };
    for (const auto& c : cas_profonds) {
        const std::string xml = fichier("deep.xml"), gt = fichier("deep.gt");
        write_file(xml, condition_st(c.first));
        const run_result e = run_tool({"plcopen-import", xml, gt});
        // Only the first 300 characters of stderr are shown, since a failure here could print a
        // very long condition.
        ASSERT_EQ(e.status, 0) << e.err.substr(0, 300);
        const std::unique_ptr<tpen_fichier> f = lit_chart(gt);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->table_transitions.at(0).receptivite, c.second);
        // The chart written must also pass Check, and not only read back.
        EXPECT_EQ(run_tool({"check", gt}).status, 0);
    }
}

// A receptivity Check accepts, however deep, is exported, and the export
// leaves nothing but its file in the folder.
TEST(PlcopenHostile, DeeplyNestedReceptivityExports) {
    // A folder of its own, so that listing it shows only what this export leaves behind.
    const kvq_test::scratch_folder dossier("deep-export");
    const std::string gt = dossier / "deep.gt", xml = dossier / "deep.xml";
    const std::string receptivite = std::string(10000, '!') + "a";
    // The chart is written by hand: one input, two steps and one transition whose receptivity is
    // 10000 '!' in front of a.
    write_file(gt, "Name: deep\n\nInput:\n\"a\": bool\nEndInput:\n\nOutput:\nEndOutput:\n\nStep:\nIS: 1 3 2 \n"
                   "NS: 2 3 6 \nEndStep:\n\nTransition:\n1 3 4 FR: (0) TO: (1) : \"" + receptivite +
                   "\"\nEndTransition:\n\nLink:\nEndLinkTable:\n\nAssertion:\nEndAssertion:\n");
    const run_result e = run_tool({"plcopen", gt, xml});
    ASSERT_EQ(e.status, 0) << e.err.substr(0, 300);
    // ls -A also lists hidden files, so a temporary file left next to the output would make this
    // fail.
    EXPECT_EQ(run_program({"ls", "-A", dossier.path()}).out, "deep.gt\ndeep.xml\n");
    // Importing the export back must give the same receptivity, character for character.
    const resultat_import r = importe_plcopen(xml);
    ASSERT_TRUE(r.chart) << r.erreur;
    EXPECT_EQ(r.chart->table_transitions.at(0).receptivite, receptivite);
}

// Numbers taken from names, however large, leave room for the numbers the
// import gives: every number fits the chart file, which reads back.
TEST(PlcopenHostile, NumbersGivenStayInRange) {
    const auto condition = [](const char* nom, const char* st) {
        return std::string("<condition><inline name=\"") + nom + "\"><ST><xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">" + st +
               "</xhtml:p></ST></inline></condition>";
    };
    // S2147483647 and T2147483647 take the largest 32-bit int as their numbers, so 'Init' and the
    // transition named x must be given numbers below them, not past them.
    const std::string corps =
        "<step localId=\"1\" name=\"S2147483647\" initialStep=\"true\"><position x=\"0\" y=\"0\"/>"
        "<connectionPointIn><connection refLocalId=\"4\"/></connectionPointIn></step>"
        "<transition localId=\"2\"><position x=\"0\" y=\"80\"/><connectionPointIn><connection refLocalId=\"1\"/>"
        "</connectionPointIn>" + condition("T2147483647", "a") + "</transition>"
        "<step localId=\"3\" name=\"Init\"><position x=\"0\" y=\"160\"/>"
        "<connectionPointIn><connection refLocalId=\"2\"/></connectionPointIn></step>"
        "<transition localId=\"4\"><position x=\"0\" y=\"240\"/><connectionPointIn><connection refLocalId=\"3\"/>"
        "</connectionPointIn>" + condition("x", "b") + "</transition>";
    const std::string xml = fichier("numbers.xml"), gt = fichier("numbers.gt");
    write_file(xml, sfc_plcopen(corps));
    const run_result e = run_tool({"plcopen-import", xml, gt});
    ASSERT_EQ(e.status, 0) << e.err;
    // Both unnumbered elements start from 1, so step 'Init' and the transition named x each get 1.
    EXPECT_NE(e.err.find("step 'Init' is numbered 1\n"), std::string::npos) << e.err;
    const std::unique_ptr<tpen_fichier> f = lit_chart(gt);
    ASSERT_TRUE(f) << slurp(gt);
    EXPECT_EQ(f->table_etapes.at(0).nom_etape, "2147483647");
    EXPECT_EQ(f->table_etapes.at(1).nom_etape, "1");
    EXPECT_EQ(f->table_transitions.at(0).num_grafcet, 2147483647);
    EXPECT_EQ(f->table_transitions.at(1).num_grafcet, 1);
    // Check must accept the chart with both numbers at the int limit.
    EXPECT_EQ(run_tool({"check", gt}).status, 0);
}

namespace {

// Step A, then n transitions from A, each into one selection convergence;
// the convergence feeds `consommateurs` steps. One step after the
// convergence is a wide but ordinary choice; many multiply the pairs.
std::string eventail(int n, int consommateurs) {
    // Step A has localId 1, the convergence has 9, and the transitions take 10 to 9+n, so the
    // consumer steps, which follow from 10+n, never reuse an id.
    std::string corps = "<step localId=\"1\" name=\"A\" initialStep=\"true\"><position x=\"0\" y=\"0\"/></step>";
    std::string entrees;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(10 + i);
        corps += "<transition localId=\"" + id + "\"><position x=\"" + std::to_string(50 * i) +
                 "\" y=\"80\"/><connectionPointIn><connection refLocalId=\"1\"/></connectionPointIn>"
                 "<condition><inline name=\"c\"><ST><xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">a</xhtml:p>"
                 "</ST></inline></condition></transition>";
        entrees += "<connection refLocalId=\"" + id + "\"/>";
    }
    corps += "<selectionConvergence localId=\"9\"><position x=\"0\" y=\"150\"/><connectionPointIn>" + entrees +
             "</connectionPointIn></selectionConvergence>";
    for (int i = 0; i < consommateurs; ++i)
        corps += "<step localId=\"" + std::to_string(10 + n + i) + "\" name=\"B" + std::to_string(i) + "\"><position x=\"" +
                 std::to_string(50 * i) + "\" y=\"200\"/><connectionPointIn><connection refLocalId=\"9\"/></connectionPointIn></step>";
    return sfc_plcopen(corps);
}

}  // namespace

// A body whose branch nodes would join each of many steps to each of many
// transitions is refused, naming the limit, before that work is done; a wide
// choice of the usual kind imports.
TEST(PlcopenHostile, BranchesThatMultiplyAreRefused) {
    const std::string xml = fichier("fan.xml"), gt = fichier("fan.gt");
    // 500 transitions into a convergence that feeds 500 steps gives 250000 step–transition pairs.
    // The body counts 2502: 1002 elements plus 1500 connections, which the message reports along
    // with its limit of 20008.
    write_file(xml, eventail(500, 500));
    // The output is removed first, so its absence shows that the refusal wrote nothing.
    unlink(gt.c_str());
    const run_result e = run_tool({"plcopen-import", xml, gt});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "kvq-tool plcopen-import: '" + xml +
                             "': the branch nodes of the SFC body join its steps and transitions in more than 20008 "
                             "ways (the limit for a body of 2502 elements and connections); kvq imports no chart whose "
                             "branches multiply that far\n");
    EXPECT_NE(access(gt.c_str(), F_OK), 0);

    // 3000 transitions into one step gives only 3000 pairs, a wide choice that must import.
    write_file(xml, eventail(3000, 1));
    EXPECT_EQ(run_tool({"plcopen-import", xml, gt}).status, 0);
    const std::unique_ptr<tpen_fichier> f = lit_chart(gt);
    ASSERT_TRUE(f);
    // Entry 1 is the single step B0, and it must keep every one of the 3000 transitions upstream
    // of it.
    EXPECT_EQ(f->table_etapes.at(1).transitions_amont.size(), 3000u);
}
