// Explores every behaviour of a chart: from start-up, breadth first, every
// instant that coups_instant lists is played by the player from every
// stable state reached, until no new state comes. Along the way:
// - each assertion is evaluated in every stable situation reached, with the
//   inputs of the instant that reached it, as an action condition reads
//   them (events, the tick and edges false, temporisations with their
//   values); the first instant found that breaks it ends the shortest
//   scenario that does, since states are met in the order of the number of
//   instants that reach them;
// - an instant that is unstable is a finding of its own, and leads nowhere;
// - the steps that become active and the transitions that fire in any round
//   are noted, so that those that never do are known.
// Only stable situations are states. The chart is only read.
//
// Time passes between instants by the unit g of coups_instant; every clock
// is kept as a whole number of units left, at most its longest delay, so
// the states are finite and the exploration is exact for every scenario
// whose lines are at most g apart and at multiples of g, timer instants
// included (an instant g later with no change is one).
#ifndef KVQ_VERIFY_EXPLORATION_H
#define KVQ_VERIFY_EXPLORATION_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/grafcet_jouable.h"
#include "verify/coups_instant.h"

struct progression_exploration {
    std::uint64_t etats = 0;      // distinct stable states found
    std::uint64_t explores = 0;   // states whose instants have all been played
    int instants = 0;             // instants from start-up of the states explored now
};

// The states an exploration stops at unless told otherwise.
constexpr std::uint64_t MAX_ETATS_PAR_DEFAUT = 10000000;

struct parametres_exploration {
    std::uint64_t max_etats = MAX_ETATS_PAR_DEFAUT;
    // Called every few thousand states explored, from the exploring thread.
    std::function<void(const progression_exploration&)> progression;
    // The exploration stops soon after this becomes true.
    const std::atomic<bool>* annulation = nullptr;
};

// A property broken: the shortest scenario that shows it, as the instants
// after start-up (empty when start-up itself breaks it).
struct violation {
    bool trouvee = false;
    std::vector<coups_instant::instant> instants;
};

struct resultat_exploration {
    enum issue_t {
        COMPLETE,       // every state was explored
        LIMITE,         // max_etats reached first: nothing is proved
        ANNULEE,        // cancelled: nothing is proved
        TROP_D_ENTREES  // more bool inputs than coups_instant::LIMITE_ENTREES
    };
    issue_t issue = COMPLETE;
    std::vector<violation> assertions;  // one per assertion, in table order
    violation instable;
    // Never active in any round, never fired: indices in table order.
    std::vector<int> etapes_inaccessibles;
    std::vector<int> transitions_mortes;
    std::uint64_t etats = 0;
    std::size_t octets_par_etat = 0;  // what storing the states took, per state
    int entrees_variees = 0;          // the bool inputs each instant varies
};

// `grafcet` compiled with its assertions (grafcet_jouable::compiler).
resultat_exploration explorer(const grafcet_jouable& grafcet,
                              const parametres_exploration& parametres = {});

#endif
