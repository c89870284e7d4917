// The expression checker on arbitrary text, over a small chart's vocabulary.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/gt_norm.h"

namespace {
// Inputs a, b (bool) and c (event), output M and one step give expressions names to refer to.
tpen_fichier small_chart() {
    tpen_fichier chart("f", {{"bool", "a"}, {"bool", "b"}, {"event", "c"}}, {{"bool", "M"}});
    chart.add_fin_etape(tpen_etape(1, 3, 1, 1));
    return chart;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silence_diagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and reused for every later input.
    static const tpen_fichier chart = small_chart();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int valid = chart.expression_boolenne_valide(text);
    // Any result other than 0 or 1 traps, so the fuzzer keeps the input.
    if (valid != 0 && valid != 1) __builtin_trap();
    silence_diagnostics();
    return 0;
}
