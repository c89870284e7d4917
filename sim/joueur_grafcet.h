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
// whenever their step becomes active.
//
// Only what an active step enables is looked at: a round costs the
// transitions below the active steps, not the size of the chart.
#ifndef KVQ_SIM_JOUEUR_GRAFCET_H
#define KVQ_SIM_JOUEUR_GRAFCET_H

#include <cstdint>
#include <utility>
#include <vector>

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

    // The chart must outlive the player. The player starts as reinitialiser() leaves it.
    explicit joueur_grafcet(const grafcet_jouable& grafcet);

    // Instant 0 begins: no step active, every input 0, no event; the IS steps
    // become active in a round before round 0 (their P actions emit, their RE
    // holds in round 0). Its rounds are still to run.
    void reinitialiser();
    // A new instant begins with these changes; its rounds are still to run.
    void commencer_instant(const changements_instant& changements);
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
    // Outputs emitted as events during the current instant, in emission order.
    const std::vector<int>& evenements_emis() const { return emis_; }

    const grafcet_jouable& grafcet() const { return g_; }

private:
    void activer(int s);
    void desactiver(int s);
    bool valeur(const operande_jeu& o, bool dans_receptivite) const;
    bool receptivite(const transition_jeu& t);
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
