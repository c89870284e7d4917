// The Verify window.
#include "editor/OFD_verify_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <utility>

#include "editor/textes_fenetre.h"
#include "verify/rapport_verification.h"

namespace {

// Shared by the window and the full-width widgets inside it.
const int largeur = 480;

// A text that wraps within its box.
Fl_Box* texte(int x, int y, int w, int h) {
    Fl_Box* b = texte_fenetre(x, y, w, h);
    b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    return b;
}

}  // namespace

OFD_verify_form::OFD_verify_form(Fl_Window* parent, std::unique_ptr<verification_fond> verification)
    : verification_(std::move(verification)) {
    fenetre = new Fl_Window(largeur, 300, "Verify");
    etat = texte(10, 10, largeur - 20, 25);
    // The report list; line k (from 1) matches what propriete_choisie() decodes.
    resultats = new Fl_Hold_Browser(10, 40, largeur - 20, 170);
    resultats->textfont(FL_COURIER);
    resultats->textsize(12);
    resultats->format_char(0);  // assertion texts are shown as they are
    legende = texte(10, 215, largeur - 20, 35);
    rejouer = avec_police(new Fl_Button(10, 260, 80, 30, "Replay"));
    rejouer->tooltip("Plays the chosen property's shortest failing scenario in the Run window");
    // Enabled only once a line naming a broken property is chosen.
    rejouer->deactivate();
    annulation = avec_police(new Fl_Button(largeur - 90, 260, 80, 30, "Cancel"));
    fenetre->end();
    if (parent) {
        // Just right of the parent, pulled left so the window fits the screen width, and kept from
        // going left of 0 below.
        const int x = std::min(parent->x() + parent->w() + 10, Fl::w() - fenetre->w());
        // Low beside the main window, where the Run window (at its top) leaves room.
        const int y = std::max(parent->y(), parent->y() + parent->h() - fenetre->h());
        fenetre->position(std::max(0, x), y);
    }
    // The report is listed by suivre() alone, which tells the caller once.
    etat->label("Exploring...");
    fenetre->show();
}

OFD_verify_form::~OFD_verify_form() {
    verification_.reset();  // cancels and waits for the exploring thread
    fenetre->hide();
    delete fenetre;
}

bool OFD_verify_form::possede(const Fl_Widget* w) const {
    // A null widget is never owned.
    return w && (w == fenetre || fenetre->contains(w));
}

void OFD_verify_form::annuler() {
    // Once the report is listed there is nothing left to cancel.
    if (!listee_) verification_->annuler();
}

bool OFD_verify_form::suivre() {
    if (listee_) {
        // After listing, each turn follows the user's choice of line, enabling Replay only for a
        // broken property.
        if (propriete_choisie() >= -1)
            rejouer->activate();
        else
            rejouer->deactivate();
        return false;
    }
    if (!verification_->finie()) {
        const std::uint64_t explores = verification_->etats_explores();
        // montres_ starts at all ones, so the first progress report is always shown.
        if (explores != montres_) {
            montres_ = explores;
            etat->copy_label(("Exploring: " + std::to_string(verification_->etats_trouves()) +
                              " states found, " + std::to_string(explores) + " explored")
                                 .c_str());
        }
        return false;
    }
    verification_->attendre();
    // Set before the report is read, since propriete_choisie() gives -2 until it is.
    listee_ = true;
    const resultat_exploration& r = verification_->resultat();
    for (const std::string& l : verification_->lignes()) resultats->add(l.c_str());
    switch (r.issue) {
    case resultat_exploration::COMPLETE: etat->label("Every behaviour explored."); break;
    case resultat_exploration::ANNULEE:
        // An end with a failure text is shown as not verified rather than cancelled.
        etat->label(verification_->echec().empty() ? "Cancelled." : "Not verified.");
        break;
    case resultat_exploration::LIMITE: etat->label("Stopped at the state limit."); break;
    case resultat_exploration::TROP_D_ENTREES: etat->label("Not verified."); break;
    }
    std::string aide;
    if (r.issue == resultat_exploration::COMPLETE &&
        (!r.etapes_inaccessibles.empty() || !r.transitions_mortes.empty()))
        aide = "Unreachable steps and dead transitions are framed in amber on the sheet until "
               "the chart changes. ";
    if (propriete_violee(r)) aide += "Replay plays the chosen failing line in the Run window.";
    legende->copy_label(aide.c_str());
    // The first broken property is chosen, ready for Replay.
    for (int line = 1; line <= resultats->size(); ++line) {
        resultats->select(line);
        if (propriete_choisie() >= -1) break;
        resultats->deselect();
    }
    if (propriete_choisie() >= -1) rejouer->activate();
    annulation->label("Close");
    fenetre->redraw();
    return true;
}

int OFD_verify_form::propriete_choisie() const {
    if (!listee_) return -2;
    const int line = resultats->value();  // from 1; 0 for none
    const resultat_exploration& r = verification_->resultat();
    const std::size_t n = r.assertions.size();
    if (line < 1 || r.issue == resultat_exploration::TROP_D_ENTREES) return -2;
    const std::size_t k = static_cast<std::size_t>(line - 1);
    if (k < n) return r.assertions[k].trouvee ? static_cast<int>(k) : -2;
    return k == n && r.instable.trouvee ? -1 : -2;
}
