// The Run window.
#include "editor/OFD_run_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <utility>

#include "editor/textes_fenetre.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "sim/temps_affiche.h"

namespace {

const int largeur = 380;
// Height of one row in the signal list; each row's widget is 3 pixels shorter, which leaves a gap
// between rows.
const int ligne = 25;
const int hauteur_liste_max = 300;  // beyond it the signals scroll
const double periode_temps_reel = 0.1;  // seconds between two moves of a real-time clock

}  // namespace

OFD_run_form::OFD_run_form(Fl_Window* parent, std::unique_ptr<seance_jeu> seance,
                           visugrafcet& editeur, std::unique_ptr<rejeu_violation> rejeu)
    : seance_(std::move(seance)), editeur_(editeur), rejeu_(std::move(rejeu)) {
    const grafcet_jouable& g = seance_->grafcet();
    // One row per input plus the tick button below them, or one row per output, whichever column
    // is longer: 3 inputs and 2 outputs give 4 rows.
    const int lignes = static_cast<int>(std::max(g.entrees.size() + 1, g.sorties.size()));
    // With 4 rows the list is 4*25+4 = 104 pixels; from 12 rows (304) the 300 cap applies and the
    // list scrolls.
    const int hauteur_liste = std::min(lignes * ligne + 4, hauteur_liste_max);
    // Everything below the list is placed from y_bas, so the window grows with the list; the
    // replay block adds 85 pixels only when a scenario is given.
    const int y_bas = 70 + hauteur_liste + 10;
    const int y_rejeu = y_bas + 145;
    fenetre = new Fl_Window(largeur, y_rejeu + (rejeu_ ? 85 : 0), "Run");
    etat = texte_fenetre(10, 10, largeur - 20, ligne);
    texte_fenetre(10, 40, 170, 20, "Inputs")->labelfont(FL_TIMES_BOLD);
    texte_fenetre(200, 40, 170, 20, "Outputs")->labelfont(FL_TIMES_BOLD);

    Fl_Scroll* liste = new Fl_Scroll(10, 65, largeur - 20, hauteur_liste);
    liste->type(Fl_Scroll::VERTICAL);
    int y = 67;
    for (const signal_jeu& e : g.entrees) {
        // Event inputs are toggle buttons and level inputs are check buttons; entrees keeps the
        // order of g.entrees, which commande and montrer rely on to pair them by index.
        Fl_Button* b = e.evenement ? new Fl_Button(15, y, 160, ligne - 3)
                                   : new Fl_Check_Button(15, y, 160, ligne - 3);
        if (e.evenement) b->type(FL_TOGGLE_BUTTON);
        b->copy_label(e.nom.c_str());
        entrees.push_back(avec_police(b));
        y += ligne;
    }
    tick = avec_police(new Fl_Button(15, y, 160, ligne - 3, "tick"));
    tick->type(FL_TOGGLE_BUTTON);
    // Outputs start again at the top of the list, in the second column.
    y = 67;
    for (std::size_t o = 0; o < g.sorties.size(); ++o) {
        sorties.push_back(texte_fenetre(200, y, 160, ligne - 3));
        y += ligne;
    }
    liste->end();

    evenements = avec_police(new Fl_Output(70, y_bas, largeur - 80, ligne, "Events"));
    evenements->textfont(FL_TIMES);
    evenements->textsize(12);
    tour = avec_police(new Fl_Button(10, y_bas + 35, 80, 30, "Round"));
    instant = avec_police(new Fl_Button(100, y_bas + 35, 80, 30, "Instant"));
    reinitialiser = avec_police(new Fl_Button(190, y_bas + 35, 80, 30, "Reset"));

    const int y_horloge = y_bas + 75;
    horloge = texte_fenetre(10, y_horloge, 150, ligne);
    duree = avec_police(new Fl_Input(170, y_horloge, 70, ligne));
    duree->textfont(FL_TIMES);
    duree->textsize(12);
    duree->value("1s");
    duree->tooltip("How long Wait waits: a number and its unit, as 500ms, 3s or 2min");
    // Enter in the duration field reports the field even when its text is unchanged, and commande
    // treats that like Wait.
    duree->when(FL_WHEN_ENTER_KEY_ALWAYS);
    attendre = avec_police(new Fl_Button(250, y_horloge, 60, ligne, "Wait"));
    attendre->tooltip("Moves the clock on by the duration beside it");
    temps_reel = avec_police(new Fl_Light_Button(10, y_horloge + 35, 100, 30, "Real time"));
    temps_reel->tooltip("The clock follows the wall clock");
    fois_dix = avec_police(new Fl_Check_Button(120, y_horloge + 35, 60, 30, "x10"));
    fois_dix->tooltip("Real time runs ten times faster");
    if (rejeu_) {
        titre_rejeu = texte_fenetre(10, y_rejeu, largeur - 20, ligne, rejeu_->titre());
        titre_rejeu->labelfont(FL_TIMES_BOLD);
        etat_rejeu = texte_fenetre(10, y_rejeu + ligne, largeur - 20, ligne);
        rejeu_suivant = avec_police(new Fl_Button(10, y_rejeu + 2 * ligne + 5, 80, 25, "Next"));
        rejeu_suivant->tooltip("Plays the scenario's next line");
        // The scenario is started on the session as the window is built, before the first montrer
        // shows its state.
        rejeu_->commencer(*seance_);
    }
    fenetre->end();

    // Beside the main window when the screen has room, else at its right edge.
    if (parent) {
        // For example, a parent at x 100 and 600 wide on a 1024-wide screen gives min(710, 644) =
        // 644, flush with the right edge; max(0, ...) keeps a screen narrower than the window from
        // pushing it past the left edge.
        const int x = std::min(parent->x() + parent->w() + 10, Fl::w() - fenetre->w());
        fenetre->position(std::max(0, x), parent->y());
    }
    fenetre->show();
    montrer();
}

OFD_run_form::~OFD_run_form() {
    // The timer is removed before the window is deleted, because its callback holds this object's
    // pointer.
    arreter_temps_reel();
    fenetre->hide();
    delete fenetre;
    editeur_.quitte_jeu();
}

bool OFD_run_form::possede(const Fl_Widget* w) const {
    // Lets a caller route a queued widget to this window: the window itself or any widget inside
    // it.
    return w && (w == fenetre || fenetre->contains(w));
}

void OFD_run_form::commande(Fl_Widget* w) {
    const grafcet_jouable& g = seance_->grafcet();
    if (rejeu_) {
        // Next plays the scenario on; Reset begins it again; what else
        // drives the play leaves it.
        if (w == rejeu_suivant) {
            rejeu_->suivant(*seance_);
            montrer();
            return;
        }
        if (w == reinitialiser) {
            arreter_temps_reel();
            temps_reel->value(0);
            rejeu_->commencer(*seance_);
            montrer();
            return;
        }
        // The window itself and x10, which only changes speed, are the two controls that leave the
        // scenario running.
        if (w != fenetre && w != fois_dix) rejeu_->abandonner();
    }
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        if (w != entrees[i]) continue;
        // An event input fires once per press, while a level input follows the check button's
        // state.
        if (g.entrees[i].evenement)
            seance_->declencher(static_cast<int>(i));
        else
            seance_->changer_entree(static_cast<int>(i), entrees[i]->value() != 0);
    }
    if (w == tick) seance_->declencher_tick();
    if (w == tour) seance_->tour();
    if (w == instant) seance_->instant();
    if (w == reinitialiser) {
        seance_->reinitialiser();
        // Restarting resets the clock reference and the carried remainder, so no time from before
        // the reset reaches the new session.
        if (tic_prevu_) lancer_temps_reel();  // real time starts again from 0
    }
    // Reached both from Wait and from Enter in the duration field.
    if (w == attendre || w == duree) attendre_duree();
    if (w == temps_reel || w == fois_dix) {
        // Stopping first means that toggling x10 while real time runs restarts the timer, dropping
        // the time since the last tick, and that unchecking Real time leaves the timer stopped.
        arreter_temps_reel();
        if (temps_reel->value()) lancer_temps_reel();
    }
    montrer();
}

void OFD_run_form::attendre_duree() {
    duree_ms d = 0;
    const std::string texte_duree = duree->value();
    // On a text that does not parse, the session is left unchanged and the text stays in the
    // field.
    if (!lire_duree(texte_duree, d)) {
        fl_show_Salert("Wait: \"" + texte_duree +
                       "\" is not a duration.\nType a number from 1 to 1000000000 followed at "
                       "once by ms, s or min, as 500ms, 3s or 2min.");
        return;
    }
    seance_->attendre(d);
}

void OFD_run_form::lancer_temps_reel() {
    // Stopping first keeps a second timer from being scheduled alongside one that already runs.
    arreter_temps_reel();
    suivi_ = std::chrono::steady_clock::now();
    reste_ns_ = 0;
    Fl::add_timeout(periode_temps_reel, tic, this);
    tic_prevu_ = true;
}

void OFD_run_form::arreter_temps_reel() {
    if (tic_prevu_) Fl::remove_timeout(tic, this);
    tic_prevu_ = false;
}

void OFD_run_form::tic(void* form) {
    OFD_run_form* f = static_cast<OFD_run_form*>(form);
    f->suivre_temps_reel(std::chrono::steady_clock::now());
    // repeat_timeout counts the next period from when this tick was due, so the ticks do not
    // drift; the time passed on is still measured from the steady clock.
    Fl::repeat_timeout(periode_temps_reel, tic, form);
}

void OFD_run_form::suivre_temps_reel(std::chrono::steady_clock::time_point maintenant) {
    // A reading not later than the last one adds nothing.
    if (maintenant <= suivi_) return;
    const long long allure = fois_dix->value() ? 10 : 1;
    // Elapsed nanoseconds are scaled by 10 under x10 and added to what earlier ticks left over.
    reste_ns_ +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(maintenant - suivi_).count() * allure;
    suivi_ = maintenant;
    // Only whole milliseconds are passed on and the rest is carried: 0.1025 s elapsed gives 102 ms
    // now and keeps 0.5 ms, so rounding loses no time.
    const duree_ms ms = reste_ns_ / 1000000;
    reste_ns_ %= 1000000;
    // When under a millisecond has built up, nothing is passed on and the display is not
    // refreshed.
    if (ms <= 0) return;
    seance_->attendre(ms);
    montrer();
}

void OFD_run_form::montrer() {
    const joueur_grafcet& j = seance_->joueur();
    const grafcet_jouable& g = seance_->grafcet();
    // An event button stays down while its event waits for round 0.
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        const int k = static_cast<int>(i);
        // A level input's button mirrors the input's current value.
        entrees[i]->value(g.entrees[i].evenement ? j.pret_a_changer() && j.survenu(k)
                                                 : j.entree(k));
    }
    tick->value(j.pret_a_changer() && j.tick());

    // Event outputs read ": emitted" when their index is in the emitted list, and level outputs
    // read " = 1" or " = 0".
    const std::vector<int>& emis = j.evenements_emis();
    for (std::size_t o = 0; o < sorties.size(); ++o) {
        const signal_jeu& s = g.sorties[o];
        const int k = static_cast<int>(o);
        if (s.evenement)
            sorties[o]->copy_label(
                (s.nom +
                 (std::find(emis.begin(), emis.end(), k) != emis.end() ? ": emitted" : ": -"))
                    .c_str());
        else
            sorties[o]->copy_label((s.nom + (j.sortie(k) ? " = 1" : " = 0")).c_str());
    }
    std::string liste;
    // The Events field lists the emitted outputs' names, separated by single spaces, in the
    // emitted list's order.
    for (int o : emis)
        liste += (liste.empty() ? "" : " ") + g.sorties[static_cast<std::size_t>(o)].nom;
    evenements->value(liste.c_str());
    etat->copy_label(etat_instant(*seance_).c_str());
    horloge->copy_label(("Time: " + texte_horloge(seance_->maintenant())).c_str());
    if (rejeu_) {
        etat_rejeu->copy_label(rejeu_->etat().c_str());
        // Next is usable only while the scenario is neither at its end nor abandoned.
        if (rejeu_->au_bout() || rejeu_->abandonne())
            rejeu_suivant->deactivate();
        else
            rejeu_suivant->activate();
    }
    fenetre->redraw();

    // The chart view is updated last, with the active steps, seance_->franchissables() and
    // restants_transitions of the session, so it follows each change made through this window.
    editeur_.montre_jeu(j.etapes_actives(), seance_->franchissables(),
                        restants_transitions(*seance_));
}

// Builds the status line: before the player is done it names the round to come, as "Instant 3,
// round 2 next"; once done it tells whether the instant settled, as "Instant 3: stable after 1
// round", with "rounds" for any count but 1.
std::string etat_instant(const seance_jeu& seance) {
    const joueur_grafcet& j = seance.joueur();
    const std::string instant = "Instant " + std::to_string(seance.numero_instant());
    const std::string tours = std::to_string(j.tours()) + (j.tours() == 1 ? " round" : " rounds");
    if (!j.fini()) return instant + ", round " + std::to_string(j.tours()) + " next";
    return instant + (j.instable() ? ": unstable after " : ": stable after ") + tours;
}
