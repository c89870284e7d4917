// Shared pieces of the fuzz targets.
#ifndef KVQ_FUZZ_FUZZ_SUPPORT_H
#define KVQ_FUZZ_FUZZ_SUPPORT_H

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "gtfile/gt_reader.h"

// The reader's and checker's diagnostics would flood the fuzzer's output.
inline void silence_diagnostics() {
    static std::ostringstream sink;
    std::cerr.rdbuf(sink.rdbuf());
    sink.str(std::string());
}

// Reads a chart from text as a chart file would be read (CR LF as LF).
inline std::unique_ptr<tpen_fichier> read_chart_text(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    std::istringstream in(text);
    std::ostringstream trace;
    auto chart = read_gt_stream(in, trace, 1);
    silence_diagnostics();
    return chart;
}

// The whole chart as the writer puts it in a file.
inline std::string chart_text(const tpen_fichier& chart) {
    std::ostringstream out;
    chart.put_gt(out, chart.mon_nom_module(), chart.ens_ident_etapes(),
                 chart.ens_ident_transitions());
    return out.str();
}

#endif
