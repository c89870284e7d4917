// One frame of a group drag in the editor, timed up to the end of the
// sheet's redraw (the X server is waited for): 1,000 chosen elements, the
// first 500 steps and transitions, move by one cell, on the 100,000-step
// chart and on a chart of those 1,000 elements alone; Select all with its
// redraw, Go to and the whole view with theirs, on the 100,000-step chart.
// Run under xvfb-run.
#include <benchmark/benchmark.h>

#include <FL/x.H>

#include <algorithm>

#include "app/kvq_interface.h"
#include "bench/bench_editor.h"
#include "editor/OFL_feuille.h"
#include "bench/history_gestures.h"
#include "bench/selection_choices.h"
#include "selection/fragment.h"
#include "selection/navigation.h"

namespace {

bench_editor& grand() {
    static bench_editor b(chart_for_history(), "selection bench");
    return b;
}

bench_editor& petit() {
    static bench_editor b(
        [] {
            const tpen_fichier f = chart_for_history();
            return extrait_fragment(f, mille_elements(f));
        }(),
        "selection bench, 1,000 elements");
    return b;
}

// A press on step 1, chosen with the others, then one drag event per
// iteration to the next cell and back; the release ends the gesture, which
// is then undone.
void frame_de_glisse(benchmark::State& state, bench_editor& b) {
    visugrafcet& ed = *b.ed;
    ed.change_mode(mode_edition::mov);
    ed.change_selection(mille_elements(ed));
    const vue_feuille v = ed.vue();
    const int x = static_cast<int>(v.cell_px(ed.table_etapes[1].x));
    const int y = static_cast<int>(v.cell_py(ed.table_etapes[1].y));
    ed.motion(x, y);
    ed.push(x, y);
    int k = 0;
    for (auto _ : state) {
        ed.drag(x + 30 * (++k % 2), y);
        XSync(fl_display, False);
    }
    ed.release(x, y);
    ed.annule_geste();
    XSync(fl_display, False);
}

void BM_group_drag_frame_in_100000(benchmark::State& state) { frame_de_glisse(state, grand()); }
void BM_group_drag_frame_alone(benchmark::State& state) { frame_de_glisse(state, petit()); }

void BM_select_all_and_redraw(benchmark::State& state) {
    visugrafcet& ed = *grand().ed;
    for (auto _ : state) {
        ed.selectionne_tout();
        XSync(fl_display, False);
        state.PauseTiming();
        ed.efface_selection();
        XSync(fl_display, False);
        state.ResumeTiming();
    }
}

// Shows a part of the chart as the main window does: the sheet's offsets
// (none below zero) and a redraw at the scale, the X server waited for.
void montre(visugrafcet& ed, decalages_feuille d, int echelle) {
    ed.xforms_hslide(static_cast<int>(std::max(0LL, d.dx)));
    ed.xforms_vslide(static_cast<int>(std::max(0LL, d.dy)));
    ed.xforms_redraw(echelle);
    XSync(fl_display, False);
}

// Go to the last transition, marked in the middle of the sheet at the
// scale of 30, from the top left corner.
void BM_go_to_and_redraw(benchmark::State& state) {
    visugrafcet& ed = *grand().ed;
    for (auto _ : state) {
        const element_cherche e = cherche_element(ed, "T100000");
        const tpen_transition& t = ed.table_transitions[static_cast<std::size_t>(e.index)];
        ed.marque_repere(type_element::transition, e.index);
        montre(ed, decalages_centre(t.x, t.y, 30, ed.feuille->w(), ed.feuille->h()), 30);
        state.PauseTiming();
        ed.efface_repere();
        montre(ed, {}, 30);
        state.ResumeTiming();
    }
}

// The whole chart at the scale at which it fits (the smallest, 5, for this
// one), from the top left corner at the scale of 30.
void BM_whole_chart_and_redraw(benchmark::State& state) {
    visugrafcet& ed = *grand().ed;
    const int* echelles = OFD_editeur::table_echelles;
    for (auto _ : state) {
        const etendue_graphe e = etendue_du_graphe(ed);
        const int i = echelle_ajustee(e, ed.feuille->w(), ed.feuille->h(), echelles,
                                      OFD_editeur::nb_echelles);
        montre(ed, decalages_ensemble(e, echelles[i], ed.feuille->w(), ed.feuille->h()),
               echelles[i]);
        state.PauseTiming();
        montre(ed, {}, 30);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_go_to_and_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_whole_chart_and_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_drag_frame_in_100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_group_drag_frame_alone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_select_all_and_redraw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
