// Conditions given as FBD or LD networks in an SFC body, written as ST text
// so that one reader makes them receptivities: left power rails are TRUE,
// contacts in series AND their variables (negated: NOT, with an edge: the
// call R_TRIG or F_TRIG), connections side by side OR, coils pass their
// power on, AND, OR, XOR and NOT blocks become those operators, comparison
// blocks comparisons, other blocks a call (a function) or their output
// (`Timer1.Q`, a function block instance), connectors join their
// continuations and inVariables give their ST expression.
//
// Networks are walked with an explicit stack, each element once, and the
// texts they give are held to a budget, so that a network shared by many
// conditions, or one whose branches repeat, never costs more than a
// multiple of the body's size.
#ifndef KVQ_INTEROP_PLCOPEN_RESEAU_H
#define KVQ_INTEROP_PLCOPEN_RESEAU_H

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interop/plcopen_lecture.h"

namespace plcopen {

class reseau_st {
public:
    reseau_st(const std::deque<element_lu>& elements, const std::unordered_map<unsigned long, int>& par_id,
              std::size_t budget);

    // The ST text of what the connections give (side by side: OR). False,
    // with the reason, when the network cannot be read.
    bool texte(const std::vector<connexion_lue>& sources, std::string& st, std::string& raison);

    // Whether a condition used the element.
    bool utilise(std::size_t element) const { return utilises_[element] != 0; }

private:
    using cle = std::pair<int, std::string>;  // element, output parameter

    bool evalue(const cle& racine, std::string& raison);
    bool dependances(const cle& c, std::vector<cle>& deps, std::string& raison) const;
    std::string calcule(const cle& c) const;
    std::string valeur(const std::vector<connexion_lue>& sources) const;
    bool cles(const std::vector<connexion_lue>& sources, std::vector<cle>& deps, std::string& raison) const;

    const std::deque<element_lu>& el_;
    const std::unordered_map<unsigned long, int>& par_id_;
    std::map<std::string, int> connecteurs_;  // a connector by its name
    std::map<cle, std::string> textes_;
    std::map<cle, std::string> echecs_;  // elements that cannot be read, and why
    std::vector<char> utilises_;
    std::size_t budget_;
};

}  // namespace plcopen

#endif
