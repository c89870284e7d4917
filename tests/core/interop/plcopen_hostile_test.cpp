// Malformed and hostile PLCopen files: each gives one clear error and exit
// status 1 (or, when well formed, imports with notes), never a crash, a hang
// or a file written.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "interop/plcopen_import.h"
#include "interop/plcopen_lecture.h"
#include "tests/interop_test_support.h"

using namespace interop_test;

namespace {

const std::string entete = "<?xml version=\"1.0\"?>\n";

std::string projet(const std::string& pous, const char* espace = "http://www.plcopen.org/xml/tc6_0201") {
    return entete + "<project xmlns=\"" + espace +
           "\"><fileHeader companyName=\"x\" productName=\"x\" productVersion=\"1\" "
           "creationDateTime=\"2024-01-01T00:00:00\"/><contentHeader name=\"x\"><coordinateInfo>"
           "<fbd><scaling x=\"1\" y=\"1\"/></fbd><ld><scaling x=\"1\" y=\"1\"/></ld><sfc><scaling x=\"1\" "
           "y=\"1\"/></sfc></coordinateInfo></contentHeader><types><dataTypes/><pous>" +
           pous + "</pous></types><instances><configurations/></instances></project>\n";
}

std::string sfc(const std::string& corps) {
    return projet("<pou name=\"p\" pouType=\"program\"><body><SFC>" + corps + "</SFC></body></pou>");
}

std::string profond(int n) {
    std::string s = entete + "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\">";
    for (int i = 0; i < n; ++i) s += "<a>";
    for (int i = 0; i < n; ++i) s += "</a>";
    return s + "</project>";
}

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

struct cas_hostile {
    const char* nom;
    std::string contenu;
    const char* erreur;  // the whole error, or its beginning when it ends in "..."
};

const std::string doctype_refuse =
    "the file declares a document type (<!DOCTYPE ...>); PLCopen files have none, and kvq reads no "
    "document type, entity or outside file";

const cas_hostile cas[] = {
    {"empty", "", "not well-formed XML (line 1: Document is empty)"},
    {"truncated", projet("").substr(0, 200), "not well-formed XML (line 2: ..."},
    {"binary", std::string("\x00\x01\x02\xff\xfe", 5), "not well-formed XML (..."},
    {"undeclared entity", sfc("<comment>&nothing;</comment>"), "not well-formed XML (line 2: Entity 'nothing' not defined)"},
    {"billion laughs", rires, doctype_refuse.c_str()},
    {"outside file", entete + "<!DOCTYPE project [<!ENTITY f SYSTEM \"file:///etc/passwd\">]><project>&f;</project>",
     doctype_refuse.c_str()},
    {"deep nesting", profond(100000), "not well-formed XML (line 2: Excessive depth in document: 256..."},
    {"too many elements in one part", [] {
         std::string s = entete + "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\"><fileHeader>";
         for (int i = 0; i < 500001; ++i) s += "<a/>";
         return s + "</fileHeader></project>";
     }(),
     "one part of the file holds more than 500000 elements; kvq reads no PLCopen file that large"},
    {"not a project", entete + "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
     "the root element is 'svg', not a PLCopen 'project'"},
    {"older namespace", projet("", "http://www.plcopen.org/xml/tc6.xsd"),
     "the root element 'project' is in the namespace 'http://www.plcopen.org/xml/tc6.xsd'; kvq reads PLCopen TC6 XML "
     "2.01, whose namespace is 'http://www.plcopen.org/xml/tc6_0201'"},
    {"no namespace", entete + "<project/>",
     "the root element 'project' is in no namespace; kvq reads PLCopen TC6 XML 2.01, whose namespace is "
     "'http://www.plcopen.org/xml/tc6_0201'"},
    {"no POU", projet(""), "the project holds no POU, so no SFC body"},
    {"no SFC", projet("<pou name=\"main\" pouType=\"program\"><body><ST><xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">"
                      "a := b;</xhtml:p></ST></body></pou>"),
     "no POU of the project has an SFC body (POUs: 'main' (ST))"},
};

bool conforme(const std::string& erreur, const std::string& attendu) {
    const std::string points = "...";
    if (attendu.size() > 3 && attendu.compare(attendu.size() - 3, 3, points) == 0)
        return erreur.compare(0, attendu.size() - 3, attendu, 0, attendu.size() - 3) == 0;
    return erreur == attendu;
}

}  // namespace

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
        const std::string xml = fichier("hostile.xml"), gt = fichier("hostile.gt");
        write_file(xml, c.contenu);
        unlink(gt.c_str());
        const run_result e = run_tool({"plcopen-import", xml, gt});
        EXPECT_EQ(e.status, 1);
        const std::string debut = "kvq-tool plcopen-import: '" + xml + "': ";
        EXPECT_EQ(e.err.compare(0, debut.size(), debut), 0) << e.err;
        ASSERT_EQ(e.err.find('\n'), e.err.size() - 1) << "one line: " << e.err;
        EXPECT_TRUE(conforme(e.err.substr(debut.size(), e.err.size() - debut.size() - 1), c.erreur))
            << e.err;
        EXPECT_NE(access(gt.c_str(), F_OK), 0);
    }
}

// A file larger than kvq reads is refused before it is read: the test makes
// a sparse file of 1 GiB, which takes no room on disk.
TEST(PlcopenHostile, HugeFileRefusedUnread) {
    const std::string xml = fichier("huge.xml");
    const int fd = open(xml.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, entete.data(), entete.size()), static_cast<ssize_t>(entete.size()));
    ASSERT_EQ(ftruncate(fd, 1L << 30), 0);
    close(fd);
    const run_result e = run_tool({"plcopen-import", xml, fichier("huge.gt")});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "kvq-tool plcopen-import: '" + xml + "': '" + xml +
                             "' is too large (1073741824 bytes; kvq reads PLCopen files of up to " +
                             std::to_string(plcopen::taille_maximale) + " bytes)\n");
    unlink(xml.c_str());
}

TEST(PlcopenHostile, MissingFileAndFolder) {
    const run_result manque = run_tool({"plcopen-import", fichier("nothing.xml"), fichier("n.gt")});
    EXPECT_EQ(manque.status, 1);
    EXPECT_NE(manque.err.find("cannot open '" + fichier("nothing.xml") + "': No such file or directory"),
              std::string::npos)
        << manque.err;
    const run_result dossier_lu = run_tool({"plcopen-import", fichier("."), fichier("n.gt")});
    EXPECT_EQ(dossier_lu.status, 1);
    EXPECT_NE(dossier_lu.err.find("is not a regular file"), std::string::npos) << dossier_lu.err;
}

// Well-formed files whose SFC makes no sense import what can be imported,
// with a note for the rest.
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
    const resultat_import r = importe_plcopen_octets(sfc(corps));
    ASSERT_TRUE(r.chart) << r.erreur;
    const tpen_fichier& f = *r.chart;
    EXPECT_EQ(f.nb_etapes, 3);
    EXPECT_EQ(f.nb_transitions, 1);
    EXPECT_TRUE(f.table_transitions[0].etapes_amont.empty());
    std::set<std::pair<int, int>> cases;
    for (const tpen_etape& e : f.table_etapes) cases.insert({e.x, e.y});
    cases.insert({f.table_transitions[0].x, f.table_transitions[0].y});
    EXPECT_EQ(cases.size(), 4u);
    std::string toutes;
    for (const std::string& n : r.notes) toutes += n + "\n";
    for (const char* n : {
             "transition (localId 3): connection with refLocalId '99999999999999999999999' ignored",
             "transition (localId 3): connection from the unknown localId 77 ignored",
             "step 'C': localId 5 is already used; connections naming it reach the first element",
             "step 'B': the connection from step 'A' is ignored",
             "inVariable (localId 6) is not imported (kvq charts hold steps, transitions and actions)",
             "actionBlock (localId 7): connected to no step; its 1 action(s) are not imported",
         })
        EXPECT_NE(toutes.find(std::string(n) + "\n"), std::string::npos) << n << "\n" << toutes;
}

// kvq's own data may be forged: whatever it says, the chart written is one
// kvq's reader reads back, and every text changed is listed.
TEST(PlcopenHostile, ForgedKvqDataStillGivesAReadableChart) {
    const std::string donnee = "<addData><data name=\"urn:kvq:grafcet:%s\" handleUnknown=\"preserve\">%s</data></addData>";
    const auto data = [&](const std::string& nom, const std::string& contenu) {
        std::string s = donnee;
        s.replace(s.find("%s"), 2, nom);
        s.replace(s.find("%s"), 2, contenu);
        return s;
    };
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
    EXPECT_EQ(f->nom_module, "p");
    EXPECT_EQ(f->table_etapes.at(0).nom_etape, "1");
    EXPECT_EQ(f->table_transitions.at(0).receptivite, "a ?b? c");
    EXPECT_EQ(f->table_inputs.at(0).nom_var, "in_put");
    EXPECT_EQ(f->table_inputs.at(0).type_var, "bool");
    for (const char* n : {
             "kvq-tool plcopen-import: step 'S1' is numbered 1\n",
             "kvq-tool plcopen-import: input 'in_put': the type 'weird' is not one a chart file holds; written bool\n",
             "kvq-tool plcopen-import: input: 'in-put' holds characters a chart file cannot; written 'in_put'\n",
             "kvq-tool plcopen-import: transition T1, receptivity: 'a \"b\"\nc' holds characters a chart file cannot; written 'a ?b? c'\n",
         })
        EXPECT_NE(e.err.find(n), std::string::npos) << n << "\n" << e.err;
}
