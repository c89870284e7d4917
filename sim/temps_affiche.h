// The times a played chart shows: its clock, and what the counting
// temporisations of each transition have left before they change, with how
// the Run window and the sheet write them.
#ifndef KVQ_SIM_TEMPS_AFFICHE_H
#define KVQ_SIM_TEMPS_AFFICHE_H

#include <string>
#include <utility>
#include <vector>

#include "check/receptivity_vocabulary.h"
#include "sim/seance_jeu.h"

// The clock to the millisecond: "0 s", "3.5 s", "62.125 s".
std::string texte_horloge(duree_ms temps);

// A time left, rounded up so that it never reads 0 while counting: to the
// tenth of a second below a minute ("2.5 s", "0.1 s"), then to the second
// ("1 min 5 s", "16 min 40 s").
std::string texte_restant(duree_ms restant);

// The time left before the temporisations of each transition change, for
// those that are counting: (transition, milliseconds), in table order.
std::vector<std::pair<int, duree_ms>> restants_transitions(const seance_jeu& seance);

#endif
