// Checking that a chart can be played, and compiling it.
#include "sim/grafcet_jouable.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "check/receptivity_check.h"

namespace {

std::string cite(const std::string& texte) {
    return "\"" + texte + "\"";
}

// Transitions are named by their chart number num_grafcet, not by their index in the table.
std::string nom_transition(const tpen_transition& t) {
    return "transition t" + std::to_string(t.num_grafcet);
}

// Messages number actions from 1: k = 0 reads as action 1.
std::string nom_action(const tpen_etape& e, std::size_t k) {
    return "step " + e.nom_etape + ": action " + std::to_string(k + 1);
}

// The first input whose name is declared twice or also names a constant, the
// tick or a step variable, which would make expressions and scenarios
// ambiguous; empty when none.
std::string entree_ambigue(const grafcet_jouable& g, const vocabulaire_jeu& vocabulaire) {
    // Resolving each input's name against a vocabulary built without inputs shows whether the name
    // already means something else.
    const vocabulaire_jeu sans_entrees({}, g.etapes);
    for (std::size_t k = 0; k < g.entrees.size(); ++k) {
        const std::string& nom = g.entrees[k].nom;
        // The full vocabulary resolves a name to a single input index; when that index is not k,
        // another declaration of the same name holds it.
        if (vocabulaire.entree(nom) != static_cast<int>(k))
            return "input " + cite(nom) + " is declared twice";
        operande_jeu o;
        if (sans_entrees.trouver(nom, o)) {
            const char* quoi = o.genre == operande_jeu::CONSTANTE ? "a constant"
                               : o.genre == operande_jeu::TICK    ? "the tick"
                                                                  : "a step variable";
            return "input " + cite(nom) + " has the name of " + quoi;
        }
    }
    // An empty result means no input is ambiguous; the caller tests it with empty().
    return std::string();
}

}  // namespace

// Compiles a chart straight into the flat arrays: each expression is
// compiled into one scratch program and copied into the shared code, so that
// no per-step or per-transition block is ever built.
class grafcet_jouable::compilateur {
public:
    // Only references are held: the chart being built and the vocabulary must outlive the
    // compiler.
    compilateur(grafcet_jouable& g, const vocabulaire_jeu& vocabulaire)
        : g_(g), vocabulaire_(vocabulaire) {}

    // Compiles the played actions of step e, in order; the reason when one
    // cannot be played.
    std::string actions(const tpen_etape& e, std::vector<std::string>& avertissements) {
        for (std::size_t k = 0; k < e.actions.size(); ++k) {
            const tpen_action& a = e.actions[k];
            action_jeu jouee;
            // An unplayed qualifier adds a warning and is skipped rather than refused, so the
            // step's remaining actions are still compiled.
            switch (a.qualificatif) {
                case code_qualificatif::N: jouee.genre = action_jeu::CONTINUE; break;
                case code_qualificatif::P: jouee.genre = action_jeu::IMPULSION; break;
                case code_qualificatif::S: jouee.genre = action_jeu::MISE_A_1; break;
                case code_qualificatif::R: jouee.genre = action_jeu::MISE_A_0; break;
                default:
                    avertissements.push_back(nom_action(e, k) + " (" + a.convert_qualificatif() +
                                             ") is not played; only N, P, S and R actions are");
                    continue;
            }
            // An output index outside the declared outputs refuses the whole chart, unlike an
            // unplayed qualifier.
            if (a.ident_output < 0 || a.ident_output >= static_cast<int>(g_.sorties.size()))
                return nom_action(e, k) + " names no output";
            const signal_jeu& sortie = g_.sorties[static_cast<std::size_t>(a.ident_output)];
            // On an event output only P is kept; N, S and R there add a warning and are skipped.
            if (jouee.genre != action_jeu::IMPULSION && sortie.evenement) {
                avertissements.push_back(nom_action(e, k) + " (" + a.convert_qualificatif() +
                                         " on the event output " + cite(sortie.nom) +
                                         ") is not played; event outputs are emitted by P actions");
                continue;
            }
            jouee.sortie = a.ident_output;
            // The condition's range is the code size before and after copying; a failed copy
            // appends nothing.
            jouee.code = taille_code();
            if (!copier(a.condition))
                return nom_action(e, k) + ": condition " + cite(a.condition) +
                       " is not a valid expression";
            jouee.fin_code = taille_code();
            // Only played actions are appended, so a step's run in actions_ can be shorter than
            // its table of actions.
            g_.actions_.push_back(jouee);
        }
        return std::string();
    }

    // Compiles transition t into its record; the reason when it cannot be played.
    std::string transition(const tpen_transition& t, transition_plate& p) {
        // Every linked step is checked before anything is appended, so a refused transition adds
        // nothing to etapes_liees_.
        for (const ensemble_indices* etapes : {&t.etapes_amont, &t.etapes_aval})
            for (int s : *etapes)
                if (s < 0 || s >= g_.nb_etapes())
                    return nom_transition(t) + " is linked to a missing step";
        // Upstream and downstream steps lie back to back: [etapes, fin_amont) then [fin_amont,
        // fin_aval).
        p.etapes = static_cast<std::uint32_t>(g_.etapes_liees_.size());
        g_.etapes_liees_.insert(g_.etapes_liees_.end(), t.etapes_amont.begin(), t.etapes_amont.end());
        p.fin_amont = static_cast<std::uint32_t>(g_.etapes_liees_.size());
        g_.etapes_liees_.insert(g_.etapes_liees_.end(), t.etapes_aval.begin(), t.etapes_aval.end());
        p.fin_aval = static_cast<std::uint32_t>(g_.etapes_liees_.size());

        p.code = taille_code();
        const std::string& r = t.receptivite;
        const parties_receptivite parties = decoupe_receptivite(r);
        // Without an event part the event range is empty (fin_evenement equals code) and the whole
        // receptivity is the boolean part.
        if (!parties.avec_evenement) {
            p.fin_evenement = p.code;
            if (!copier(r))
                return nom_transition(t) + ": receptivity " + cite(r) + " is not a valid expression";
            p.fin_booleen = taille_code();
            return std::string();
        }
        const std::string& evenement = parties.evenement;
        const std::string& booleen = parties.booleen;
        if (!copier(evenement))
            return nom_transition(t) + ": event part " + cite(evenement) + " of receptivity " +
                   cite(r) + " is not a valid expression";
        p.fin_evenement = taille_code();
        // An empty boolean part compiles to nothing: fin_booleen equals fin_evenement and
        // booleen(t) is an empty program.
        if (!booleen.empty() && !copier(booleen))
            return nom_transition(t) + ": boolean part " + cite(booleen) + " of receptivity " +
                   cite(r) + " is not a valid expression";
        p.fin_booleen = taille_code();
        return std::string();
    }

    // Lays out the elements 0..n-1 by the steps they belong to (etapes_de(k, f)
    // calls f(s) for each step s of element k) into `rangees`, each step's
    // run in the elements' order, and notes in the field `debut` of each
    // step's record where its run starts.
    template <class EtapesDe>
    void indexer(int n, EtapesDe etapes_de, std::uint32_t etape_plate::*debut,
                 std::vector<int>& rangees) {
        // A counting sort. Each step's count goes into the record after it, so the prefix sum
        // leaves in record s the start of step s's run. Example: steps 0, 1, 2 with 2, 0 and 1
        // elements give counts 2, 0, 1 in records 1 to 3, sums 2, 2, 3, starts 0, 2, 2 and three
        // places in rangees. The field must still be zero in every record.
        std::vector<etape_plate>& e = g_.etapes_plates_;
        for (int k = 0; k < n; ++k)
            etapes_de(k, [&e, debut](int s) { ++(e[static_cast<std::size_t>(s) + 1].*debut); });
        for (std::size_t s = 0; s + 1 < e.size(); ++s) e[s + 1].*debut += e[s].*debut;
        // After the prefix sum, the record past the last step holds the total number of places.
        rangees.resize(e.back().*debut);
        std::vector<std::uint32_t> suivant(e.size() - 1);
        // suivant is each step's next free place; the second pass fills the runs in increasing k,
        // so each run keeps the elements' order.
        for (std::size_t s = 0; s < suivant.size(); ++s) suivant[s] = e[s].*debut;
        for (int k = 0; k < n; ++k)
            etapes_de(k, [&](int s) { rangees[suivant[static_cast<std::size_t>(s)]++] = k; });
    }

    // The temporisations indexed by the step or input they follow, and the
    // transitions by their upstream steps.
    void indexer() {
        // A temporisation whose variable is not a step's activity is filed under input v.index.
        g_.temporisations_entree.assign(g_.entrees.size(), {});
        for (std::size_t k = 0; k < g_.temporisations.size(); ++k) {
            const operande_jeu& v = g_.temporisations[k].variable;
            if (v.genre != operande_jeu::ACTIVITE)
                g_.temporisations_entree[static_cast<std::size_t>(v.index)].push_back(static_cast<int>(k));
        }
        // Temporisations that follow a step's activity go into the flat array
        // temporisations_etape_.
        indexer(
            static_cast<int>(g_.temporisations.size()),
            [this](int k, auto f) {
                const operande_jeu& v = g_.temporisations[static_cast<std::size_t>(k)].variable;
                if (v.genre == operande_jeu::ACTIVITE) f(v.index);
            },
            &etape_plate::temporisations, g_.temporisations_etape_);
        // This reads amont(t), so it must run after every transition has been compiled.
        indexer(
            g_.nb_transitions(),
            [this](int t, auto f) {
                for (int s : g_.amont(t)) f(s);
            },
            &etape_plate::transitions_aval, g_.aval_de_);
        // A transition without upstream steps cannot be reached through any step's run in
        // aval_de_, so it is listed in sources.
        for (int t = 0; t < g_.nb_transitions(); ++t)
            if (g_.amont(t).empty()) g_.sources.push_back(t);
    }

private:
    // Offsets into the shared code are kept as 32-bit values.
    std::uint32_t taille_code() const { return static_cast<std::uint32_t>(g_.code_.size()); }

    // Compiles `texte` and appends its program to the shared code; false
    // when it is not a valid expression.
    bool copier(const std::string& texte) {
        // One scratch expression serves every text; its instructions are copied, so nothing in the
        // chart points into it.
        if (!brouillon_.compiler(texte, vocabulaire_)) return false;
        const std::vector<instruction_jeu>& p = brouillon_.instructions();
        g_.code_.insert(g_.code_.end(), p.begin(), p.end());
        // The deepest receptivity or action program is kept, so one evaluation stack of that size
        // serves them all.
        g_.profondeur_max_ = std::max(g_.profondeur_max_, brouillon_.profondeur());
        return true;
    }

    grafcet_jouable& g_;
    const vocabulaire_jeu& vocabulaire_;
    expression_jeu brouillon_;
};


std::unique_ptr<grafcet_jouable> grafcet_jouable::compiler(
    const tpen_fichier& chart, std::string& refus, std::vector<std::string>& avertissements,
    bool avec_assertions) {
    auto g = std::make_unique<grafcet_jouable>();
    // Cleared first, so a returned chart always goes with an empty reason.
    refus.clear();

    g->etapes.reserve(chart.table_etapes.size());
    for (const tpen_etape& e : chart.table_etapes) {
        // A code outside the nine kinds counts as NS, as chart files write it.
        const int genre = code_etape::connu(e.type_etape) ? e.type_etape : code_etape::NS;
        // Any kind other than IS and NS refuses the whole chart.
        if (genre != code_etape::IS && genre != code_etape::NS) {
            refus = "step " + e.nom_etape + ": " + e.convert_type() +
                    " steps are not played; only IS and NS steps are";
            return nullptr;
        }
        // The index is taken before the push, so it is the new step's own index.
        if (genre == code_etape::IS) g->initiales.push_back(g->nb_etapes());
        g->etapes.push_back(e.nom_etape);
    }
    const std::string repete = chart.verif_noms_identiques_etapes();
    if (!repete.empty()) {
        refus = "step " + repete + ": another step has the same number";
        return nullptr;
    }

    // A signal is an event only when its declared type is exactly "event"; any other type counts
    // as bool.
    for (const gt_declaration_variables& d : chart.table_inputs)
        g->entrees.push_back({d.nom_var, d.type_var == "event"});
    for (const gt_declaration_variables& d : chart.table_outputs)
        g->sorties.push_back({d.nom_var, d.type_var == "event"});
    std::vector<std::string> noms_entrees;
    std::vector<char> evenements;
    for (const signal_jeu& s : g->entrees) {
        noms_entrees.push_back(s.nom);
        evenements.push_back(s.evenement ? 1 : 0);
    }
    // Names and event flags are built in the order of g->entrees, so the vocabulary's input
    // indices are those of entrees.
    vocabulaire_jeu vocabulaire(noms_entrees, g->etapes, evenements);
    refus = entree_ambigue(*g, vocabulaire);
    if (!refus.empty()) return nullptr;
    vocabulaire.recueillir_temporisations(g->temporisations);

    // The arrays whose sizes are known are sized once.
    std::size_t nb_actions = 0, nb_liees = 0;
    // These totals include actions that may be skipped, so reserving them keeps actions_ and
    // etapes_liees_ from reallocating while compiling.
    for (const tpen_etape& e : chart.table_etapes) nb_actions += e.actions.size();
    for (const tpen_transition& t : chart.table_transitions)
        nb_liees += t.etapes_amont.size() + t.etapes_aval.size();
    g->actions_.reserve(nb_actions);
    g->etapes_liees_.reserve(nb_liees);
    // One record past the last step, so that step s's ranges end where record s + 1's begin.
    g->etapes_plates_.resize(g->etapes.size() + 1);
    g->transitions_.resize(chart.table_transitions.size());
    g->numeros_.resize(chart.table_transitions.size());

    compilateur c(*g, vocabulaire);
    for (std::size_t s = 0; s < chart.table_etapes.size(); ++s) {
        // Each step's run start is written before its actions are compiled; the extra record then
        // receives the final size.
        g->etapes_plates_[s].actions = static_cast<std::uint32_t>(g->actions_.size());
        refus = c.actions(chart.table_etapes[s], avertissements);
        if (!refus.empty()) return nullptr;
    }
    g->etapes_plates_.back().actions = static_cast<std::uint32_t>(g->actions_.size());

    for (std::size_t t = 0; t < chart.table_transitions.size(); ++t) {
        // numeros_ maps the index t to the chart number that numero(t) and the messages use.
        g->numeros_[t] = chart.table_transitions[t].num_grafcet;
        refus = c.transition(chart.table_transitions[t], g->transitions_[t]);
        if (!refus.empty()) return nullptr;
    }
    // Each assertion is compiled into its own expression_jeu rather than into the shared code, so
    // its depth does not enter profondeur_max_.
    if (avec_assertions) {
        g->assertions.resize(chart.table_assertions.size());
        for (std::size_t k = 0; k < chart.table_assertions.size(); ++k)
            if (!g->assertions[k].compiler(chart.table_assertions[k], vocabulaire)) {
                refus = "assertion " + std::to_string(k + 1) + " " +
                        cite(chart.table_assertions[k]) + " is not a valid expression";
                return nullptr;
            }
    }
    // Indexing comes last: it reads every transition's upstream steps and every temporisation, all
    // complete only now; a refused chart returns before reaching it.
    c.indexer();
    return g;
}
