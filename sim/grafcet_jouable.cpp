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

std::string nom_transition(const tpen_transition& t) {
    return "transition t" + std::to_string(t.num_grafcet);
}

std::string nom_action(const tpen_etape& e, std::size_t k) {
    return "step " + e.nom_etape + ": action " + std::to_string(k + 1);
}

// The first input whose name is declared twice or also names a constant, the
// tick or a step variable, which would make expressions and scenarios
// ambiguous; empty when none.
std::string entree_ambigue(const grafcet_jouable& g, const vocabulaire_jeu& vocabulaire) {
    const vocabulaire_jeu sans_entrees({}, g.etapes);
    for (std::size_t k = 0; k < g.entrees.size(); ++k) {
        const std::string& nom = g.entrees[k].nom;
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
    return std::string();
}

// Compiles the played actions of step e; the reason when one cannot be played.
std::string compiler_actions(const tpen_etape& e, const grafcet_jouable& g,
                             const vocabulaire_jeu& vocabulaire, std::vector<action_jeu>& actions,
                             std::vector<std::string>& avertissements) {
    for (std::size_t k = 0; k < e.actions.size(); ++k) {
        const tpen_action& a = e.actions[k];
        action_jeu jouee;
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
        if (a.ident_output < 0 || a.ident_output >= static_cast<int>(g.sorties.size()))
            return nom_action(e, k) + " names no output";
        const signal_jeu& sortie = g.sorties[static_cast<std::size_t>(a.ident_output)];
        if (jouee.genre != action_jeu::IMPULSION && sortie.evenement) {
            avertissements.push_back(nom_action(e, k) + " (" + a.convert_qualificatif() +
                                     " on the event output " + cite(sortie.nom) +
                                     ") is not played; event outputs are emitted by P actions");
            continue;
        }
        jouee.sortie = a.ident_output;
        if (!jouee.condition.compiler(a.condition, vocabulaire))
            return nom_action(e, k) + ": condition " + cite(a.condition) +
                   " is not a valid expression";
        actions.push_back(std::move(jouee));
    }
    return std::string();
}

// Compiles transition t; the reason when it cannot be played.
std::string compiler_transition(const tpen_transition& t, int nb_etapes,
                                const vocabulaire_jeu& vocabulaire, transition_jeu& jouee) {
    jouee.numero = t.num_grafcet;
    for (const ensemble_indices* etapes : {&t.etapes_amont, &t.etapes_aval})
        for (int s : *etapes)
            if (s < 0 || s >= nb_etapes) return nom_transition(t) + " is linked to a missing step";
    jouee.amont.assign(t.etapes_amont.begin(), t.etapes_amont.end());
    jouee.aval.assign(t.etapes_aval.begin(), t.etapes_aval.end());

    const std::string& r = t.receptivite;
    const parties_receptivite parties = decoupe_receptivite(r);
    if (!parties.avec_evenement) {
        jouee.a_booleen = true;
        if (!jouee.booleen.compiler(r, vocabulaire))
            return nom_transition(t) + ": receptivity " + cite(r) + " is not a valid expression";
        return std::string();
    }
    const std::string& evenement = parties.evenement;
    const std::string& booleen = parties.booleen;
    jouee.a_evenement = true;
    if (!jouee.evenement.compiler(evenement, vocabulaire))
        return nom_transition(t) + ": event part " + cite(evenement) + " of receptivity " +
               cite(r) + " is not a valid expression";
    jouee.a_booleen = !booleen.empty();
    if (jouee.a_booleen && !jouee.booleen.compiler(booleen, vocabulaire))
        return nom_transition(t) + ": boolean part " + cite(booleen) + " of receptivity " +
               cite(r) + " is not a valid expression";
    return std::string();
}

// The temporisations transition t reads, each once, in order of first use.
void noter_temporisations(transition_jeu& t) {
    const auto noter = [&t](const operande_jeu& o) {
        if (o.genre != operande_jeu::TEMPORISATION) return;
        for (int k : t.temporisations)
            if (k == o.index) return;
        t.temporisations.push_back(o.index);
    };
    if (t.a_evenement) t.evenement.pour_chaque_operande(noter);
    if (t.a_booleen) t.booleen.pour_chaque_operande(noter);
}

// Indexes the temporisations by the step or input they follow.
void indexer_temporisations(grafcet_jouable& g) {
    g.debut_temporisations_etape.assign(g.etapes.size() + 1, 0);
    g.temporisations_entree.assign(g.entrees.size(), {});
    for (const temporisation_jeu& t : g.temporisations)
        if (t.variable.genre == operande_jeu::ACTIVITE)
            ++g.debut_temporisations_etape[static_cast<std::size_t>(t.variable.index) + 1];
    for (std::size_t s = 0; s < g.etapes.size(); ++s)
        g.debut_temporisations_etape[s + 1] += g.debut_temporisations_etape[s];
    g.temporisations_etape.resize(static_cast<std::size_t>(g.debut_temporisations_etape.back()));
    std::vector<int> suivant(g.debut_temporisations_etape.begin(),
                             g.debut_temporisations_etape.end() - 1);
    for (std::size_t k = 0; k < g.temporisations.size(); ++k) {
        const operande_jeu& v = g.temporisations[k].variable;
        const std::size_t i = static_cast<std::size_t>(v.index);
        if (v.genre == operande_jeu::ACTIVITE)
            g.temporisations_etape[static_cast<std::size_t>(suivant[i]++)] = static_cast<int>(k);
        else
            g.temporisations_entree[i].push_back(static_cast<int>(k));
    }
}

// Appends e's program to the shared code; where it ends.
std::uint32_t copier_programme(const expression_jeu& e, grafcet_jouable& g) {
    const std::vector<expression_jeu::instruction>& p = e.programme();
    g.code.insert(g.code.end(), p.begin(), p.end());
    g.profondeur_max = std::max(g.profondeur_max, e.profondeur());
    return static_cast<std::uint32_t>(g.code.size());
}

// Lays the played actions, the transitions' steps and receptivities and the
// steps' offsets out in the flat arrays the player reads.
void aplatir(grafcet_jouable& g) {
    // Every array is sized once, so that none holds room it does not use.
    std::size_t nb_actions = 0, nb_instructions = 0, nb_liees = 0;
    for (const std::vector<action_jeu>& a : g.actions) {
        nb_actions += a.size();
        for (const action_jeu& x : a) nb_instructions += x.condition.programme().size();
    }
    for (const transition_jeu& t : g.transitions) {
        nb_liees += t.amont.size() + t.aval.size();
        nb_instructions += t.evenement.programme().size() + t.booleen.programme().size();
    }
    g.actions_plates.reserve(nb_actions);
    g.code.reserve(nb_instructions);
    g.etapes_liees.reserve(nb_liees);
    g.etapes_plates.resize(g.etapes.size() + 1);
    for (std::size_t s = 0; s <= g.etapes.size(); ++s) {
        etape_plate& e = g.etapes_plates[s];
        e.actions = static_cast<std::uint32_t>(g.actions_plates.size());
        e.transitions_aval = static_cast<std::uint32_t>(g.debut_aval[s]);
        e.temporisations = static_cast<std::uint32_t>(g.debut_temporisations_etape[s]);
        if (s == g.etapes.size()) break;
        for (const action_jeu& a : g.actions[s]) {
            action_plate p;
            p.genre = a.genre;
            p.sortie = a.sortie;
            p.code = static_cast<std::uint32_t>(g.code.size());
            p.fin_code = copier_programme(a.condition, g);
            g.actions_plates.push_back(p);
        }
    }
    g.transitions_plates.resize(g.transitions.size());
    for (std::size_t k = 0; k < g.transitions.size(); ++k) {
        const transition_jeu& t = g.transitions[k];
        transition_plate& p = g.transitions_plates[k];
        p.etapes = static_cast<std::uint32_t>(g.etapes_liees.size());
        g.etapes_liees.insert(g.etapes_liees.end(), t.amont.begin(), t.amont.end());
        p.fin_amont = static_cast<std::uint32_t>(g.etapes_liees.size());
        g.etapes_liees.insert(g.etapes_liees.end(), t.aval.begin(), t.aval.end());
        p.fin_aval = static_cast<std::uint32_t>(g.etapes_liees.size());
        p.code = static_cast<std::uint32_t>(g.code.size());
        p.fin_evenement = t.a_evenement ? copier_programme(t.evenement, g) : p.code;
        p.fin_booleen = t.a_booleen ? copier_programme(t.booleen, g) : p.fin_evenement;
    }
}

}  // namespace

std::unique_ptr<grafcet_jouable> grafcet_jouable::compiler(
    const tpen_fichier& chart, std::string& refus, std::vector<std::string>& avertissements,
    bool avec_assertions) {
    auto g = std::make_unique<grafcet_jouable>();
    refus.clear();

    for (const tpen_etape& e : chart.table_etapes) {
        // A code outside the nine kinds counts as NS, as chart files write it.
        const int genre = code_etape::connu(e.type_etape) ? e.type_etape : code_etape::NS;
        if (genre != code_etape::IS && genre != code_etape::NS) {
            refus = "step " + e.nom_etape + ": " + e.convert_type() +
                    " steps are not played; only IS and NS steps are";
            return nullptr;
        }
        if (genre == code_etape::IS) g->initiales.push_back(g->nb_etapes());
        g->etapes.push_back(e.nom_etape);
    }
    const std::string repete = chart.verif_noms_identiques_etapes();
    if (!repete.empty()) {
        refus = "step " + repete + ": another step has the same number";
        return nullptr;
    }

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
    vocabulaire_jeu vocabulaire(noms_entrees, g->etapes, evenements);
    refus = entree_ambigue(*g, vocabulaire);
    if (!refus.empty()) return nullptr;
    vocabulaire.recueillir_temporisations(g->temporisations);

    g->actions.resize(g->etapes.size());
    for (std::size_t s = 0; s < chart.table_etapes.size(); ++s) {
        refus =
            compiler_actions(chart.table_etapes[s], *g, vocabulaire, g->actions[s], avertissements);
        if (!refus.empty()) return nullptr;
    }

    g->transitions.resize(chart.table_transitions.size());
    for (std::size_t t = 0; t < chart.table_transitions.size(); ++t) {
        refus = compiler_transition(chart.table_transitions[t], g->nb_etapes(), vocabulaire,
                                    g->transitions[t]);
        if (!refus.empty()) return nullptr;
        noter_temporisations(g->transitions[t]);
    }
    if (avec_assertions) {
        g->assertions.resize(chart.table_assertions.size());
        for (std::size_t k = 0; k < chart.table_assertions.size(); ++k)
            if (!g->assertions[k].compiler(chart.table_assertions[k], vocabulaire)) {
                refus = "assertion " + std::to_string(k + 1) + " " +
                        cite(chart.table_assertions[k]) + " is not a valid expression";
                return nullptr;
            }
    }
    indexer_temporisations(*g);

    // Index the transitions by their upstream steps.
    g->debut_aval.assign(g->etapes.size() + 1, 0);
    for (const transition_jeu& t : g->transitions)
        for (int s : t.amont) ++g->debut_aval[static_cast<std::size_t>(s) + 1];
    for (std::size_t s = 0; s < g->etapes.size(); ++s) g->debut_aval[s + 1] += g->debut_aval[s];
    g->aval_de.resize(static_cast<std::size_t>(g->debut_aval.back()));
    std::vector<int> suivant(g->debut_aval.begin(), g->debut_aval.end() - 1);
    for (int t = 0; t < g->nb_transitions(); ++t) {
        const transition_jeu& tr = g->transitions[static_cast<std::size_t>(t)];
        if (tr.amont.empty()) g->sources.push_back(t);
        for (int s : tr.amont)
            g->aval_de[static_cast<std::size_t>(suivant[static_cast<std::size_t>(s)]++)] = t;
    }
    aplatir(*g);
    return g;
}
