// Time costs nothing until something changes: 10,000 instants on the
// 100,000-step chain while 1,000 temporisations are counting; the cost of
// one temporisation's change while 1,000, 10,000 or 100,000 are counting
// (the queue makes it grow with the logarithm, never with the number); and
// reading one scenario line of many settings (linear in its words).
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/chart_generator.h"
#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"
#include "sim/rapport_jeu.h"
#include "sim/scenario_jeu.h"

namespace {

const int INSTANTS = 10000;
const int COUNTING = 1000;

std::unique_ptr<grafcet_jouable> compile(const tpen_fichier& chart) {
    std::string refusal;
    std::vector<std::string> warnings;
    std::unique_ptr<grafcet_jouable> g = grafcet_jouable::compiler(chart, refusal, warnings);
    if (!g) std::cerr << "not playable: " << refusal << "\n";
    return g;
}

// The scale chain of n steps (inputs a, b, go) with 1,000 more bool inputs
// in0...in999; the odd transitions ("a * !b") also read a temporisation of
// one of them, long enough never to end here: "a * !b + 1000000s/inJ".
tpen_fichier chain_with_temporisations(int n) {
    tpen_fichier f = generate_scale_chart(n);
    for (int j = 0; j < COUNTING; ++j)
        f.table_inputs.push_back({"bool", "in" + std::to_string(j)});
    f.nb_inputs = static_cast<int>(f.table_inputs.size());
    for (int k = 1; k < n; k += 2)
        f.table_transitions[static_cast<std::size_t>(k)].receptivite +=
            " + 1000000s/in" + std::to_string((k / 2) % COUNTING);
    return f;
}

// Line 1, 1 ms after start-up, sets a and every inJ: the 1,000
// temporisations start counting. Every line after it fires go 1 ms later.
scenario_jeu counting_scenario() {
    scenario_jeu s;
    s.mots_de_temps = true;
    s.lignes.resize(INSTANTS);
    s.lignes[0].temps = 1;
    s.lignes[0].changements.valeurs.emplace_back(0, true);
    for (int j = 0; j < COUNTING; ++j) s.lignes[0].changements.valeurs.emplace_back(3 + j, true);
    for (int k = 1; k < INSTANTS; ++k) {
        ligne_scenario& l = s.lignes[static_cast<std::size_t>(k)];
        l.temps = k + 1;
        l.changements.evenements = {2};
    }
    return s;
}

void BM_play_instants_while_counting(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<grafcet_jouable> g = compile(chain_with_temporisations(n));
    if (!g) {
        state.SkipWithError("chart not playable");
        return;
    }
    const scenario_jeu scenario = counting_scenario();
    joueur_grafcet player(*g);
    std::ostringstream out;
    for (auto _ : state) {
        out.str(std::string());
        jouer_scenario(player, scenario, false, out);  // every line, as kvq-tool play writes them
    }
    state.counters["temporisations"] = static_cast<double>(g->temporisations.size());
    state.counters["counting_at_end"] = static_cast<double>(player.temporisations_en_cours());
    state.counters["output_bytes"] = static_cast<double>(out.str().size());
}
BENCHMARK(BM_play_instants_while_counting)->Arg(100000)->Unit(benchmark::kMillisecond);

// n bool inputs and one step that is never active, whose N actions read
// "Kms/inK" for K from 1 to n: once every input is set at time 0, n
// temporisations count and the one of inK changes at K ms.
tpen_fichier counting_chart(int n) {
    std::vector<gt_declaration_variables> inputs;
    std::vector<tpen_action> actions;
    for (int k = 1; k <= n; ++k) {
        inputs.push_back({"bool", "in" + std::to_string(k)});
        actions.emplace_back(0, 1, std::to_string(k) + "ms/in" + std::to_string(k));
    }
    tpen_fichier f("timers", inputs, {{"bool", "M"}});
    f.add_fin_etape(tpen_etape(1, 1, 0, 0));
    f.add_fin_etape(tpen_etape(2, 2, 0, 4, actions));
    return f;
}

// The cost of one timer instant, the first 500 changes of n counting.
void BM_temporisation_change(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int changes = 500;
    const std::unique_ptr<grafcet_jouable> g = compile(counting_chart(n));
    if (!g) {
        state.SkipWithError("chart not playable");
        return;
    }
    changements_instant all;
    for (int k = 0; k < n; ++k) all.valeurs.emplace_back(k, true);
    joueur_grafcet player(*g);
    std::size_t counting = 0;
    for (auto _ : state) {
        state.PauseTiming();
        player.reinitialiser();
        player.jouer_jusqu_a(all, 0);
        counting = player.temporisations_en_cours();
        state.ResumeTiming();
        for (int c = 0; c < changes; ++c) {
            player.commencer_instant_horloge();
            player.finir_instant();
        }
    }
    state.SetItemsProcessed(state.iterations() * changes);
    state.counters["counting"] = static_cast<double>(counting);
    state.counters["ns_per_change"] = benchmark::Counter(
        static_cast<double>(state.iterations() * changes),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_temporisation_change)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One scenario line of n settings of the same input: each word is checked
// against what the line set before, in constant time.
void BM_read_long_line(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tpen_fichier f("line", {{"bool", "a"}}, {});
    f.add_fin_etape(tpen_etape(1, 1, 0, 0));
    const std::unique_ptr<grafcet_jouable> g = compile(f);
    std::string line;
    for (int k = 0; k < n; ++k) line += "a=1 ";
    line += "\n";
    for (auto _ : state) {
        std::istringstream in(line);
        scenario_jeu s;
        std::vector<std::string> errors;
        benchmark::DoNotOptimize(lire_scenario(in, "s", *g, s, errors));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_read_long_line)
    ->RangeMultiplier(4)
    ->Range(8192, 131072)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
