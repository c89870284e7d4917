// File commands that exchange charts with other programs: SVG export,
// PLCopen XML export and import. Their menu entries come after Quit, so the
// specified entries keep their indices.
#include <iostream>
#include <string>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "interop/chart_svg.h"
#include "interop/plcopen_export.h"
#include "interop/plcopen_import.h"
#include "support/Stringpp.h"

namespace {

// The notes of an exchange in one message box: a heading and at most 20
// lines, then how many more there are (all of them also go to stderr).
std::string liste_notes(const std::string& entete, const std::vector<std::string>& notes) {
    const std::size_t montrees = 20;
    std::string texte = entete;
    for (std::size_t i = 0; i < notes.size() && i < montrees; ++i) texte += "\n- " + notes[i];
    if (notes.size() > montrees) texte += "\n... and " + std::to_string(notes.size() - montrees) + " more";
    return texte;
}

void vers_stderr(const std::string& quoi, const std::vector<std::string>& notes) {
    for (const std::string& n : notes) std::cerr << "kvq: " << quoi << ": " << n << "\n";
}

// The file name proposed for an export: the project's name, "chart" for a
// chart without one.
std::string nom_par_defaut(const std::string& module, const std::string& extension) {
    return (module.empty() ? std::string("chart") : module) + extension;
}

}  // namespace

void OFD_editeur::commande_export_svg() {
    bool cancelled = false;
    const std::string propose = proposition(nom_par_defaut(editeur->mon_nom_module(), ".svg"));
    const std::string path = fl_show_Sfile_chooser("export svg file", "*.svg", propose, cancelled);
    if (cancelled || !remplacement_accepte(path)) return;
    if (!exporte_svg(*editeur, path)) ecriture_manquee(path, "The chart is not exported.");
}

void OFD_editeur::commande_export_plcopen() {
    bool cancelled = false;
    const std::string propose = proposition(nom_par_defaut(editeur->mon_nom_module(), ".xml"));
    const std::string path = fl_show_Sfile_chooser("export PLCopen XML file", "*.xml", propose, cancelled);
    if (cancelled || !remplacement_accepte(path)) return;
    std::vector<std::string> notes;
    if (!exporte_plcopen(*editeur, path, notes)) {
        ecriture_manquee(path, "The chart is not exported.");
        return;
    }
    vers_stderr("PLCopen export", notes);
    if (!notes.empty())
        fl_show_Smessages(liste_notes("Exported to \"" + path + "\". Other tools will not see all of it:", notes));
}

// Like Load, the import replaces the open chart, and only once the new one
// is there: the file is imported, written as a chart file where the user
// says, and that file is loaded. Like Load, it first asks what to do with
// unsaved changes (its row in the table says so).
void OFD_editeur::commande_import_plcopen() {
    bool cancelled = false;
    const std::string xml = fl_show_Sfile_chooser("PLCopen XML file selection", "*.xml", "", cancelled);
    if (cancelled) return;
    const resultat_import r = importe_plcopen(xml);
    vers_stderr("PLCopen import", r.notes);
    if (!r.chart) {
        fl_show_Salert("Cannot import \"" + xml + "\": " + r.erreur);
        return;
    }
    const std::string choisi =
        fl_show_Sfile_chooser("save gt file", "*.gt", supress_filename_extension(xml) + ".gt", cancelled);
    if (cancelled) return;
    const std::string gt = gt_target(choisi);
    if (!remplacement_accepte(gt)) return;
    if (!r.chart->put_gt(gt, r.chart->mon_nom_module(), r.chart->ens_ident_etapes(), r.chart->ens_ident_transitions())) {
        ecriture_manquee(gt, "The chart is not imported.");
        return;
    }
    if (charger(gt) && !r.notes.empty())
        fl_show_Smessages(liste_notes("Imported \"" + xml + "\" into \"" + gt + "\":", r.notes));
}
