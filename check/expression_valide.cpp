// Receptivities and assertions checked against the chart's vocabulary.
#include <algorithm>
#include <string>

#include "check/Stringexp.h"
#include "model/gt_norm.h"

int tpen_fichier::expression_boolenne_valide(const std::string& expression) const {
    expressions_checker checker;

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
    const int inputs = std::min<int>(nb_inputs, static_cast<int>(table_inputs.size()));
    for (int i = 0; i < inputs; ++i) checker.add_variable(table_inputs[i].nom_var);
    checker.add_variable("1");
    checker.add_variable("0");
    checker.add_variable("tick");
    // Activity, rising edge and falling edge of every step.
    const int etapes = std::min<int>(nb_etapes, static_cast<int>(table_etapes.size()));
    for (int i = 0; i < etapes; ++i) {
        const std::string& nom = table_etapes[i].nom_etape;
        checker.add_variable("X" + nom);
        checker.add_variable("RE" + nom);
        checker.add_variable("FE" + nom);
    }

    return checker.check(expression) == 0 ? 1 : 0;
}
