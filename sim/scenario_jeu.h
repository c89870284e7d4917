// Scenarios for playing a chart from a text: one instant per line, words
// separated by blanks. "NAME=1" and "NAME=0" set a bool input, a bare "NAME"
// fires an event input, "tick" fires the tick, "#" starts a comment that runs
// to the end of the line; a line with no word is an instant with no change.
#ifndef KVQ_SIM_SCENARIO_JEU_H
#define KVQ_SIM_SCENARIO_JEU_H

#include <istream>
#include <string>
#include <vector>

#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"

// Reads the whole scenario: the changes of each line, line 1 first. False
// when a word is wrong; `erreurs` then holds one message per wrong word,
// "NOM:LINE: what is wrong and what is expected", `nom` naming the scenario.
bool lire_scenario(std::istream& in, const std::string& nom, const grafcet_jouable& grafcet,
                   std::vector<changements_instant>& instants, std::vector<std::string>& erreurs);

#endif
