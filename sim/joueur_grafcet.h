// Plays a compiled chart, instant by instant and round by round.
//
// An instant applies its input changes and events at once, then rounds run:
// every firable transition (upstream steps all active, receptivity true) fires
// at once, deactivating its upstream steps and activating its downstream
// steps in one step. Events count in round 0 only; the edges a step variable
// RE or FE sees are those of the round before, within the instant. Rounds go
// on until none fires (the situation is stable); when LIMITE_TOURS rounds
// have fired and one more would, the instant is unstable. N actions drive
// bool outputs in stable situations only; P actions emit their output
// whenever their step becomes active; S and R set and reset the memory of a
// bool output whenever their step becomes active, and a bool output is 1 in
// a stable situation when its memory is 1 or an N action drives it.
//
// Time. Every instant happens at a time, in milliseconds from start-up;
// time does not pass during its rounds. A temporisation t1/V/t2 becomes 1
// at r + t1 when V becomes 1 at r and stays 1 until then, and 0 at f + t2
// when V becomes 0 at f and stays 0 until then; V changes in the round
// where its step is entered or left, or where its input is set. The
// temporisations that are counting wait in one queue ordered by the time
// of their change; the instant a change causes by itself is a timer instant
// (commencer_instant_horloge). Changes due at the very time of an instant
// are applied as it begins.
//
// Only what an active step enables is looked at: a round costs the
// transitions below the active steps, not the size of the chart, and a
// temporisation costs nothing until V changes or its own change is due.
//
// Using it:
// - a scenario: reinitialiser(), finir_instant(); then for each line at time
//   T, while prochaine_echeance() < T play commencer_instant_horloge() and
//   its rounds; then commencer_instant(changes, T) and its rounds (or
//   jouer_jusqu_a, which does all that without showing the timer instants);
// - by hand, with a clock: changes at the current time join the instant
//   while its round 0 has not run (ajouter_changements); attendre_jusqu_a(T)
//   plays every change due up to T and moves the clock there; echeance(k)
//   tells when temporisation k changes, so the time left can be shown;
// - exploring states: etat() between instants, restaurer(e) to come back to
//   it (the clock then reads 0), jouer_jusqu_a(changes, d) to play one
//   input instant d milliseconds later; the compiled chart is never read
//   again from its file.
#ifndef KVQ_SIM_JOUEUR_GRAFCET_H
#define KVQ_SIM_JOUEUR_GRAFCET_H

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "sim/etat_jeu.h"
#include "sim/file_echeances.h"
#include "sim/grafcet_jouable.h"

// What one instant changes: bool inputs set, event inputs fired, the tick.
struct changements_instant {
    std::vector<std::pair<int, bool>> valeurs;  // (input, value)
    std::vector<int> evenements;                // event inputs
    bool tick = false;
};

class joueur_grafcet {
public:
    static constexpr int LIMITE_TOURS = 1000;
    enum issue_tour { FRANCHI, STABLE, INSTABLE };
    // The time of no change to come.
    static constexpr duree_ms JAMAIS = std::numeric_limits<duree_ms>::max();
    // The latest time of an instant, so that every change falls before JAMAIS.
    static constexpr duree_ms TEMPS_MAX = 1000000000000000000;
    // Called at the end of each timer instant played for the caller.
    using suivi_instant = std::function<void(const joueur_grafcet&)>;

    // The chart must outlive the player. The player starts as reinitialiser() leaves it.
    explicit joueur_grafcet(const grafcet_jouable& grafcet);

    // Instant 0 begins at time 0: no step active, every input, memory and
    // temporisation 0, no event; the IS steps become active in a round
    // before round 0 (their P, S and R actions act, their RE holds in round
    // 0). Its rounds are still to run.
    void reinitialiser();
    // A new instant begins at `temps` (never before maintenant(), at most
    // TEMPS_MAX) with these changes; its rounds are still to run. The changes
    // of temporisations due up to `temps` are applied first: those due
    // strictly before it belong to timer instants the caller plays first.
    void commencer_instant(const changements_instant& changements, duree_ms temps);
    // The same at the current time.
    void commencer_instant(const changements_instant& changements) {
        commencer_instant(changements, maintenant_);
    }
    // The timer instant of the next temporisation change begins, at
    // prochaine_echeance(), with every change due then; its rounds are still
    // to run. Only when prochaine_echeance() != JAMAIS.
    void commencer_instant_horloge();
    // Whether the current instant is a timer instant.
    bool instant_horloge() const { return horloge_; }
    // Adds changes to the current instant, before its round 0 has run
    // (pret_a_changer()).
    void ajouter_changements(const changements_instant& changements);
    bool pret_a_changer() const { return etat_ == FRANCHI && tours_ == 0; }
    // Runs the next round of the current instant: FRANCHI when transitions
    // fired, STABLE when none could (the instant is over), INSTABLE, without
    // running it, when it would fire after LIMITE_TOURS rounds have fired
    // (the instant is over).
    issue_tour tour();
    // Runs the rounds left in the current instant; STABLE or INSTABLE.
    issue_tour finir_instant();
    // The current instant runs out, every timer instant strictly before
    // `temps` is played to its end (`suivi` called after each), then the
    // instant of `changements` at `temps`; how that last instant ended.
    issue_tour jouer_jusqu_a(const changements_instant& changements, duree_ms temps,
                             const suivi_instant& suivi = nullptr);
    // The current instant runs out, every timer instant up to `temps`
    // included is played to its end (`suivi` called after each), and the
    // clock moves on to `temps` with no instant of its own.
    void attendre_jusqu_a(duree_ms temps, const suivi_instant& suivi = nullptr);

    // ---- time
    duree_ms maintenant() const { return maintenant_; }
    // When the next temporisation changes value; JAMAIS when none is counting.
    duree_ms prochaine_echeance() const { return file_.vide() ? JAMAIS : file_.premiere(); }
    // Temporisation k's value, and when it changes (JAMAIS when it is not counting).
    bool temporisation(int k) const { return valeurs_temporisations_[static_cast<std::size_t>(k)] != 0; }
    duree_ms echeance(int k) const { return file_.programmee(k) ? file_.echeance(k) : JAMAIS; }
    // How many temporisations are counting.
    std::size_t temporisations_en_cours() const { return file_.taille(); }

    // ---- state
    // The state between two instants (fini()).
    etat_jeu etat() const;
    // Comes back to a state etat() gave for this chart: the clock reads 0,
    // each temporisation counting has its time left, no instant is under way
    // and the next one sees no edge of the past.
    void restaurer(const etat_jeu& etat);

    // ---- the situation
    bool active(int etape) const { return active_[static_cast<std::size_t>(etape)] != 0; }
    std::vector<int> etapes_actives() const;  // in table order
    // The transitions that fire in the next round, in table order; none once
    // the instant is over.
    std::vector<int> franchissables();
    // The transitions the last round fired, in table order.
    const std::vector<int>& franchies() const { return franchies_; }
    // Rounds fired in the current instant.
    int tours() const { return tours_; }
    bool fini() const { return etat_ != FRANCHI; }
    bool instable() const { return etat_ == INSTABLE; }

    // ---- signals
    bool entree(int i) const { return valeurs_[static_cast<std::size_t>(i)] != 0; }
    // Whether the current instant fires event input i, or the tick.
    bool survenu(int i) const { return survenus_[static_cast<std::size_t>(i)] != 0; }
    bool tick() const { return tick_; }
    // The bool outputs at 1 in the last stable situation, in table order.
    std::vector<int> sorties_a_1() const;
    bool sortie(int o) const { return sorties_[static_cast<std::size_t>(o)] != 0; }
    // The memory of output o, which S actions set and R actions reset.
    bool memoire(int o) const { return memoires_[static_cast<std::size_t>(o)] != 0; }
    // Outputs emitted as events during the current instant, in emission order.
    const std::vector<int>& evenements_emis() const { return emis_; }

    const grafcet_jouable& grafcet() const { return g_; }

private:
    void activer(int s);
    void desactiver(int s);
    // V of the temporisations [debut, fin) becomes `valeur` now.
    void suivre(const int* debut, const int* fin, bool valeur);
    void suivre_etape(int s, bool active);
    void echoir_jusqu_a(duree_ms temps);
    void poser_memoire(int o, bool valeur);
    bool valeur(const operande_jeu& o, bool dans_receptivite) const;
    bool receptivite(int t);
    bool condition(const action_jeu& a);
    void chercher_franchissables(std::vector<int>& franchissables);
    void emettre(const std::vector<int>& devenues_actives);
    void effacer_sorties();
    void calculer_sorties();

    const grafcet_jouable& g_;
    std::vector<char> active_;
    std::vector<int> actives_;                     // the active steps, in no order
    std::vector<int> rang_actif_;                  // position of each active step in actives_
    std::vector<std::uint64_t> devenue_active_;    // round in which each step last became active
    std::vector<std::uint64_t> devenue_inactive_;  // and inactive

    std::vector<char> valeurs_;   // bool inputs' values
    std::vector<char> survenus_;  // event inputs fired by the current instant
    std::vector<int> liste_survenus_;
    bool tick_ = false;

    std::vector<char> sorties_;  // outputs at 1 in the last stable situation
    std::vector<int> liste_sorties_;
    std::vector<int> emis_;
    std::vector<char> memoires_;      // each output's memory
    std::vector<int> liste_memoires_;  // the outputs whose memory is 1, in no order
    std::vector<int> rang_memoire_;   // position of each in liste_memoires_, -1 when 0
    std::vector<int> mises_a_1_, mises_a_0_;  // what S and R do in the current round

    duree_ms maintenant_ = 0;
    bool horloge_ = false;
    std::vector<char> valeurs_temporisations_;
    file_echeances file_;

    // Numbers every round over all instants, the one about to run; an
    // instant skips one, so that the edges of the previous instant's last
    // round are not those of the round before.
    std::uint64_t numero_tour_ = 1;
    int tours_ = 0;              // rounds fired in the current instant
    issue_tour etat_ = FRANCHI;  // FRANCHI while the instant goes on
    std::vector<int> franchies_;
    std::vector<int> a_franchir_;  // what the next round would fire
    std::vector<int> devenues_;
    std::vector<std::uint64_t> cible_;  // round in which each step was last a downstream step
    std::uint64_t recherche_ = 0;
    std::vector<std::uint64_t> vue_;  // search in which each transition was last looked at
    std::vector<char> pile_;
};

#endif
