// The signals of an imported chart: the POU's input and output variables,
// the outputs its actions drive, the inputs its conditions read, and the
// new inputs that stand for what kvq cannot express.
//
// In files from other tools names follow ST: a variable is the same
// whatever the case of its letters, and each gets one kvq name that kvq
// reads as one operand (interop/plcopen_import_textes.h), distinct from all
// others. Files kvq wrote keep their names exactly.
#ifndef KVQ_INTEROP_PLCOPEN_SIGNAUX_H
#define KVQ_INTEROP_PLCOPEN_SIGNAUX_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "interop/plcopen_lecture.h"
#include "model/gt_norm.h"

namespace plcopen {

class signaux_import {
public:
    // Inputs from inputVars, outputs from outputVars, in file order.
    signaux_import(const pou_lu& pou, std::vector<std::string>& notes);

    // The kvq operand for a variable a condition reads; it becomes an input
    // when no input declares it.
    std::string lue(const std::string& nom);

    // The new bool input that stands for a piece of condition (the same
    // input for the same piece), named after `nom`.
    std::string remplacant(const std::string& piece, const std::string& nom);

    // Appends an action to step `etape` of f; its output is the variable of
    // the action's reference, declared as an output when needed; its
    // condition `condition` when given.
    void ajoute_action(tpen_fichier& f, int etape, const action_lue& a, const std::string& qui,
                       const std::string& condition = "");

    // Puts the signal tables into f. With `au_besoin`, operands that
    // conditions read and no input declares become bool inputs.
    void declare(tpen_fichier& f, bool au_besoin);

private:
    std::string cle(const std::string& nom) const;  // a variable's key: its name, in capitals in ST
    std::string libre(const std::string& base) const;  // base, or base_2, base_3...: the first name not given
    std::string nomme(const std::string& nom);      // a kvq name for a new variable, noted when changed
    int sortie(const std::string& nom, bool evenement);
    void qualifie(tpen_action& action, const action_lue& a, const std::string& etape, const std::string& de);

    std::vector<std::string>& notes_;
    const bool de_kvq_;
    std::vector<gt_declaration_variables> entrees_, sorties_;
    std::set<std::string> pris_;                   // kvq names given
    std::map<std::string, std::string> noms_;      // variable key to kvq name
    std::map<std::string, int> index_sorties_;     // by key
    std::set<std::string> cles_entrees_;
    std::map<std::string, std::string> autres_;    // other variables by key: list
    std::map<std::string, std::string> remplacants_;  // piece to input
    std::set<std::string> utilises_;               // keys read by conditions or driven by actions
    std::vector<std::string> lus_;                 // keys read, in order of first use
    const std::map<std::string, bool>& actions_pou_;
};

}  // namespace plcopen

#endif
