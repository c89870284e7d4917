// The Run window: plays the editor's chart by hand. Bool inputs are check
// buttons, event inputs and the tick are buttons that stay down while their
// event waits for the next round 0; every output's value, the events emitted
// during the instant and where the instant stands are shown; Round, Instant
// and Reset drive the play. The editor's sheet shows the situation.
//
// Like the other windows of the program its widgets have no callbacks: the
// main window's loop hands them to commande().
#ifndef KVQ_EDITOR_OFD_RUN_FORM_H
#define KVQ_EDITOR_OFD_RUN_FORM_H

#include <memory>
#include <string>
#include <vector>

#include "sim/seance_jeu.h"

class Fl_Box;
class Fl_Button;
class Fl_Output;
class Fl_Widget;
class Fl_Window;
class visugrafcet;

class OFD_run_form {
public:
    // Builds and shows the window beside `parent`, and puts the editor in
    // Run. The editor must outlive the window, and its chart stay unchanged.
    OFD_run_form(Fl_Window* parent, std::unique_ptr<seance_jeu> seance, visugrafcet& editeur);
    // Closes the window; the editor leaves Run.
    ~OFD_run_form();
    OFD_run_form(const OFD_run_form&) = delete;
    OFD_run_form& operator=(const OFD_run_form&) = delete;

    // Whether `w` is this window or one of its widgets.
    bool possede(const Fl_Widget* w) const;
    // Carries out the command of one of its widgets.
    void commande(Fl_Widget* w);

    Fl_Window* fenetre = nullptr;
    Fl_Box* etat = nullptr;           // where the instant stands
    std::vector<Fl_Button*> entrees;  // one per input, in table order
    Fl_Button* tick = nullptr;
    std::vector<Fl_Box*> sorties;        // one per output, in table order
    Fl_Output* evenements = nullptr;     // events emitted during the instant
    Fl_Button* tour = nullptr;           // "Round"
    Fl_Button* instant = nullptr;        // "Instant"
    Fl_Button* reinitialiser = nullptr;  // "Reset"

private:
    // Shows the session's state in the widgets and on the sheet.
    void montrer();

    std::unique_ptr<seance_jeu> seance_;
    visugrafcet& editeur_;
};

// What the Run window says of the instant: "Instant N, round K next",
// "Instant N: stable after K rounds" or "Instant N: unstable after K rounds".
std::string etat_instant(const seance_jeu& seance);

#endif
