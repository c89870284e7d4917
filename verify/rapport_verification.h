// The lines that report an exploration, one each, in this order:
//   assertion K "TEXT": holds            (or: fails after N instants)
//   unstable: never                      (or: after N instants)
//   unreachable steps: S...              (step numbers, table order)
//   dead transitions: T...               (transition numbers, table order)
//   states: S explored
// K counts the assertions from 1 in table order and N is the length of the
// shortest scenario that breaks the property. When the exploration stopped
// before its end, what it found broken is still said, every other property
// is "unknown" and the steps and transitions lines say "unknown" too.
#ifndef KVQ_VERIFY_RAPPORT_VERIFICATION_H
#define KVQ_VERIFY_RAPPORT_VERIFICATION_H

#include <string>
#include <vector>

#include "sim/grafcet_jouable.h"
#include "verify/exploration.h"

std::vector<std::string> lignes_verification(const grafcet_jouable& grafcet,
                                             const std::vector<std::string>& assertions,
                                             const resultat_exploration& resultat);

// Whether a property was found broken: an assertion or an unstable instant.
bool propriete_violee(const resultat_exploration& resultat);

// Why a chart whose instants vary too many bool inputs is not explored:
// "the chart's instants vary N bool inputs, more than the L an exploration
// can try in every combination".
std::string refus_trop_d_entrees(const resultat_exploration& resultat);

// Assertion k (from 0) as the report names it: assertion K "TEXT".
std::string nom_assertion(std::size_t k, const std::string& texte);

// "assertion-K.scn" for assertion k (from 0) and "unstable.scn": the names
// of the files of the scenarios that break them.
std::string fichier_scenario_assertion(std::size_t k);
extern const char* const fichier_scenario_instable;

#endif
