/*
 * Edits one step in a modal dialog: the constructor builds the widgets once, and activation()
 * fills them from the step and the output table, runs the Ok/Cancel loop with
 * saisie_inscriptible() as the gate for Ok, then writes the number, type and actions back into the
 * stored copy that value() returns. Rows map to actions by position, and each row's qualifier menu
 * asks, through ligne_evenement(), whether the name typed in its row is an event output. The
 * output table is held only by pointer from activation() on, so sortie_nommee() finds nothing
 * before the first activation().
 */
#include "editor/OFD_step_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <string>

#include "editor/OFD_form_loop.h"
#include "editor/choix_qualificatif.h"
#include "gtfile/gt_text_rules.h"
#include "gui/formspp.h"
#include "model/qualificatifs_sortie.h"

namespace {
// Parallel to type_codes: button i shows label i and stands for code i.
const char* const type_labels[9] = {"N", "I", "M", "Bm", "Em", "E", "Ei", "Se", "Sei"};
// Step type code of each button, in button order.
const int type_codes[9] = {code_etape::NS,  code_etape::IS,  code_etape::MS,
                          code_etape::BMS, code_etape::EMS, code_etape::ES,
                          code_etape::EIS, code_etape::SES, code_etape::SEIS};

// A bold caption that draws no box of its own.
Fl_Box* heading(int x, int y, int w, int h, const char* label) {
    Fl_Box* b = new Fl_Box(FL_NO_BOX, x, y, w, h, label);
    b->labelfont(FL_HELVETICA_BOLD);
    b->labeltype(FL_NORMAL_LABEL);
    b->align(FL_ALIGN_INSIDE);
    return b;
}
}  // namespace

OFD_step_form::OFD_step_form(Fl_Window* parent_window, const tpen_etape& step)
    : parent(parent_window), etape(step) {
    form = ofd_begin_form(590, 470);
    texte_actions = heading(80, 60, 80, 20, "Actions");
    texte_conditions = heading(380, 60, 100, 20, "Action Conditions");
    texte_type = heading(30, 25, 50, 20, "Type");
    numero = new Fl_Input(470, 20, 60, 30, "Number:");
    numero->labelfont(FL_HELVETICA_BOLD);

    // FLTK radio buttons turn off only their siblings in the same group, so this group keeps the
    // nine type buttons exclusive among themselves.
    Fl_Group* radio_group = new Fl_Group(80, 20, 270, 30);
    for (int i = 0; i < 9; ++i) {
        types[i] = new Fl_Button(80 + 30 * i, 20, 30, 30, type_labels[i]);
        types[i]->type(FL_RADIO_BUTTON);
    }
    radio_group->end();

    // Rows start at y 90 and are 20 high, so the last row (k 14) ends at 390, above the Ok and
    // Cancel buttons at 410.
    for (int k = 0; k < nb_lignes; ++k) {
        actions[k] = new Fl_Input(20, 90 + 20 * k, 260, 20);
        qualificatifs[k] = new choix_qualificatif(281, 90 + 20 * k, 28, 20);
        qualificatifs[k]->offerts = [this, k] {
            // Asked when the menu opens, so it follows the name typed at that moment; the current
            // code is passed so the qualifier shown stays on offer.
            return qualificatifs_offerts(ligne_evenement(k), qualificatifs[k]->code());
        };
        conditions[k] = new Fl_Input(310, 90 + 20 * k, 260, 20);
    }
    ok = new Fl_Button(40, 410, 50, 40, "Ok");
    cancel = new Fl_Button(110, 410, 80, 40, "Cancel");
    form->end();
}

OFD_step_form::~OFD_step_form() { delete form; }

bool OFD_step_form::saisie_inscriptible() {
    const std::string number = numero->value();
    std::string fault = gt_step_number_fault(number);
    // The number is checked before any row, so its fault is the one reported first.
    if (!fault.empty()) {
        fl_show_Salert(gt_unwritable_field_message("Number", number, fault));
        return false;
    }
    // Only the conditions of rows that name an action are kept.
    for (int row = 0; row < nb_lignes; ++row) {
        const std::string nom = actions[row]->value();
        if (!nom.empty() && sortie_nommee(nom) < 0) {
            fl_show_Salert("Actions, row " + std::to_string(row + 1) + ": \"" + nom +
                           "\" NOT FOUND in outputs table.\nCorrect it (or declare the output "
                           "first), or press Cancel.");
            return false;
        }
        const std::string condition = conditions[row]->value();
        fault = gt_quoted_text_fault(condition);
        // A row with no action name is not checked: its condition is dropped on Ok.
        if (actions[row]->size() > 0 && !fault.empty()) {
            fl_show_Salert(gt_unwritable_field_message(
                "Action Conditions, row " + std::to_string(row + 1), condition, fault));
            return false;
        }
    }
    return true;
}

int OFD_step_form::sortie_nommee(const std::string& nom) const {
    int found = -1;
    if (!outputs_) return found;
    // No early exit: with two outputs of the same name the later index wins.
    for (int i = 0; i < table_size(*outputs_); ++i)
        if ((*outputs_)[static_cast<std::size_t>(i)].nom() == nom) found = i;
    return found;
}

bool OFD_step_form::ligne_evenement(int k) const {
    const int o = sortie_nommee(actions[k]->value());
    // o >= 0 implies outputs_ is set, since sortie_nommee() gives -1 without a table.
    return o >= 0 && (*outputs_)[static_cast<std::size_t>(o)].typev() == "event";
}

int OFD_step_form::activation(int /*nb_inputs*/,
                              const std::vector<gt_declaration_variables>& /*inputs*/,
                              int /*nb_outputs*/,
                              const std::vector<gt_declaration_variables>& outputs) {
    const int n_out = table_size(outputs);
    outputs_ = &outputs;
    ofd_deactivate_parent(parent);

    fl_set_Sinput(numero, etape.nom_etape);
    // A type code that matches no button leaves all nine off, and then the step keeps its type on
    // Ok.
    for (int i = 0; i < 9; ++i) types[i]->value(etape.type_etape == type_codes[i] ? 1 : 0);
    int k = 0;
    for (const tpen_action& a : etape.actions) {
        // Only the first nb_lignes actions get a row; the rest are kept at Ok.
        if (k >= nb_lignes) break;
        // A file may name any output index: only a real entry gives a name.
        if (a.ident_output >= 0 && a.ident_output < n_out)
            fl_set_Sinput(actions[k], outputs[a.ident_output].nom());
        else
            fl_set_Sinput(actions[k], "");
        fl_set_Sinput(conditions[k], a.condition);
        // The qualifier goes with the output's name: a row showing no name
        // gives no action.
        const bool nommee = a.ident_output >= 0 && a.ident_output < n_out;
        qualificatifs[k]->montrer(nommee ? a.qualificatif : 0);
        ++k;
    }
    // Rows past the step's actions are blanked.
    for (; k < nb_lignes; ++k) {
        fl_set_Sinput(actions[k], "");
        fl_set_Sinput(conditions[k], "");
        qualificatifs[k]->montrer(0);
    }

    // A text that a chart file cannot carry keeps the dialog open.
    const int result =
        ofd_run_ok_cancel(form, "", ok, cancel, [this] { return saisie_inscriptible(); });
    // On Cancel the stored step is left exactly as it came in.
    if (result == 0) {
        ofd_activate_parent(parent);
        return 0;
    }

    for (int i = 0; i < 9; ++i)
        if (types[i]->value()) etape.type_etape = type_codes[i];

    etape.nom_etape = numero->value();

    const std::vector<tpen_action> avant = std::move(etape.actions);
    // A moved-from vector is valid but unspecified, so it is emptied before refilling.
    etape.actions.clear();
    for (int row = 0; row < nb_lignes; ++row) {
        const std::string name = actions[row]->value();
        if (name.empty()) continue;
        std::string condition = conditions[row]->value();
        // An empty condition becomes "1".
        if (condition.empty()) condition = "1";
        const int found = sortie_nommee(name);  // declared: Ok was refused otherwise
        // The earlier qualifier is offered back only when the action at this same row index had
        // this same output; a renamed row loses it.
        const bool meme_sortie =
            valid_index(row, avant.size()) && avant[static_cast<std::size_t>(row)].ident_output == found;
        const int qualificatif = qualificatif_retenu(
            qualificatifs[row]->code(), outputs[static_cast<std::size_t>(found)].typev() == "event",
            meme_sortie ? avant[static_cast<std::size_t>(row)].qualificatif : 0);
        etape.actions.emplace_back(found, qualificatif, condition);
    }
    // Example: a step with 17 actions shows 15 rows; the old actions 15 and 16 are appended after
    // whatever the rows give, even when emptied rows make that fewer than 15.
    if (avant.size() > static_cast<std::size_t>(nb_lignes))
        etape.actions.insert(etape.actions.end(), avant.begin() + nb_lignes, avant.end());
    ofd_activate_parent(parent);
    return 1;
}
