// The receptivities of imported transitions. Every condition becomes a
// receptivity that Check accepts: what kvq can express is translated (inline
// ST, ST on an inVariable, an FBD or LD network, the ST code of a POU
// transition, negated or not); each piece it cannot express (a comparison
// of numbers, a call, a member, code in another language, a missing
// condition) becomes a new bool input that stands for it, listed with the
// original text, so that the chart still plays with that piece as an input.
#ifndef KVQ_INTEROP_PLCOPEN_CONDITIONS_H
#define KVQ_INTEROP_PLCOPEN_CONDITIONS_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "interop/plcopen_lecture.h"
#include "interop/plcopen_reseau.h"
#include "interop/plcopen_signaux.h"
#include "interop/st_receptivite.h"

namespace plcopen {

class conditions_import {
public:
    conditions_import(const pou_lu& pou, const std::unordered_map<unsigned long, int>& par_id, std::size_t budget,
                      signaux_import& signaux, std::vector<std::string>& notes);

    // The receptivity of a transition numbered `numero`; `etape` gives a
    // step's number from its name.
    std::string receptivite(const element_lu& e, int numero, const numero_de_etape& etape);

    // An action's condition from ST, for the step named `qui`.
    std::string condition_d_action(const std::string& st, const std::string& qui, const numero_de_etape& etape) {
        return traduit(st, qui, etape);
    }

    // Whether a condition used the network element.
    bool utilise(std::size_t element) const { return reseau_.utilise(element); }

private:
    std::string traduit(const std::string& st, const std::string& qui, const numero_de_etape& etape);
    std::string entiere(const std::string& qui, const std::string& nom, const std::string& pourquoi);
    std::string code_de_reference(const std::string& nom) const;

    const pou_lu& pou_;
    signaux_import& signaux_;
    std::vector<std::string>& notes_;
    reseau_st reseau_;
};

// A text quoted in a note: at most 200 characters.
std::string extrait(const std::string& texte);

// The variable and the expression of ST code that is one assignment
// (`Lamp := a AND b;`); false for any other code.
bool affectation(const std::string& code, std::string& variable, std::string& expression);

}  // namespace plcopen

#endif
