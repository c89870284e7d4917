// Modal dialog that edits a table of signals (the chart's inputs or outputs).
#ifndef KVQ_EDITOR_OFD_IO_FORM_H
#define KVQ_EDITOR_OFD_IO_FORM_H

#include <string>
#include <vector>

#include "model/gt_norm.h"

class Fl_Window;
class Fl_Box;
class Fl_Button;
class Fl_Input;
class Fl_Browser;

class OFD_IO_form {
public:
    // Builds the dialog titled `titre` and fills it with the first `nb`
    // signals of `table`.
    OFD_IO_form(Fl_Window* parent, const std::string& titre, int nb,
                const std::vector<gt_declaration_variables>& table);
    ~OFD_IO_form();
    OFD_IO_form(const OFD_IO_form&) = delete;
    OFD_IO_form& operator=(const OFD_IO_form&) = delete;

    // 1 after "OK", 0 after "cancel" (or the window closed).
    int activation();
    // The signals of the browser, in order, after "OK"; empty after "cancel".
    std::vector<gt_declaration_variables> value() const { return signaux; }

    Fl_Window* form = nullptr;
    Fl_Window* parent = nullptr;
    Fl_Box* titre = nullptr;
    Fl_Button* evenement = nullptr;  // "Event" toggle
    Fl_Input* nom = nullptr;
    Fl_Button* ajouter = nullptr;    // "add signal"
    Fl_Button* supprimer = nullptr;  // "del signal"
    Fl_Button* ok = nullptr;
    Fl_Button* cancel = nullptr;
    Fl_Browser* liste = nullptr;

private:
    void add_signal();

    std::vector<gt_declaration_variables> signaux;
};

// The signal a browser line stands for: "event NAME" or "bool NAME".
gt_declaration_variables io_line_signal(const std::string& line);

#endif
