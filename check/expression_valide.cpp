// Receptivities and assertions checked against the chart's vocabulary.
#include <algorithm>
#include <string>

#include "check/chart_expression_checker.h"
#include "check/receptivity_check.h"
#include "model/gt_norm.h"

chart_expression_checker::chart_expression_checker(const tpen_fichier& chart)
    : noms_etapes(chart) {
    checker.add_operator("+", expressions_checker::INFIXE);
    checker.add_operator("or", expressions_checker::INFIXE);
    checker.add_operator("OR", expressions_checker::INFIXE);
    checker.add_operator("*", expressions_checker::INFIXE);
    checker.add_operator("and", expressions_checker::INFIXE);
    checker.add_operator("AND", expressions_checker::INFIXE);
    checker.add_operator("!", expressions_checker::PREFIXE);
    checker.add_operator("not", expressions_checker::PREFIXE);
    checker.add_operator("NOT", expressions_checker::PREFIXE);

    checker.add_factor("(", ")");
    checker.add_factor("[", "]");

    // Inputs only: outputs are driven by the chart and cannot be tested.
    const int inputs =
        table_size(chart.table_inputs);
    for (int i = 0; i < inputs; ++i) checker.add_variable(chart.table_inputs[i].nom_var);
    checker.add_variable("1");
    checker.add_variable("0");
    checker.add_variable("tick");
    // Activity, rising edge and falling edge of every step: "X", "RE" or "FE"
    // followed by the step's number, looked up by that number.
    checker.operande_supplementaire = [this](const std::string& tok) {
        for (const char* prefixe : {"X", "RE", "FE"}) {
            const std::size_t n = std::char_traits<char>::length(prefixe);
            if (tok.compare(0, n, prefixe) == 0 &&
                noms_etapes.contains(std::string_view(tok).substr(n)))
                return true;
        }
        return false;
    };
}

int chart_expression_checker::valide(const std::string& expression) {
    return checker.check(expression) == 0 ? 1 : 0;
}

int chart_expression_checker::receptivite_valide(const std::string& receptivite) {
    const auto expression_valide = [this](const std::string& e) { return valide(e) == 1; };
    return verifie_receptivite(receptivite, expression_valide).valide() ? 1 : 0;
}

int tpen_fichier::expression_boolenne_valide(const std::string& expression) const {
    return chart_expression_checker(*this).valide(expression);
}
