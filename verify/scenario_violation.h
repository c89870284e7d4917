// The scenario of a broken property written in the play format, so that
// playing it ends on the instant that breaks it: one line per instant, "+D"
// when time passes, the bool inputs that change from the instant before
// (all are 0 at start-up) as NAME=0 or NAME=1, then the event or tick
// fired. The last line ends with a comment that says what breaks there. A
// property broken at start-up gives an empty scenario.
#ifndef KVQ_VERIFY_SCENARIO_VIOLATION_H
#define KVQ_VERIFY_SCENARIO_VIOLATION_H

#include <string>
#include <vector>

#include "sim/grafcet_jouable.h"
#include "verify/coups_instant.h"

// The text, or false with the reason in `refus` when an input's name cannot
// be a word of a scenario (a blank, "#" or "=" in it).
bool ecrire_scenario_violation(const grafcet_jouable& grafcet,
                               const std::vector<coups_instant::instant>& instants,
                               const std::string& commentaire, std::string& texte,
                               std::string& refus);

// A duration as a scenario writes it: 3s, 2min or 500ms.
std::string mot_duree(duree_ms d);

#endif
