// Playing costs what changes, not the chart's size: one token running along
// generated chains of 1,000 to 200,000 steps for 10,000 instants (each
// moves it two steps, with an N output held and a P output emitted on the
// way) with the line the tool prints, the rounds alone on chains of 1,000
// to 100,000 steps, and compiling those chains once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/chart_generator.h"
#include "gtfile/gt_reader.h"
#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"
#include "sim/rapport_jeu.h"
#include "support/large_heap.h"

namespace {

const int INSTANTS = 10000;

const tpen_fichier& chart_of(int n) {
    static std::map<int, tpen_fichier> charts;
    auto it = charts.find(n);
    if (it == charts.end()) it = charts.emplace(n, generate_scale_chart(n)).first;
    return it->second;
}

std::unique_ptr<grafcet_jouable> compile(int n) {
    std::string refusal;
    std::vector<std::string> warnings;
    std::unique_ptr<grafcet_jouable> g = grafcet_jouable::compiler(chart_of(n), refusal, warnings);
    if (!g) std::cerr << "not playable: " << refusal << "\n";
    return g;
}

// Inputs a, b (bool) and go (event): a=1 first, then go at every instant.
// Transitions alternate "go * X..." and "a * !b", so each go fires two rounds.
std::vector<changements_instant> scenario() {
    std::vector<changements_instant> instants(INSTANTS);
    instants[0].valeurs = {{0, true}};
    for (int k = 1; k < INSTANTS; ++k) instants[static_cast<std::size_t>(k)].evenements = {2};
    return instants;
}

void BM_play_instants(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<grafcet_jouable> g = compile(n);
    if (!g) {
        state.SkipWithError("chart not playable");
        return;
    }
    const std::vector<changements_instant> instants = scenario();
    joueur_grafcet player(*g);
    std::size_t chars = 0;
    for (auto _ : state) {
        player.reinitialiser();
        for (int k = 0; k < INSTANTS; ++k) {
            player.commencer_instant(instants[static_cast<std::size_t>(k)]);
            player.finir_instant();
            chars += ligne_instant(std::to_string(k + 1), player, false).size();  // the line the tool prints
        }
    }
    benchmark::DoNotOptimize(chars);
    state.counters["steps_moved"] = static_cast<double>(player.etapes_actives().front());
}
BENCHMARK(BM_play_instants)->Arg(1000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// A chain read back from its file and compiled, as kvq-tool play has it:
// the reader's own allocations then lie between the compiled chart's. The
// chart read stays alive in `read`, as it does in the tool.
std::unique_ptr<grafcet_jouable> compile_from_file(int n, std::unique_ptr<tpen_fichier>& read) {
    const std::string path = "/tmp/kvq_play_bench_" + std::to_string(n) + ".gt";
    const tpen_fichier& f = chart_of(n);
    if (!f.put_gt(path, "scale", f.ens_ident_etapes(), f.ens_ident_transitions())) return nullptr;
    std::ostringstream dropped;
    bool opened = false;
    read = read_gt_file(path, dropped, 0, opened);
    std::remove(path.c_str());
    if (!read) return nullptr;
    std::string refusal;
    std::vector<std::string> warnings;
    return grafcet_jouable::compiler(*read, refusal, warnings);
}

// The rounds alone: the same 200,000 rounds on chains of every size, the
// token running round each chain as often as it takes; a round costs what
// the token touches, so the time per round should not follow the size.
void BM_rounds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    kvq::prepare_heap_for_large_charts();
    std::unique_ptr<tpen_fichier> read;
    const std::unique_ptr<grafcet_jouable> g = compile_from_file(n, read);
    if (!g) {
        state.SkipWithError("chart not playable");
        return;
    }
    const int instants = 100000;
    changements_instant go;
    go.evenements = {2};
    changements_instant a;
    a.valeurs = {{0, true}};
    joueur_grafcet player(*g);
    std::int64_t rounds = 0;
    for (auto _ : state) {
        player.reinitialiser();
        player.commencer_instant(a);
        player.finir_instant();
        rounds += player.tours();
        for (int k = 0; k < instants; ++k) {
            player.commencer_instant(go);
            player.finir_instant();
            rounds += player.tours();
        }
    }
    state.SetItemsProcessed(rounds);
    state.counters["rounds"] = static_cast<double>(rounds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_rounds)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_compile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    chart_of(n);
    for (auto _ : state) benchmark::DoNotOptimize(compile(n));
}
BENCHMARK(BM_compile)->Arg(1000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
