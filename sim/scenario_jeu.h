// Scenarios for playing a chart from a text: one instant per line, words
// separated by blanks. "NAME=1" and "NAME=0" set a bool input, a bare "NAME"
// fires an event input, "tick" fires the tick, "@D" sets the line's time
// (D a duration such as 500ms, 3s or 2min, or 0: the time from start-up)
// and "+D" sets it to the time of the line before plus D; "#" starts a
// comment that runs to the end of the line; a line with no word is an
// instant with no change. A line without a time word has the time of the
// line before (start-up is at 0); time never goes back.
//
// A scenario is a text file: a NUL byte, or a line longer than
// LONGUEUR_LIGNE_MAX bytes, stops the reading with an error; a UTF-8
// byte-order mark at its start is skipped. Messages quote at most
// LONGUEUR_CITATION_MAX bytes of what they quote.
#ifndef KVQ_SIM_SCENARIO_JEU_H
#define KVQ_SIM_SCENARIO_JEU_H

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"

constexpr std::size_t LONGUEUR_LIGNE_MAX = 16 * 1024 * 1024;
constexpr std::size_t LONGUEUR_CITATION_MAX = 64;

// One line of a scenario: its time and its changes.
struct ligne_scenario {
    duree_ms temps = 0;
    changements_instant changements;
};

struct scenario_jeu {
    std::vector<ligne_scenario> lignes;  // line 1 first
    bool mots_de_temps = false;          // some line has a time word
};

// Reads the whole scenario. False when something is wrong; `erreurs` then
// holds one message per fault, "NOM:LINE: what is wrong and what is
// expected", `nom` naming the scenario.
bool lire_scenario(std::istream& in, const std::string& nom, const grafcet_jouable& grafcet,
                   scenario_jeu& scenario, std::vector<std::string>& erreurs);

enum class lecture_scenario { LU, ILLISIBLE, ERRONE };

// Reads the scenario file at `chemin`: ILLISIBLE, with the reason in
// `erreurs`, when it cannot be opened or read (a folder, a read error);
// ERRONE with the messages of lire_scenario; LU otherwise.
lecture_scenario lire_fichier_scenario(const std::string& chemin, const grafcet_jouable& grafcet,
                                       scenario_jeu& scenario, std::vector<std::string>& erreurs);

#endif
