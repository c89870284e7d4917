// Signals of an imported chart.
#include "interop/plcopen_signaux.h"

#include <climits>
#include <cstdlib>

#include "interop/plcopen_import_textes.h"
#include "interop/st_jetons.h"

namespace plcopen {

// The first variable with a given key wins and later ones are skipped. The type comes from kvq's
// data when present, otherwise bool. Variables from lists other than inputs and outputs are only
// remembered with their list name; declare reports those that are never used.
signaux_import::signaux_import(const pou_lu& pou, std::vector<std::string>& notes)
    : notes_(notes), de_kvq_(pou.a_kvq), actions_pou_(pou.actions_pou) {
    for (const variable_lue& v : pou.variables) {
        const std::string k = cle(v.nom);
        if (noms_.count(k)) continue;
        const std::string nom = nomme(v.nom);
        std::string type = "bool";
        if (v.a_kvq && v.kvq.count("type")) type = v.kvq.at("type");
        else if (!v.type.empty() && v.type != "BOOL" && (v.liste == "inputVars" || v.liste == "outputVars"))
            notes_.push_back((v.liste == "inputVars" ? "input '" : "output '") + v.nom + "' is of type " + v.type +
                             "; imported as a bool signal");
        if (v.liste == "inputVars") {
            entrees_.push_back({type, nom});
            cles_entrees_.insert(k);
        } else if (v.liste == "outputVars") {
            index_sorties_.emplace(k, static_cast<int>(sorties_.size()));
            sorties_.push_back({type, nom});
        } else {
            autres_.emplace(k, v.liste);
        }
    }
}

// Keys are exact for kvq's own charts. Otherwise they are upper-cased, so names differing only in
// case match, as ST names do.
std::string signaux_import::cle(const std::string& nom) const { return de_kvq_ ? nom : st::en_majuscules(nom); }

// Returns the first of base, base_2, base_3, … not yet taken. It does not reserve the name;
// callers insert it into pris_.
std::string signaux_import::libre(const std::string& base) const {
    std::string n = base;
    for (int i = 2; pris_.count(n); ++i) n = base + "_" + std::to_string(i);
    return n;
}

// Names are memoised by key, so every spelling of one variable gets the same name. A kvq chart
// keeps names verbatim; others pass through nom_de_signal and are made unique, with a note when
// the name changes.
std::string signaux_import::nomme(const std::string& nom) {
    const std::string k = cle(nom);
    const auto connu = noms_.find(k);
    if (connu != noms_.end()) return connu->second;
    const std::string n = de_kvq_ ? nom : libre(nom_de_signal(nom));
    if (n != nom) notes_.push_back("variable '" + nom + "' is named '" + n + "' (a name kvq reads as one operand)");
    pris_.insert(n);
    noms_.emplace(k, n);
    return n;
}

std::string signaux_import::lue(const std::string& nom) {
    const std::string k = cle(nom);
    const std::string n = nomme(nom);
    // Records each key once, in first-read order, so that declare adds inputs in that order.
    if (utilises_.insert(k).second) lus_.push_back(k);
    return n;
}

// Memoised by piece. A new replacement becomes a bool input at once, without a key, so declare
// never adds it twice.
std::string signaux_import::remplacant(const std::string& piece, const std::string& nom) {
    const auto connu = remplacants_.find(piece);
    if (connu != remplacants_.end()) return connu->second;
    const std::string n = libre(nom_de_signal(nom));
    pris_.insert(n);
    remplacants_.emplace(piece, n);
    entrees_.push_back({"bool", n});
    return n;
}

// An output that is not declared is appended; it is an event when the action is a pulse. Marking
// it used stops declare from also reporting the variable as not imported.
int signaux_import::sortie(const std::string& nom, bool evenement) {
    const std::string k = cle(nom);
    const auto it = index_sorties_.find(k);
    if (it != index_sorties_.end()) return it->second;
    const auto autre = autres_.find(k);
    notes_.push_back(autre != autres_.end()
                         ? "variable '" + nom + "' (" + autre->second + ") becomes an output, driven by actions"
                         : "output '" + nom + "' is declared: actions drive it and the POU declares no such variable");
    utilises_.insert(k);
    const int i = static_cast<int>(sorties_.size());
    index_sorties_.emplace(k, i);
    sorties_.push_back({evenement ? "event" : "bool", nomme(nom)});
    return i;
}

// N, R, S and P are kept (P1 is P); D and L with a duration become N actions
// whose condition is the temporisation that says them; P0 becomes P, and the
// other qualifiers keep their kvq code, which kvq does not play.
void signaux_import::qualifie(tpen_action& action, const action_lue& a, const std::string& etape, const std::string& de) {
    const std::string& q = a.qualificatif;
    // PLCopen's qualifiers have kvq's names.
    action.qualificatif = q == "P1" || q == "P0" ? code_qualificatif::P : code_qualificatif::code_de(q);
    long long ms = 0;
    const std::string duree = st::duree_ms(a.duree, ms) ? st::duree_kvq(ms) : std::string();
    if (q == "P1" && !de_kvq_) notes_.push_back(de + ": qualifier P1 is imported as P");
    if (action.qualificatif == code_qualificatif::VIDE) {
        action.qualificatif = code_qualificatif::N;
        notes_.push_back(de + ": qualifier " + q + " is not one PLCopen names; imported as N");
    } else if (q == "P0") {
        notes_.push_back(de + ": qualifier P0 (a pulse when the step is left) is imported as P (a pulse when it "
                              "becomes active)");
    } else if ((q == "D" || q == "L") && !duree.empty()) {
        action.qualificatif = code_qualificatif::N;
        // For a duration that converts to d, D gives the condition d/X plus the step's number, and
        // L the same negated. An existing condition c other than "1" is kept as "d/X… * (c)".
        const std::string temporisation = (q == "L" ? "!" : "") + duree + "/X" + etape;
        action.condition = action.condition == "1" ? temporisation : temporisation + " * (" + action.condition + ")";
        notes_.push_back(de + ": qualifier " + q + " " + a.duree + " becomes N with the condition " + action.condition);
        return;
    } else if (action.qualificatif > code_qualificatif::P) {
        if (!de_kvq_ || !a.duree.empty())
            notes_.push_back(de + ": qualifier " + q + " is kept, but kvq does not play it" +
                         (a.duree.empty() ? std::string() : ", and its duration " + a.duree + " is not imported"));
        return;
    }
    if (!a.duree.empty()) notes_.push_back(de + ": its duration " + a.duree + " is not imported");
}

void signaux_import::ajoute_action(tpen_fichier& f, int etape, const action_lue& a, const std::string& qui,
                                   const std::string& condition) {
    const std::string de = qui + ", action " + (a.a_reference ? "'" + a.reference + "'" : "without a name");
    tpen_action action;
    // Condition precedence: kvq's data wins over the caller's condition, which wins over the
    // action's default. The condition is set before qualifie because D and L combine with it.
    if (!condition.empty()) action.condition = condition;
    if (a.a_kvq && a.kvq.count("condition")) action.condition = a.kvq.at("condition");
    qualifie(action, a, f.table_etapes[static_cast<std::size_t>(etape)].nom_etape, de);
    if (!a.indicateur.empty()) notes_.push_back(de + ": its indicator " + a.indicateur + " is not imported");

    if (a.a_reference) {
        if (actions_pou_.count(a.reference))
            notes_.push_back(de + ": the action's code in the POU is not imported; the step drives an output of its name");
        // The output is an event exactly when the qualifier ended up as P.
        action.ident_output = sortie(a.reference, action.qualificatif == code_qualificatif::P);
    } else if (a.a_kvq && a.kvq.count("output")) {
        const long i = std::strtol(a.kvq.at("output").c_str(), nullptr, 10);
        // A kvq output index that does not fit an int becomes -1, which the export later treats as
        // no output.
        action.ident_output = i < INT_MIN || i > INT_MAX ? -1 : static_cast<int>(i);
    } else {
        // An action with neither a reference nor a kvq output index is dropped.
        notes_.push_back(de + (a.corps_inline ? ": inline code" : ": no variable") + " is not imported");
        return;
    }
    f.table_etapes[static_cast<std::size_t>(etape)].actions.push_back(action);
}

// This copies the signal tables into the chart, so it must run after every lue, sortie and
// remplacant call.
void signaux_import::declare(tpen_fichier& f, bool au_besoin) {
    if (au_besoin)
        for (const std::string& k : lus_) {
            if (cles_entrees_.count(k)) continue;
            const std::string& nom = noms_.at(k);
            const auto autre = autres_.find(k);
            notes_.push_back(autre != autres_.end()
                                 ? "variable '" + nom + "' (" + autre->second + ") becomes an input, read by conditions"
                                 : "input '" + nom + "' is declared: conditions read it and the POU declares no such variable");
            entrees_.push_back({"bool", nom});
            cles_entrees_.insert(k);
        }
    // A variable from another list is reported when nothing used it, or when au_besoin is off and
    // it did not become an output.
    for (const auto& autre : autres_)
        if (!utilises_.count(autre.first) || (!au_besoin && !index_sorties_.count(autre.first)))
            notes_.push_back("variable '" + noms_.at(autre.first) + "' (" + autre.second + ") is not imported");
    f.table_inputs = entrees_;
    f.table_outputs = sorties_;
    f.nb_inputs = static_cast<int>(entrees_.size());
    f.nb_outputs = static_cast<int>(sorties_.size());
}

}  // namespace plcopen
