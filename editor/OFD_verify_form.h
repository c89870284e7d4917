// The Verify window: shows an exploration of the chart running on a thread
// of its own (the states found and explored so far) with a Cancel button
// that stops it, then lists its report, one line per property in the words
// of `kvq-tool verify`. A line of a property found broken can be chosen for
// Replay, which plays its shortest scenario in the Run window.
//
// Like the other windows of the program its widgets have no callbacks: the
// main window's loop hands them over, and calls suivre() on every turn.
#ifndef KVQ_EDITOR_OFD_VERIFY_FORM_H
#define KVQ_EDITOR_OFD_VERIFY_FORM_H

#include <cstdint>
#include <memory>
#include <string>

#include "verify/verification_fond.h"

class Fl_Box;
class Fl_Button;
class Fl_Hold_Browser;
class Fl_Widget;
class Fl_Window;

class OFD_verify_form {
public:
    // Builds and shows the window beside `parent`, over an exploration
    // already started.
    OFD_verify_form(Fl_Window* parent, std::unique_ptr<verification_fond> verification);
    // Closes the window; an exploration still running is cancelled.
    ~OFD_verify_form();
    OFD_verify_form(const OFD_verify_form&) = delete;
    OFD_verify_form& operator=(const OFD_verify_form&) = delete;

    bool possede(const Fl_Widget* w) const;
    // Shows the progress; once the exploration is over, lists the report
    // and returns true, that once.
    bool suivre();
    bool finie() const { return listee_; }
    // Cancel while the exploration runs.
    void annuler();
    // The broken property the chosen line names: k for assertion k (from
    // 0), -1 for the unstable instant; -2 when the chosen line names none.
    int propriete_choisie() const;
    const verification_fond& verification() const { return *verification_; }

    Fl_Window* fenetre = nullptr;
    Fl_Box* etat = nullptr;                 // the progress, then how it ended
    Fl_Hold_Browser* resultats = nullptr;   // the report, one line each
    Fl_Box* legende = nullptr;              // what the sheet's marks mean
    Fl_Button* rejouer = nullptr;           // "Replay"
    Fl_Button* annulation = nullptr;        // "Cancel", then "Close"

private:
    std::unique_ptr<verification_fond> verification_;
    bool listee_ = false;
    std::uint64_t montres_ = ~std::uint64_t{0};  // the explored count last shown
};

#endif
