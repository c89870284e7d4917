// A small chart for the tests of receptivities: inputs a, b (bool) and c
// (event), output out, and one step numbered 3.
#ifndef KVQ_TESTS_VOCABULARY_CHART_H
#define KVQ_TESTS_VOCABULARY_CHART_H

#include "model/gt_norm.h"

inline tpen_fichier vocabulary_chart() {
    tpen_fichier chart;
    chart.table_inputs = {{"bool", "a"}, {"bool", "b"}, {"event", "c"}};
    chart.nb_inputs = 3;
    chart.table_outputs = {{"bool", "out"}};
    chart.nb_outputs = 1;
    tpen_etape step;
    step.nom_etape = "3";
    chart.table_etapes = {step};
    chart.nb_etapes = 1;
    return chart;
}

#endif
