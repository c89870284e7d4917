// Any chart the reader accepts is verified, exported to PDF, re-routed and
// edited without reading outside a table, and every edit keeps each of the
// chart's invariants that held before it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/verification_report.h"
#include "fuzz/fuzz_support.h"
#include "tests/chart_invariants.h"

namespace {
std::string pdf_path;

// Checks the chart after an edit: each invariant that held before it must
// hold after it. `broken` becomes what is broken now. Aborts on a violation,
// so that the fuzzer keeps the input.
void check_edit(const tpen_fichier& chart, unsigned& broken, const char* edit) {
    const unsigned now = chart_invariants::broken(chart);
    if (now & ~broken) {
        std::fprintf(stderr, "%s broke an invariant of the chart:\n%s", edit,
                     chart_invariants::described(now & ~broken).c_str());
        std::abort();
    }
    broken = now;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silence_diagnostics();
    // Exports are synced to disk: memory-backed storage keeps them fast.
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::vector<char> dir(base.begin(), base.end());
    const std::string pattern = "/kvq-chart-fuzz-XXXXXX";
    dir.insert(dir.end(), pattern.begin(), pattern.end());
    dir.push_back('\0');
    if (!mkdtemp(dir.data())) std::abort();
    pdf_path = std::string(dir.data()) + "/out.pdf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto chart = read_chart_text(bytes);
    if (!chart) return 0;
    (void)verification_report(*chart);
    for (int format = 0; format < 3; ++format) (void)chart->put_pdf(pdf_path, format);
    (void)chart_text(*chart);

    // A move of every element re-routes the links; then edits on what is there.
    unsigned broken = chart_invariants::broken(*chart);
    for (auto& e : chart->table_etapes) e.y += 1;
    for (auto& t : chart->table_transitions) t.x += 1;
    chart->update_deplacements_liens();
    check_edit(*chart, broken, "a move of every element");
    if (!chart->table_liens.empty()) {
        // As the editor drags them: the links are re-routed after each drag.
        chart->table_liens[0].update_deplacements(0L, 40L);
        chart->update_deplacements_liens();
        check_edit(*chart, broken, "a junction move");
        chart->table_liens[0].update_deplacements_souslien(1, 1, 20L, 20L);
        chart->update_deplacements_liens();
        check_edit(*chart, broken, "a segment move");
        chart->sup_lien(0, chart->table_liens[0].nombre_sousliens());
        check_edit(*chart, broken, "removing a sub-link");
    }
    if (!chart->table_etapes.empty() && !chart->table_transitions.empty()) {
        chart->add_etape_transition_link(0, table_size(chart->table_transitions) - 1);
        check_edit(*chart, broken, "joining a step to a transition");
        chart->add_transition_etape_link(0, table_size(chart->table_etapes) - 1);
        check_edit(*chart, broken, "joining a transition to a step");
    }
    if (!chart->table_transitions.empty()) chart->sup_transition(0);
    check_edit(*chart, broken, "deleting a transition");
    if (!chart->table_etapes.empty()) chart->sup_etape(table_size(chart->table_etapes) - 1);
    check_edit(*chart, broken, "deleting a step");
    std::vector<int> map(chart->table_outputs.size(), 0);
    for (auto& e : chart->table_etapes) e.update_outputs_ident(map);
    check_edit(*chart, broken, "renumbering the outputs");
    silence_diagnostics();
    return 0;
}
