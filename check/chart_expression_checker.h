// A checker filled once with a chart's vocabulary (operators, brackets,
// inputs, constants and step variables), to check many expressions of the
// same chart without building the vocabulary again for each one. The checker
// refers to the chart's step numbers: the chart must outlive it, unchanged.
#ifndef KVQ_CHECK_CHART_EXPRESSION_CHECKER_H
#define KVQ_CHECK_CHART_EXPRESSION_CHECKER_H

#include <string>
#include <string_view>

#include "check/Stringexp.h"
#include "model/gt_norm.h"
#include "support/flat_index.h"

class chart_expression_checker {
public:
    explicit chart_expression_checker(const tpen_fichier& chart);
    // 1 when the expression is valid for the chart, else 0.
    int valide(const std::string& expression);

    chart_expression_checker(const chart_expression_checker&) = delete;
    chart_expression_checker& operator=(const chart_expression_checker&) = delete;

private:
    // The number of the step at a position of the chart's step table.
    struct nom_etape_at {
        const tpen_fichier* chart;
        std::string_view operator()(int k) const { return chart->table_etapes[k].nom_etape; }
    };
    int nb_etapes_vus;  // steps of the table that count
    kvq::flat_index<std::string_view, nom_etape_at> noms_etapes;
    expressions_checker checker;
};

#endif
