// The state of a played chart between two instants: what decides how it
// goes on. Two states that are equal play alike from then on whatever time
// it is, since the temporisations' clocks are kept as time left. A value
// type, to copy, compare and hash (for instance to explore every state a
// chart can reach).
#ifndef KVQ_SIM_ETAT_JEU_H
#define KVQ_SIM_ETAT_JEU_H

#include <cstddef>
#include <vector>

#include "check/receptivity_vocabulary.h"

struct etat_jeu {
    std::vector<char> actives;    // 1 per active step, in table order
    std::vector<char> entrees;    // the bool inputs' values (0 for event inputs)
    std::vector<char> memoires;   // the outputs' memories, set by S and reset by R
    std::vector<char> sorties;    // the bool outputs at 1 in the last stable situation
    std::vector<char> valeurs_temporisations;  // each temporisation's value
    // The time left before each temporisation changes value; -1 when it is
    // not counting.
    std::vector<duree_ms> restants;

    bool operator==(const etat_jeu& o) const {
        return actives == o.actives && entrees == o.entrees && memoires == o.memoires &&
               sorties == o.sorties && valeurs_temporisations == o.valeurs_temporisations &&
               restants == o.restants;
    }
    bool operator!=(const etat_jeu& o) const { return !(*this == o); }
};

// A hash of every field, for unordered containers of states.
struct hachage_etat_jeu {
    std::size_t operator()(const etat_jeu& e) const;
};

#endif
