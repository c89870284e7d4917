// The signals of an imported chart: the POU's input and output variables,
// the outputs its actions drive and the inputs its conditions read.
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

    // Records the operands a translated receptivity reads.
    void utilise(const std::string& receptivite);

    // Appends an action to step `etape` of f; its output is the variable of
    // the action's reference, declared as an output when needed.
    void ajoute_action(tpen_fichier& f, int etape, const action_lue& a, const std::string& qui);

    // Puts the signal tables into f. With `au_besoin`, operands that
    // conditions read and no input declares become bool inputs.
    void declare(tpen_fichier& f, bool au_besoin);

private:
    int sortie(const std::string& nom, bool evenement);

    std::vector<std::string>& notes_;
    std::vector<gt_declaration_variables> entrees_, sorties_;
    std::map<std::string, int> index_sorties_;
    std::set<std::string> noms_entrees_;
    std::map<std::string, std::string> autres_;  // other variables: name, list
    std::set<std::string> utilises_;             // read by conditions or driven by actions
    std::vector<std::string> lus_;               // operands read, in order of first use
    const std::map<std::string, bool>& actions_pou_;
};

}  // namespace plcopen

#endif
