// The parts of a chart that evolve apart: steps joined by a transition, or
// by an expression of one that reads another (its activity, an edge, a
// temporisation), or by S and R actions on one output, are in one part;
// the parts share nothing but the inputs. An instant then plays in each
// part as if the others were not there, so the exploration can play each
// part on its own and put the results together.
//
// That holds when the whole instant's rounds are each part's rounds side
// by side: a part that has no transition to fire in a round must have none
// in the later rounds that the others go on firing. So the chart is split
// only when it has no source transition and no receptivity reads an event,
// the tick or an edge under a negation (those fall after round 0 or the
// round after a change, and their negations would then rise); otherwise it
// is one part.
#ifndef KVQ_VERIFY_COMPOSANTES_H
#define KVQ_VERIFY_COMPOSANTES_H

#include <cstdint>
#include <vector>

#include "sim/grafcet_jouable.h"
#include "verify/codage_etat.h"
#include "verify/coups_instant.h"

struct composante {
    std::vector<std::uint64_t> masque;  // its bits in the packed state
    coups_instant coups;                // what its instants vary
    // Each input it varies as a rank among those the chart varies, and the
    // chart's choice of event as its own (0 when it does not read it).
    std::vector<int> rangs_entrees;
    std::vector<std::uint64_t> choix;
    bool tout = false;  // the one part of a chart that is not split
};

// The parts of `grafcet`, whose instants `du_grafcet` lists.
std::vector<composante> composantes_independantes(const grafcet_jouable& grafcet,
                                                  const codage_etat& code,
                                                  const coups_instant& du_grafcet);

#endif
