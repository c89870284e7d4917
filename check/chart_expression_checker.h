// A checker filled once with a chart's vocabulary (operators, brackets,
// inputs, constants, step variables and temporisations), to check many
// expressions of the same chart without building the vocabulary again for
// each one. The checker refers to the chart's step numbers and input names:
// the chart must outlive it, unchanged.
#ifndef KVQ_CHECK_CHART_EXPRESSION_CHECKER_H
#define KVQ_CHECK_CHART_EXPRESSION_CHECKER_H

#include <string>
#include <string_view>
#include <unordered_set>

#include "check/Stringexp.h"
#include "check/step_number_set.h"
#include "model/gt_norm.h"

class chart_expression_checker {
public:
    explicit chart_expression_checker(const tpen_fichier& chart);
    // 1 when the expression is valid for the chart, else 0.
    int valide(const std::string& expression);
    // 1 when both parts of the receptivity are valid for the chart
    // (verifie_receptivite), else 0.
    int receptivite_valide(const std::string& receptivite);

    chart_expression_checker(const chart_expression_checker&) = delete;
    chart_expression_checker& operator=(const chart_expression_checker&) = delete;

private:
    // True when `tok` is a step variable of the chart ("X3", "RE3", "FE3").
    bool variable_etape_du_graphe(std::string_view tok) const;
    // True when `v` may stand as the V of a temporisation: a step's activity
    // or a bool input.
    bool variable_temporisable(std::string_view v) const;

    step_number_set noms_etapes;
    std::unordered_set<std::string_view> entrees_bool;
    expressions_checker checker;
};

#endif
