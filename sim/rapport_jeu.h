// The text lines that report a played chart.
#ifndef KVQ_SIM_RAPPORT_JEU_H
#define KVQ_SIM_RAPPORT_JEU_H

#include <ostream>
#include <string>

#include "sim/joueur_grafcet.h"
#include "sim/scenario_jeu.h"

// The instant labelled `etiquette` (its scenario line, 0 for start-up,
// "timer" for a timer instant), once over:
// "LABEL: steps S... | outputs O... | events E... | rounds K", or with
// `avec_temps` "LABEL @Tms: steps ...", T the instant's time in
// milliseconds; " | unstable" ends an unstable instant. S are the active
// steps' numbers in table order, O the bool outputs at 1 in table order, E
// the outputs emitted during the instant in emission order.
std::string ligne_instant(const std::string& etiquette, const joueur_grafcet& joueur,
                          bool avec_temps);

// The round that just fired in the instant labelled `etiquette`:
// "  LABEL.k: fire tA tB -> steps S...", k counting the instant's rounds from 0.
std::string ligne_tour(const std::string& etiquette, const joueur_grafcet& joueur);

// Plays instant 0 and then the scenario's lines, writing the line of each
// instant, after the lines of its rounds when `tours` is set. Before each
// line, the timer instants due strictly before its time are played and
// written, labelled "timer". Times are written when the chart has
// temporisations or the scenario time words; otherwise the lines are those
// of a chart played without time.
void jouer_scenario(joueur_grafcet& joueur, const scenario_jeu& scenario, bool tours,
                    std::ostream& out);

#endif
