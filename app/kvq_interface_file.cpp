// File commands: New, Name, Load, Save and the PDF exports, and the question
// asked before unsaved changes would be lost.
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Window.H>

#include "app/kvq_interface.h"
#include "editor/visugrafcet.h"
#include "gtfile/gt_file_name.h"
#include "gtfile/gt_text_rules.h"
#include "support/Stringpp.h"
#include "gui/formspp.h"

namespace {

// The module name the editor's save writes for a given name.
std::string gt_written_module(const std::string& module) { return gt_module_of_name(module); }

// The message that Name and Save both show when a name fails gt_module_name_writable.
std::string unwritable_name_text(const std::string& name) {
    return "The project name \"" + name +
           "\" cannot be read back from a chart file: use letters, digits and '_' "
           "(not digits alone, not a keyword).";
}

const char* const texte_modifications =
    "The chart has changes that are not saved.\nSave them before going on?";

}  // namespace

std::string gt_target(const std::string& path) { return gt_file_path(path); }

// Returns true when nothing would be lost (no editor, or no changes), when Save succeeds, or on
// Discard. Cancel, or any other answer from the dialog, returns false and the caller should stop.
bool OFD_editeur::confirme_abandon() {
    if (!editeur || !editeur->modifie()) return true;
    switch (fl_show_Schoice(texte_modifications, "Cancel", "Save", "Discard")) {
    case 1: return commande_save();
    case 2: return true;
    default: return false;
    }
}

void OFD_editeur::commande_new() {
    // The old editor is destroyed before the new one is made, and associer_fichier("") forgets the
    // chart's file but keeps its folder for later proposals.
    detruire_editeur();
    editeur = new visugrafcet();
    add_visugrafcet(editeur, echelle_courante());
    associer_fichier("");
}

void OFD_editeur::commande_name() {
    // An empty answer leaves the name unchanged.
    const std::string answer = fl_show_Sinput("New project name", editeur->mon_nom_module());
    if (answer.empty()) return;
    if (answer.find(' ') != std::string::npos) {
        fl_show_Salert("Space char forbidden in project name!");
        return;
    }
    // This is the same check Save makes, so a name that Save would refuse is rejected here
    // already.
    if (!gt_module_name_writable(answer)) {
        fl_show_Salert(unwritable_name_text(answer));
        return;
    }
    editeur->change_nom_module(answer);
}

void OFD_editeur::commande_load() {
    bool cancelled = false;
    // The cancelled flag tells Cancel apart from a chosen path. charger reports its own failures,
    // so its result is not needed here.
    const std::string path = fl_show_Sfile_chooser("gt file selection", "*.gt", "", cancelled);
    if (cancelled) return;
    charger(path);
}

bool OFD_editeur::charger(const std::string& path) {
    // Read first: the chart that is open stays when the file cannot be read.
    std::string trace;
    visugrafcet* e = parse_visugrafcet(path, &trace);
    if (!e) {
        fl_show_Salert("FILE NOT FOUND OR READ ERROR!");
        return false;
    }
    // A non-empty trace is shown as the reason the ".log" file beside the chart (for example
    // "motor.gt.log") could not be written. The chart still loads.
    if (!trace.empty()) ecriture_manquee(path + ".log", "The chart is loaded without its trace.", trace);
    detruire_editeur();
    editeur = e;
    add_visugrafcet(editeur, echelle_courante());
    associer_fichier(path);
    return true;
}

// The steps run in this order: name checks, text checks, the file choice, the module check, the
// replace question, the write, and finally remembering the file. Any refusal returns false, so
// confirme_abandon stops as well.
bool OFD_editeur::commande_save() {
    const std::string nom = editeur->mon_nom_module();
    if (nom.empty()) {
        fl_show_Salert("Name the project first!");
        return false;
    }
    if (nom.find(' ') != std::string::npos) {
        fl_show_Salert("Space char forbidden in project name!");
        return false;
    }
    // Never write a file that could not be read back; say where the text is.
    const gt_unwritable_text refus = gt_first_unwritable_text(*editeur);
    if (refus.found()) {
        fl_show_Salert("Cannot save: " + refus.lieu + " is \"" + refus.texte +
                       "\", which a chart file cannot hold (" + refus.defaut +
                       ").\nCorrect it, then save again.");
        return false;
    }
    // The file the chart came from or went to last, else its name.
    const std::string propose = fichier_graphe.empty() ? proposition(nom + ".gt") : fichier_graphe;
    bool cancelled = false;
    const std::string path = fl_show_Sfile_chooser("save gt file", "*.gt", propose, cancelled);
    if (cancelled) return false;
    // The module that is written comes from the chosen file name, with its extension and folder
    // removed, not from the project name, so it is checked again below.
    const std::string module = extract_filename_name(supress_filename_extension(path));
    const std::string ecrit = gt_written_module(module);
    if (!gt_module_name_writable(ecrit)) {
        fl_show_Salert("Cannot save under this file name. " + unwritable_name_text(ecrit));
        return false;
    }
    // Saving back to the chart's own file asks no replace question. Any other existing file does.
    if (!fichier_du_graphe(gt_target(path)) && !remplacement_accepte(gt_target(path))) return false;
    if (!editeur->sauve(path, module)) {
        ecriture_manquee(gt_target(path), "The chart is not saved.");
        return false;
    }
    // The written target is remembered, so the next Save proposes it and skips the question.
    associer_fichier(gt_target(path));
    return true;
}

void OFD_editeur::commande_export(int format) {
    const std::string nom = editeur->mon_nom_module();
    if (nom.empty()) {
        fl_show_Salert("Name the project first!");
        return;
    }
    bool cancelled = false;
    const std::string path =
        fl_show_Sfile_chooser("export pdf file", "*.pdf", proposition(nom + "_export.pdf"), cancelled);
    if (cancelled) return;
    const std::string base = supress_filename_extension(path);
    // cible is the name that is checked for replacement and reported on failure. For example,
    // "a_export.pdf" gives base "a_export" and cible "a_export.pdf".
    const std::string cible = supress_filename_extension(base) + ".pdf";
    if (!remplacement_accepte(cible)) return;
    if (!editeur->put_pdf(base, format))
        ecriture_manquee(cible, "The chart is not exported.");
}
