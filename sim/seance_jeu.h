// A chart played by hand, as the editor's Run mode plays it: inputs are
// changed and events fired one at a time, rounds and instants run on demand.
//
// Instant 0 is start-up with every input at 0, as in a played scenario: a
// change made before it is over ends it first. From instant 1 on, a change
// joins the current instant while its round 0 has not run, so that several
// inputs can change in one instant; otherwise the current instant runs to its
// end and a new one begins with the change, at the current time. The
// transitions that fire in the next round can be shown before it runs.
//
// The clock moves only when told (attendre): a Wait button gives it a
// duration, a clock that follows the wall clock gives it the time elapsed
// (times 1 or 10) at each tick. The timer instants on the way are played,
// each counted as an instant. The time left before a transition's
// temporisations change (restant_transition) can be shown beside it.
#ifndef KVQ_SIM_SEANCE_JEU_H
#define KVQ_SIM_SEANCE_JEU_H

#include <memory>
#include <string>
#include <vector>

#include "model/gt_norm.h"
#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"

class seance_jeu {
public:
    // A session on `chart`, at the start of instant 0; nullptr with the reason
    // when the chart cannot be played. The session keeps nothing of the chart.
    static std::unique_ptr<seance_jeu> ouvrir(const tpen_fichier& chart, std::string& refus,
                                              std::vector<std::string>& avertissements);

    // Instant 0 begins again: no input set, the IS steps active.
    void reinitialiser();
    void changer_entree(int entree, bool valeur);  // a bool input
    void declencher(int entree);                   // an event input
    void declencher_tick();
    // The next round; when the current instant is over, a new instant with no
    // change begins and its round 0 runs.
    joueur_grafcet::issue_tour tour();
    // The rest of the current instant, or a whole new instant when it is
    // over; STABLE or INSTABLE.
    joueur_grafcet::issue_tour instant();

    // One line of a scenario, played as a scenario is played: the current
    // instant runs out, the timer instants due strictly before `temps` are
    // played, then the instant of `changements` at `temps` (never before
    // maintenant()) to its end; STABLE or INSTABLE.
    joueur_grafcet::issue_tour jouer_ligne(const changements_instant& changements, duree_ms temps);

    // The clock moves on by `duree` milliseconds: the current instant runs
    // out, then every timer instant due by then is played to its end.
    void attendre(duree_ms duree);
    duree_ms maintenant() const { return joueur_.maintenant(); }
    // The least time left before one of the temporisations that transition
    // t reads changes value; -1 when none of them is counting.
    duree_ms restant_transition(int t) const;

    int numero_instant() const { return numero_instant_; }
    // The transitions that fire in the next round: a round of the current
    // instant, or round 0 of the new instant without changes that the next
    // round begins once the current one is over.
    std::vector<int> franchissables();
    const joueur_grafcet& joueur() const { return joueur_; }
    const grafcet_jouable& grafcet() const { return *grafcet_; }

private:
    explicit seance_jeu(std::unique_ptr<grafcet_jouable> grafcet);
    void changer(const changements_instant& changements);

    std::unique_ptr<grafcet_jouable> grafcet_;
    joueur_grafcet joueur_;
    int numero_instant_ = 0;
};

#endif
