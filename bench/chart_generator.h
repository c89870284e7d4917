// Generated charts for the benchmarks.
#ifndef KVQ_BENCH_CHART_GENERATOR_H
#define KVQ_BENCH_CHART_GENERATOR_H

#include <map>
#include <string>

#include "model/gt_norm.h"

// n steps and n transitions laid out in columns of 50 pairs, step k above
// transition k, transition k leading into step k + 1 (the last one back to
// step 0). Every transition has one convergence and one divergence, so the
// chart holds 2n links. Built through the editing operations, as the editor
// builds a chart.
inline tpen_fichier generate_column_chart(int n) {
    const int per_column = 50;
    tpen_fichier f;
    f.table_etapes.reserve(static_cast<std::size_t>(n));
    f.table_transitions.reserve(static_cast<std::size_t>(n));
    f.table_liens.reserve(2 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int col = 3 + 6 * (k / per_column);
        const int row = 2 + 6 * (k % per_column);
        // Every third step sits one column aside, so both straight and
        // same-column links occur.
        f.add_fin_etape(tpen_etape(k == 0 ? 1 : 2, static_cast<unsigned long>(k + 1),
                                   col + (k % 3 == 2 ? 1 : 0), row));
        f.add_fin_transition(tpen_transition(col, row + 3, k + 1));
    }
    for (int k = 0; k < n; ++k) {
        f.add_etape_transition_link(k, k);
        f.add_transition_etape_link(k, (k + 1) % n);
    }
    return f;
}

// Charts of any size for the scale benchmarks: steps in columns of 50, step
// k above transition k, transition k leading into step k + 1; each step
// drives an output, each transition has a convergence and a divergence.
// Built straight into the tables (the editing operations search the link
// table, which is too slow for 100,000 joins).
inline tpen_fichier generate_scale_chart(int n) {
    tpen_fichier f("scale", {{"bool", "a"}, {"bool", "b"}, {"event", "go"}},
                   {{"bool", "pump"}, {"event", "alarm"}});
    f.table_etapes.reserve(static_cast<std::size_t>(n));
    f.table_transitions.reserve(static_cast<std::size_t>(n));
    f.table_liens.reserve(2 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int col = 3 + 8 * (k / 50);
        const int row = 2 + 6 * (k % 50);
        tpen_etape e(k == 0 ? 1 : 2, static_cast<unsigned long>(k + 1), col, row,
                     {tpen_action(k % 2, k % 2 ? 4 : 1, k % 3 ? "1" : "a")});
        tpen_transition t(col, row + 3, k + 1);
        t.receptivite = k % 2 ? "a * !b" : "go * X" + std::to_string(k + 1);
        f.table_etapes.push_back(e);
        f.table_transitions.push_back(t);
    }
    f.nb_etapes = f.nb_transitions = n;
    for (int k = 0; k < n; ++k) {
        const int next = (k + 1) % n;
        tpen_etape& s = f.table_etapes[static_cast<std::size_t>(k)];
        tpen_etape& s2 = f.table_etapes[static_cast<std::size_t>(next)];
        tpen_transition& t = f.table_transitions[static_cast<std::size_t>(k)];
        lien_graphique conv, div;
        conv.add_etape_transition_sublink(k, s.x, s.y, k, t.x, t.y);
        div.add_transition_etape_sublink(k, t.x, t.y, next, s2.x, s2.y);
        f.table_liens.push_back(conv);
        f.table_liens.push_back(div);
        t.etapes_amont.insert(k);
        s.transitions_aval.insert(k);
        t.etapes_aval.insert(next);
        s2.transitions_amont.insert(k);
    }
    f.nb_liens = 2 * n;
    f.table_assertions = {"a + b"};
    f.nb_assertions = 1;
    return f;
}

// The scale chart of a size, generated once per program.
inline const tpen_fichier& scale_chart_of(int n) {
    static std::map<int, tpen_fichier> charts;
    auto it = charts.find(n);
    if (it == charts.end()) it = charts.emplace(n, generate_scale_chart(n)).first;
    return it->second;
}

#endif
