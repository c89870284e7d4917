// Signals of an imported chart.
#include "interop/plcopen_signaux.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "check/receptivity_vocabulary.h"

namespace plcopen {
namespace {

gt_declaration_variables declaration(const variable_lue& v, const std::string& role,
                                     std::vector<std::string>& notes) {
    if (v.a_kvq && v.kvq.count("type")) return {v.kvq.at("type"), v.nom};
    if (!v.type.empty() && v.type != "BOOL")
        notes.push_back(role + " '" + v.nom + "' is of type " + v.type + "; imported as a bool signal");
    return {"bool", v.nom};
}

// An operand of a receptivity that names a signal (not a constant, an
// operator, the tick or a step variable).
bool nomme_un_signal(const std::string& t) {
    if (t.empty() || !(std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) return false;
    if (operateur_de(t) != operateur_receptivite::aucun || t == mot_tick) return false;
    reference_etape r;
    return !(decoupe_variable_etape(t, r) && numero_etape_en_chiffres(r.numero));
}

}  // namespace

signaux_import::signaux_import(const pou_lu& pou, std::vector<std::string>& notes)
    : notes_(notes), actions_pou_(pou.actions_pou) {
    for (const variable_lue& v : pou.variables) {
        if (v.liste == "inputVars") {
            entrees_.push_back(declaration(v, "input", notes_));
            noms_entrees_.insert(v.nom);
        } else if (v.liste == "outputVars") {
            index_sorties_.emplace(v.nom, static_cast<int>(sorties_.size()));
            sorties_.push_back(declaration(v, "output", notes_));
        } else {
            autres_.emplace(v.nom, v.liste);
        }
    }
}

void signaux_import::utilise(const std::string& receptivite) {
    for (std::size_t pos = 0; pos < receptivite.size();) {
        const std::string t = jeton_receptivite(receptivite, pos, true);
        if (nomme_un_signal(t) && utilises_.insert(t).second) lus_.push_back(t);
    }
}

int signaux_import::sortie(const std::string& nom, bool evenement) {
    const auto it = index_sorties_.find(nom);
    if (it != index_sorties_.end()) return it->second;
    const auto autre = autres_.find(nom);
    notes_.push_back(autre != autres_.end()
                         ? "variable '" + nom + "' (" + autre->second + ") becomes an output, driven by actions"
                         : "output '" + nom + "' is declared: actions drive it and the POU declares no such variable");
    utilises_.insert(nom);
    const int i = static_cast<int>(sorties_.size());
    index_sorties_.emplace(nom, i);
    sorties_.push_back({evenement ? "event" : "bool", nom});
    return i;
}

void signaux_import::ajoute_action(tpen_fichier& f, int etape, const action_lue& a, const std::string& qui) {
    const std::string de = qui + ", action " + (a.a_reference ? "'" + a.reference + "'" : "without a name");
    tpen_action action;
    // The nine qualifiers kvq writes keep their codes; P1 is P.
    action.qualificatif = code_qualificatif::VIDE;
    for (int q = code_qualificatif::premier; q <= code_qualificatif::dernier; ++q)
        if (a.qualificatif == code_qualificatif::texte(q)) action.qualificatif = q;
    if (!code_qualificatif::connu(action.qualificatif)) {
        action.qualificatif = a.qualificatif == "P1" ? code_qualificatif::P : code_qualificatif::N;
        notes_.push_back(de + ": qualifier " + a.qualificatif + " is imported as " +
                         code_qualificatif::texte(action.qualificatif) +
                         " (kvq's qualifiers are N, R, S, P, L, D, SD, DS and SL)");
    }
    if (!a.duree.empty()) notes_.push_back(de + ": its duration " + a.duree + " is not imported");
    if (!a.indicateur.empty()) notes_.push_back(de + ": its indicator " + a.indicateur + " is not imported");
    if (a.a_kvq && a.kvq.count("condition")) action.condition = a.kvq.at("condition");

    if (a.a_reference) {
        if (actions_pou_.count(a.reference))
            notes_.push_back(de + ": the action's code in the POU is not imported; the step drives an output of its name");
        action.ident_output = sortie(a.reference, action.qualificatif == code_qualificatif::P);
    } else if (a.a_kvq && a.kvq.count("output")) {
        const long i = std::strtol(a.kvq.at("output").c_str(), nullptr, 10);
        action.ident_output = i < INT_MIN || i > INT_MAX ? -1 : static_cast<int>(i);
    } else {
        notes_.push_back(de + (a.corps_inline ? ": inline code" : ": no variable") + " is not imported");
        return;
    }
    f.table_etapes[static_cast<std::size_t>(etape)].actions.push_back(action);
}

void signaux_import::declare(tpen_fichier& f, bool au_besoin) {
    if (au_besoin)
        for (const std::string& nom : lus_) {
            if (noms_entrees_.count(nom)) continue;
            const auto autre = autres_.find(nom);
            notes_.push_back(autre != autres_.end()
                                 ? "variable '" + nom + "' (" + autre->second + ") becomes an input, read by conditions"
                                 : "input '" + nom + "' is declared: conditions read it and the POU declares no such variable");
            entrees_.push_back({"bool", nom});
            noms_entrees_.insert(nom);
        }
    for (const auto& autre : autres_)
        if (!utilises_.count(autre.first) || (!au_besoin && !index_sorties_.count(autre.first)))
            notes_.push_back("variable '" + autre.first + "' (" + autre.second + ") is not imported");
    f.table_inputs = entrees_;
    f.table_outputs = sorties_;
    f.nb_inputs = static_cast<int>(entrees_.size());
    f.nb_outputs = static_cast<int>(sorties_.size());
}

}  // namespace plcopen
