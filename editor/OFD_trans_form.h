// Modal dialog that edits a transition's receptivity (event part and boolean part).
#ifndef KVQ_EDITOR_OFD_TRANS_FORM_H
#define KVQ_EDITOR_OFD_TRANS_FORM_H

#include <string>

#include "model/gt_norm.h"

class Fl_Window;
class Fl_Input;
class Fl_Button;
class visugrafcet;

class OFD_trans_form {
public:
    OFD_trans_form(Fl_Window* parent, const tpen_transition& transition);
    ~OFD_trans_form();
    OFD_trans_form(const OFD_trans_form&) = delete;
    OFD_trans_form& operator=(const OFD_trans_form&) = delete;

    // 1 after "Ok", 0 after "Cancel" (or the window closed). "Ok" is taken
    // only when both parts can be written in a chart file and, when `check`
    // is not 0, are valid expressions; otherwise the dialog says why and
    // stays open.
    int activation(visugrafcet& editeur, int check);
    // The same over any chart whose signals the expression checker knows.
    int activation(const tpen_fichier& chart, int check);
    tpen_transition value() const { return transition; }

    Fl_Window* form = nullptr;
    Fl_Window* parent = nullptr;
    Fl_Input* evenement = nullptr;
    Fl_Input* booleen = nullptr;
    Fl_Button* ok = nullptr;
    Fl_Button* cancel = nullptr;

private:
    tpen_transition transition;

    // The receptivity the inputs give, when it can be taken: sets
    // `receptivite` and returns true, or reports what is wrong and returns false.
    bool accepte(const tpen_fichier& chart, int check, std::string& receptivite);
};

#endif
