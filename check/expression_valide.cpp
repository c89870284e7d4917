// Receptivities and assertions checked against the chart's vocabulary.
#include <algorithm>
#include <string>

#include "check/chart_expression_checker.h"
#include "check/receptivity_check.h"
#include "check/receptivity_vocabulary.h"
#include "model/gt_norm.h"

// The checker is filled once from the shared tables. Only the "non" operator becomes a prefix
// operator; "et" and "ou" become infix. Every bracket pair is added, and the listed operands are
// the inputs and the constants. Step variables and temporisations are left to the
// operande_supplementaire test, so the list does not grow with the chart's steps.
chart_expression_checker::chart_expression_checker(const tpen_fichier& chart)
    : noms_etapes(chart) {
    for (const texte_operateur& o : operateurs_receptivite)
        checker.add_operator(o.texte, o.operateur == operateur_receptivite::non
                                          ? expressions_checker::PREFIXE
                                          : expressions_checker::INFIXE);
    for (const auto& paire : crochets_receptivite) checker.add_factor(paire[0], paire[1]);

    // Inputs only: outputs are driven by the chart and cannot be tested.
    const int inputs = table_size(chart.table_inputs);
    for (int i = 0; i < inputs; ++i) {
        const gt_declaration_variables& d = chart.table_inputs[i];
        checker.add_variable(d.nom_var);
        // Event inputs are still operands, but only the other inputs may stand as the V of a
        // temporisation.
        if (d.type_var != "event") entrees_bool.insert(d.nom_var);
    }
    checker.add_variable(constante_vraie);
    checker.add_variable(constante_fausse);
    checker.add_variable(mot_tick);
    // Step variables and temporisations are looked up, not listed.
    checker.temporisations = true;
    // The lambda captures `this`. Copying is deleted, so no copy of the checker can hold a pointer
    // back to this object.
    checker.operande_supplementaire = [this](const std::string& tok) {
        if (variable_etape_du_graphe(tok)) return true;
        temporisation_lue t;
        return lire_temporisation(
            tok, [this](std::string_view v) { return variable_temporisable(v); }, t);
    };
}

// Any of X, RE or FE counts here, and the number after the prefix must name a step. For example,
// "RE3" gives number "3", which is then looked up in noms_etapes.
bool chart_expression_checker::variable_etape_du_graphe(std::string_view tok) const {
    reference_etape r;
    return decoupe_variable_etape(tok, r) && noms_etapes.contains(r.numero);
}

// Only an activity variable qualifies from the step side, so "RE2" is refused as a V even when
// step 2 exists.
bool chart_expression_checker::variable_temporisable(std::string_view v) const {
    reference_etape r;
    if (decoupe_variable_etape(v, r) && r.genre == variable_etape::activite &&
        noms_etapes.contains(r.numero))
        return true;
    return entrees_bool.count(v) != 0;
}

// check returns 0 for a valid expression and otherwise the position it reached, so any nonzero
// result maps to 0.
int chart_expression_checker::valide(const std::string& expression) {
    return checker.check(expression) == 0 ? 1 : 0;
}

int chart_expression_checker::receptivite_valide(const std::string& receptivite) {
    const auto expression_valide = [this](const std::string& e) { return valide(e) == 1; };
    return verifie_receptivite(receptivite, expression_valide).valide() ? 1 : 0;
}

// The whole vocabulary is built again on every call. Checking many expressions is cheaper through
// one chart_expression_checker.
int tpen_fichier::expression_boolenne_valide(const std::string& expression) const {
    return chart_expression_checker(*this).valide(expression);
}
