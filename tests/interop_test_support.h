// What the interchange tests share beyond tests/test_support.h: a scratch
// folder for the test process, the schema the tests need, and a chart
// written out as text so that two charts compare with a readable difference.
#ifndef KVQ_TESTS_INTEROP_TEST_SUPPORT_H
#define KVQ_TESTS_INTEROP_TEST_SUPPORT_H

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <tuple>

#include "gtfile/gt_reader.h"
#include "model/gt_norm.h"
#include "tests/test_support.h"

namespace interop_test {

using kvq_test::program_present;
using kvq_test::run_program;
using kvq_test::run_result;
using kvq_test::run_tool;
using kvq_test::slurp;
using kvq_test::write_file;

// A file in the test process's own scratch folder.
inline std::string fichier(const std::string& nom) {
    static const kvq_test::scratch_folder dossier("interop");
    return dossier / nom;
}

inline bool schema_present() { return std::ifstream(KVQ_PLCOPEN_XSD).good(); }

// A PLCopen project holding the POUs given, in the namespace given.
inline std::string projet_plcopen(const std::string& pous, const char* espace = "http://www.plcopen.org/xml/tc6_0201") {
    return std::string("<?xml version=\"1.0\"?>\n<project xmlns=\"") + espace +
           "\"><fileHeader companyName=\"x\" productName=\"x\" productVersion=\"1\" "
           "creationDateTime=\"2024-01-01T00:00:00\"/><contentHeader name=\"x\"><coordinateInfo>"
           "<fbd><scaling x=\"1\" y=\"1\"/></fbd><ld><scaling x=\"1\" y=\"1\"/></ld><sfc><scaling x=\"1\" "
           "y=\"1\"/></sfc></coordinateInfo></contentHeader><types><dataTypes/><pous>" +
           pous + "</pous></types><instances><configurations/></instances></project>\n";
}

// A project whose one program POU has the SFC body given.
inline std::string sfc_plcopen(const std::string& corps) {
    return projet_plcopen("<pou name=\"p\" pouType=\"program\"><body><SFC>" + corps + "</SFC></body></pou>");
}

// Reads a chart file, dropping the reader's trace.
inline std::unique_ptr<tpen_fichier> lit_chart(const std::string& chemin) {
    struct rien : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
    } vide;
    std::ostream trace(&vide);
    bool ouvert = false;
    return read_gt_file(chemin, trace, 0, ouvert);
}

// Everything the exchange must keep, one line per record; links by their
// kind, transition and steps (their polylines may be re-routed).
inline std::string resume(const tpen_fichier& f, bool avec_liens = true) {
    std::ostringstream o;
    o << "module " << f.nom_module << "\n";
    for (int i = 0; i < f.nb_inputs; ++i) o << "input " << f.table_inputs[i].type_var << " " << f.table_inputs[i].nom_var << "\n";
    for (int i = 0; i < f.nb_outputs; ++i) o << "output " << f.table_outputs[i].type_var << " " << f.table_outputs[i].nom_var << "\n";
    for (int i = 0; i < f.nb_etapes; ++i) {
        const tpen_etape& e = f.table_etapes[i];
        o << "step " << i << ": " << e.nom_etape << " type " << e.type_etape << " at " << e.x << "," << e.y << " from";
        for (int t : e.transitions_amont) o << " " << t;
        o << " to";
        for (int t : e.transitions_aval) o << " " << t;
        o << "\n";
        for (const tpen_action& a : e.actions)
            o << "  action " << a.qualificatif << " output " << a.ident_output << " if " << a.condition << "\n";
    }
    for (int i = 0; i < f.nb_transitions; ++i) {
        const tpen_transition& t = f.table_transitions[i];
        o << "transition " << i << ": " << t.num_grafcet << " at " << t.x << "," << t.y << " from";
        for (int s : t.etapes_amont) o << " " << s;
        o << " to";
        for (int s : t.etapes_aval) o << " " << s;
        o << " [" << t.receptivite << "]\n";
    }
    std::multiset<std::tuple<int, int, std::set<int>>> liens;
    for (int i = 0; avec_liens && i < f.nb_liens; ++i) {
        const lien_graphique& l = f.table_liens[i];
        liens.insert({l.convergence, l.convergence ? l.trans_aval() : l.trans_amont(),
                      l.convergence ? l.etapes_amont() : l.etapes_aval()});
    }
    for (const auto& l : liens) {
        o << (std::get<0>(l) ? "conv" : "div") << " of " << std::get<1>(l) << ":";
        for (int s : std::get<2>(l)) o << " " << s;
        o << "\n";
    }
    for (int i = 0; i < f.nb_assertions; ++i) o << "assertion [" << f.table_assertions[i] << "]\n";
    return o.str();
}

}  // namespace interop_test

#endif
