// The text lines that report a played chart.
#ifndef KVQ_SIM_RAPPORT_JEU_H
#define KVQ_SIM_RAPPORT_JEU_H

#include <ostream>
#include <string>
#include <vector>

#include "sim/joueur_grafcet.h"

// The instant numbered `numero`, once over:
// "N: steps S... | outputs O... | events E... | rounds K", with " | unstable"
// after an unstable instant. S are the active steps' numbers in table order, O
// the bool outputs at 1 in table order, E the outputs emitted during the
// instant in emission order.
std::string ligne_instant(int numero, const joueur_grafcet& joueur);

// The round that just fired in the instant numbered `numero`:
// "  N.k: fire tA tB -> steps S...", k counting the instant's rounds from 0.
std::string ligne_tour(int numero, const joueur_grafcet& joueur);

// Plays instant 0 and then the given instants, numbered from 1, writing the
// line of each instant, after the lines of its rounds when `tours` is set.
void jouer_scenario(joueur_grafcet& joueur, const std::vector<changements_instant>& instants,
                    bool tours, std::ostream& out);

#endif
