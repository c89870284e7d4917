// The PLCopen import on arbitrary bytes. Whatever it imports must be a chart
// kvq's reader reads back from the chart file the import writes, and whose
// own export imports again; a chart from a file without kvq's own data must
// pass Check and be readable as drawn.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "check/verification_report.h"
#include "fuzz/fuzz_support.h"
#include "interop/plcopen_export.h"
#include "interop/plcopen_import.h"
#include "layout/placement_check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silence_diagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const resultat_import r = importe_plcopen_octets(std::string(reinterpret_cast<const char*>(data), size));
    if (!r.chart) return 0;
    if (!read_chart_text(chart_text(*r.chart))) __builtin_trap();  // the written chart is unreadable
    if (!r.de_kvq && verification_report(*r.chart) != "No error detected ...") __builtin_trap();
    if (!r.de_kvq && placement_unusable(*r.chart)) __builtin_trap();  // elements over each other
    std::ostringstream xml;
    std::vector<std::string> notes;
    ecrit_plcopen(xml, *r.chart, notes);
    if (!importe_plcopen_octets(xml.str()).chart) __builtin_trap();  // kvq's own export refused
    return 0;
}
