// The Run window: plays the editor's chart by hand. Bool inputs are check
// buttons, event inputs and the tick are buttons that stay down while their
// event waits for the next round 0; every output's value, the events emitted
// during the instant and where the instant stands are shown; Round, Instant
// and Reset drive the play. The editor's sheet shows the situation, with the
// time left beside each transition whose temporisations are counting.
//
// The clock: its time is shown; Wait moves it on by the duration typed
// beside it (Enter in the field does the same), playing the timer instants
// on the way; Real time makes it follow the wall clock, at its pace or ten
// times faster (x10).
//
// Replaying a scenario (Verify's Replay), the window has one more part at
// its foot: what is replayed, where the replay stands, and Next, which
// plays the scenario's next line; the broken property is named once its
// last line is played. Reset begins the replay again; any other control
// drives the play by hand and leaves the replay.
//
// Like the other windows of the program its widgets have no callbacks: the
// main window's loop hands them to commande().
#ifndef KVQ_EDITOR_OFD_RUN_FORM_H
#define KVQ_EDITOR_OFD_RUN_FORM_H

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "sim/seance_jeu.h"
#include "verify/rejeu_violation.h"

class Fl_Box;
class Fl_Button;
class Fl_Input;
class Fl_Output;
class Fl_Widget;
class Fl_Window;
class visugrafcet;

class OFD_run_form {
public:
    // Builds and shows the window beside `parent`, and puts the editor in
    // Run. The editor must outlive the window, and its chart stay unchanged.
    // With `rejeu`, the scenario's start-up is played and Next plays its lines.
    OFD_run_form(Fl_Window* parent, std::unique_ptr<seance_jeu> seance, visugrafcet& editeur,
                 std::unique_ptr<rejeu_violation> rejeu = nullptr);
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
    Fl_Box* horloge = nullptr;           // "Time: ..."
    Fl_Input* duree = nullptr;           // the duration Wait waits
    Fl_Button* attendre = nullptr;       // "Wait"
    Fl_Button* temps_reel = nullptr;     // "Real time", on or off
    Fl_Button* fois_dix = nullptr;       // "x10": real time ten times faster
    // While replaying only: what is replayed, where it stands, and "Next".
    Fl_Box* titre_rejeu = nullptr;
    Fl_Box* etat_rejeu = nullptr;
    Fl_Button* rejeu_suivant = nullptr;

    // The clock follows the wall clock up to `maintenant` (Real time on):
    // the time elapsed since the last call, times 1 or 10, is waited.
    void suivre_temps_reel(std::chrono::steady_clock::time_point maintenant);
    // The wall time the clock has followed up to.
    std::chrono::steady_clock::time_point temps_reel_suivi() const { return suivi_; }
    bool en_temps_reel() const { return tic_prevu_; }
    const seance_jeu& seance() const { return *seance_; }
    const rejeu_violation* rejeu() const { return rejeu_.get(); }

private:
    // Shows the session's state in the widgets and on the sheet.
    void montrer();
    // Waits the duration typed in the field; a text that is not a duration
    // is refused with a message, and the clock stays.
    void attendre_duree();
    void lancer_temps_reel();
    void arreter_temps_reel();
    static void tic(void* form);

    std::unique_ptr<seance_jeu> seance_;
    visugrafcet& editeur_;
    std::unique_ptr<rejeu_violation> rejeu_;
    // Real time: the wall time the clock has followed up to, and the part of
    // a millisecond (in wall nanoseconds times the pace) not yet waited.
    std::chrono::steady_clock::time_point suivi_;
    long long reste_ns_ = 0;
    bool tic_prevu_ = false;
};

// What the Run window says of the instant: "Instant N, round K next",
// "Instant N: stable after K rounds" or "Instant N: unstable after K rounds".
std::string etat_instant(const seance_jeu& seance);

#endif
