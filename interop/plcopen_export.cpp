// The PLCopen project around the chart: file header, the POU's interface
// with the chart's signals, and the SFC body.
#include "interop/plcopen_export.h"

#include <ctime>
#include <exception>
#include <string>

#include "interop/notes_echange.h"
#include "interop/plcopen_noms.h"
#include "interop/plcopen_sfc_export.h"
#include "interop/xml_texte.h"
#include "kvq_version.h"
#include "support/safe_write.h"

namespace {

std::string maintenant() {
    // The creation time in UTC as ISO 8601 with a trailing Z, e.g. 2000-01-01T00:00:00Z, which is
    // 20 characters and fits the 32-byte buffer with its terminator.
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return texte;
}

// The POU's name: the chart's module name, or "chart" for a chart without one
// (kvq's data keeps the name exactly).
std::string nom_pou(const tpen_fichier& chart) {
    return chart.nom_module.empty() ? "chart" : chart.nom_module;
}

void ecrit_variables(std::ostream& out, const char* balise,
                     const std::vector<gt_declaration_variables>& table) {
    // An empty table writes no list element at all.
    if (table.empty()) return;
    out << "<" << balise << ">\r\n";
    for (const gt_declaration_variables& v : table) {
        out << "<variable name=\"" << xml_attribut(v.nom_var) << "\"><type><BOOL/></type>";
        // Every variable is declared BOOL for other tools; a kvq type other than "bool" is also
        // kept in kvq's data so that kvq reads the true type back.
        if (v.type_var != "bool")
            out << donnee_kvq(plcopen::donnee_signal,
                              "<kvq:signal type=\"" + xml_attribut(v.type_var) + "\"/>");
        out << "</variable>\r\n";
    }
    out << "</" << balise << ">\r\n";
}

}  // namespace

void ecrit_plcopen(std::ostream& out, const tpen_fichier& chart, std::vector<std::string>& notes) {
    // The number of notes held before this call; it is passed to notes_sur_une_ligne as the point
    // where this call's notes begin.
    const std::size_t deja = notes.size();
    // Escaped once and used for both the content header and the POU.
    const std::string nom = xml_attribut(nom_pou(chart));
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        << "<project xmlns=\"" << plcopen::espace_tc6 << "\" xmlns:xhtml=\"" << plcopen::espace_xhtml
        << "\" xmlns:kvq=\"" << plcopen::espace_kvq << "\">\r\n"
        << "<fileHeader companyName=\"kvq\" productName=\"kvq\" productVersion=\"" << KVQ_VERSION
        << "\" creationDateTime=\"" << maintenant() << "\"/>\r\n"
        << "<contentHeader name=\"" << nom << "\"><coordinateInfo>"
        << "<fbd><scaling x=\"1\" y=\"1\"/></fbd><ld><scaling x=\"1\" y=\"1\"/></ld>"
        << "<sfc><scaling x=\"1\" y=\"1\"/></sfc></coordinateInfo></contentHeader>\r\n"
        << "<types><dataTypes/><pous>\r\n"
        << "<pou name=\"" << nom << "\" pouType=\"program\">\r\n<interface>\r\n";
    ecrit_variables(out, "inputVars", chart.table_inputs);
    ecrit_variables(out, "outputVars", chart.table_outputs);
    out << "</interface>\r\n<body>\r\n";
    // The SFC body writer may add notes of its own.
    ecrit_corps_sfc(out, chart, notes);
    // kvq's chart data holds the module name exactly, empty included, while the POU itself is
    // named "chart" in that case.
    out << "</body>\r\n"
        << donnee_kvq(plcopen::donnee_chart,
                      "<kvq:chart module=\"" + xml_attribut(chart.nom_module) + "\"/>")
        << "\r\n</pou>\r\n</pous></types>\r\n<instances><configurations/></instances>\r\n</project>\r\n";
    notes_sur_une_ligne(notes, deja);
}

bool exporte_plcopen(const tpen_fichier& chart, const std::string& fichier,
                     std::vector<std::string>& notes) {
    // Whatever stops the writing (memory running out included) gives up
    // through the replacement, which then removes its temporary file.
    return replace_file_with(fichier, [&](std::ostream& out) {
        // Any exception thrown while writing makes the lambda return false.
        try {
            ecrit_plcopen(out, chart, notes);
        } catch (const std::exception&) {
            return false;
        }
        // A stream that failed during writing also returns false, so a short or broken write is
        // not kept.
        return static_cast<bool>(out);
    });
}
