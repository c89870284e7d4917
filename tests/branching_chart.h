// Generated charts with every kind of branch, for the layout's tests and
// benchmark: sequences, parallel divergences and convergences, alternative
// divergences joining again, loops that jump back up, and the jump from the
// end back to the initial step. Steps carry actions (some with conditions)
// and transitions receptivities of several lengths, so that the layout must
// give them room.
#ifndef KVQ_TESTS_BRANCHING_CHART_H
#define KVQ_TESTS_BRANCHING_CHART_H

#include <map>
#include <string>
#include <utility>

#include "model/gt_norm.h"

namespace branching_chart {

class builder {
public:
    explicit builder(tpen_fichier& f) : f(f) {}

    // A step at cell (x, y); every seventh one has a second action with a
    // condition, every third one none.
    int step(int x, int y, int type = 2) {
        const int k = f.nb_etapes;
        std::vector<tpen_action> actions;
        if (k % 3 != 2) actions.emplace_back(k % 2, 1, "1");
        if (k % 7 == 3) actions.emplace_back(1, 1, "a * !b");
        f.table_etapes.emplace_back(type, static_cast<unsigned long>(k + 1), x, y, actions);
        ++f.nb_etapes;
        return k;
    }
    int transition(int x, int y) {
        const int k = f.nb_transitions;
        tpen_transition t(x, y, k + 1);
        t.receptivite = k % 5 == 4 ? "a * b + !a * go" : (k % 2 ? "b" : "a");
        f.table_transitions.push_back(t);
        ++f.nb_transitions;
        return k;
    }
    // Step s leads to transition t, or t to s, drawn as the editor draws a
    // new connection.
    void into(int s, int t) {
        const tpen_etape& e = f.table_etapes[static_cast<std::size_t>(s)];
        const tpen_transition& tr = f.table_transitions[static_cast<std::size_t>(t)];
        link(t, true).add_etape_transition_sublink(s, e.x, e.y, t, tr.x, tr.y);
        f.table_transitions[static_cast<std::size_t>(t)].etapes_amont.insert(s);
        f.table_etapes[static_cast<std::size_t>(s)].transitions_aval.insert(t);
    }
    void out(int t, int s) {
        const tpen_etape& e = f.table_etapes[static_cast<std::size_t>(s)];
        const tpen_transition& tr = f.table_transitions[static_cast<std::size_t>(t)];
        link(t, false).add_transition_etape_sublink(t, tr.x, tr.y, s, e.x, e.y);
        f.table_transitions[static_cast<std::size_t>(t)].etapes_aval.insert(s);
        f.table_etapes[static_cast<std::size_t>(s)].transitions_amont.insert(t);
    }

private:
    tpen_fichier& f;
    std::map<std::pair<int, bool>, std::size_t> links;

    lien_graphique& link(int t, bool convergence) {
        const auto key = std::make_pair(t, convergence);
        auto it = links.find(key);
        if (it == links.end()) {
            it = links.emplace(key, f.table_liens.size()).first;
            f.table_liens.emplace_back();
            f.table_liens.back().convergence = convergence ? code_jonction::convergence : code_jonction::divergence;
            ++f.nb_liens;
        }
        return f.table_liens[it->second];
    }
};

// A chart of about n steps (never fewer), in blocks that follow each other
// down from the initial step: a sequence, a parallel divergence of two or
// three branches, an alternative divergence whose branches join in one step,
// and a loop that jumps back to the block's first step. With `positions`
// every element has a cell of its own, one after the other down columns of
// 400 rows, so that the chart passes Check although its actions cover
// elements and its links run through steps; without, every element is at
// (0, 0), as when a file gives no positions.
inline tpen_fichier generate(int n, bool positions = true) {
    tpen_fichier f("branches", {{"bool", "a"}, {"bool", "b"}, {"event", "go"}},
                   {{"bool", "pump"}, {"bool", "valve_of_the_second_tank"}});
    builder b(f);
    int row = 0;
    int col = 0;
    // Elements go down one column, the next column after 400 rows.
    const auto cell = [&](int& x, int& y) {
        if (!positions) {
            x = y = 0;
            return;
        }
        if (row >= 400) row = 0, col += 3;
        x = 2 + col;
        y = 2 + row++;
    };
    int x, y;
    cell(x, y);
    const int initial = b.step(x, y, 1);
    int last = initial;  // the step the next block starts from
    const auto next_transition = [&] {
        cell(x, y);
        return b.transition(x, y);
    };
    const auto next_step = [&] {
        cell(x, y);
        return b.step(x, y);
    };
    // A sequence of k steps after transition t; returns its last step.
    const auto sequence_after = [&](int t, int k) {
        int s = next_step();
        b.out(t, s);
        for (int i = 1; i < k; ++i) {
            const int t2 = next_transition();
            b.into(s, t2);
            s = next_step();
            b.out(t2, s);
        }
        return s;
    };
    for (int block = 0; f.nb_etapes < n; ++block) {
        switch (block % 4) {
            case 0: {  // a sequence
                const int t = next_transition();
                b.into(last, t);
                last = sequence_after(t, 3);
                break;
            }
            case 1: {  // parallel branches, joined by one transition
                const int split = next_transition();
                b.into(last, split);
                const int branches = 2 + block % 3 / 2;
                std::vector<int> ends;
                for (int i = 0; i < branches; ++i) ends.push_back(sequence_after(split, 1 + (i * 2 + block) % 4));
                const int join = next_transition();
                for (int s : ends) b.into(s, join);
                last = next_step();
                b.out(join, last);
                break;
            }
            case 2: {  // alternative branches into one step
                std::vector<int> ends;
                for (int i = 0; i < 2; ++i) {
                    const int t = next_transition();
                    b.into(last, t);
                    ends.push_back(sequence_after(t, 1 + (i + block) % 3));
                }
                const int meet = next_step();
                for (int s : ends) {
                    const int t = next_transition();
                    b.into(s, t);
                    b.out(t, meet);
                }
                last = meet;
                break;
            }
            default: {  // a loop: back to the block's first step, or on
                const int first = last;
                const int t = next_transition();
                b.into(first, t);
                const int end = sequence_after(t, 2);
                const int back = next_transition();
                b.into(end, back);
                b.out(back, first);
                const int on = next_transition();
                b.into(end, on);
                last = next_step();
                b.out(on, last);
                break;
            }
        }
    }
    const int home = next_transition();
    b.into(last, home);
    b.out(home, initial);
    return f;
}

}  // namespace branching_chart

#endif
