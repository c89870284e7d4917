// Modal dialog that edits a step's number, type and actions.
#ifndef KVQ_EDITOR_OFD_STEP_FORM_H
#define KVQ_EDITOR_OFD_STEP_FORM_H

#include <vector>

#include "model/gt_norm.h"

class Fl_Window;
class Fl_Box;
class Fl_Input;
class Fl_Button;
class choix_qualificatif;

class OFD_step_form {
public:
    static const int nb_lignes = 15;

    OFD_step_form(Fl_Window* parent, const tpen_etape& step);
    ~OFD_step_form();
    OFD_step_form(const OFD_step_form&) = delete;
    OFD_step_form& operator=(const OFD_step_form&) = delete;

    // 1 after "Ok", 0 after "Cancel" (or the window closed). "Ok" is taken
    // only when the number and the conditions of the rows naming an action
    // can be written in a chart file and every row's action names a declared
    // output; otherwise the dialog says which field is wrong and stays open.
    //
    // Row k shows the step's action k: its output's name, its qualifier and
    // its condition; the qualifier is a menu (N, S or R on a bool output, P
    // on an event output). On "Ok" each row that names an output gives an
    // action with the qualifier the row shows when it fits the output, or
    // when it is the one the action had on that same output; otherwise P on
    // an event output and N on a bool one. Actions beyond the rows, which the
    // dialog cannot show, stay as they are after the rows' actions.
    int activation(int nb_inputs, const std::vector<gt_declaration_variables>& inputs,
                   int nb_outputs, const std::vector<gt_declaration_variables>& outputs);
    tpen_etape value() const { return etape; }

    Fl_Window* form = nullptr;
    Fl_Window* parent = nullptr;
    Fl_Box* texte_actions = nullptr;
    Fl_Box* texte_conditions = nullptr;
    Fl_Box* texte_type = nullptr;
    Fl_Input* numero = nullptr;
    Fl_Button* types[9] = {};  // "N", "I", "M", "Bm", "Em", "E", "Ei", "Se", "Sei"
    Fl_Button* ok = nullptr;
    Fl_Button* cancel = nullptr;
    Fl_Input* actions[nb_lignes] = {};
    Fl_Input* conditions[nb_lignes] = {};
    choix_qualificatif* qualificatifs[nb_lignes] = {};  // each row's qualifier, between its two fields

private:
    tpen_etape etape;
    const std::vector<gt_declaration_variables>* outputs_ = nullptr;

    // True when every text to be kept can be written in a chart file and
    // every row's action names a declared output; otherwise names the first
    // field that is wrong, and gives false.
    bool saisie_inscriptible();
    // The declared output named `nom` (the last of that name), or -1.
    int sortie_nommee(const std::string& nom) const;
    // Whether row k names a declared event output.
    bool ligne_evenement(int k) const;
};

#endif
