// The reader on arbitrary bytes. A chart it accepts must survive a round
// trip: written, read again and written again, it gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silence_diagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto chart = read_chart_text(bytes);
    if (!chart) return 0;
    const std::string first = chart_text(*chart);
    auto again = read_chart_text(first);
    if (!again) __builtin_trap();  // a chart we wrote could not be read back
    if (chart_text(*again) != first) __builtin_trap();
    return 0;
}
