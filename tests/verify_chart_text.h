// Charts for the exploration's tests, written from their sections, and what
// exploring them gives.
#ifndef KVQ_TESTS_VERIFY_CHART_TEXT_H
#define KVQ_TESTS_VERIFY_CHART_TEXT_H

#include <memory>
#include <string>
#include <vector>

#include "tests/play_chart_text.h"
#include "verify/exploration.h"
#include "verify/rapport_verification.h"

// A chart file's text with assertions, each a line of `assertions`.
inline std::string verify_chart(const std::string& inputs, const std::string& outputs,
                                const std::string& steps, const std::string& transitions,
                                const std::vector<std::string>& assertions) {
    std::string text = play_chart(inputs, outputs, steps, transitions);
    std::string section;
    for (std::size_t k = 0; k < assertions.size(); ++k)
        section += (k ? ",\n\"" : "\"") + assertions[k] + "\"";
    const std::string empty = "Assertion:\nEndAssertion:\n";
    return text.replace(text.find(empty), empty.size(),
                        "Assertion:\n" + section + (section.empty() ? "" : "\n") + "EndAssertion:\n");
}

// The chart of a chart file's text compiled with its assertions; nullptr
// when it cannot be read or played.
inline std::unique_ptr<grafcet_jouable> verifiable_chart(const std::string& text,
                                                         std::vector<std::string>* assertions = nullptr) {
    const std::unique_ptr<tpen_fichier> chart = read_chart_text(text);
    if (!chart) return nullptr;
    if (assertions) *assertions = chart->table_assertions;
    std::string reason;
    std::vector<std::string> warnings;
    return grafcet_jouable::compiler(*chart, reason, warnings, true);
}

// The report lines of exploring a chart file's text, each ended by a line break.
inline std::string verify(const std::string& text, const parametres_exploration& p = {}) {
    std::vector<std::string> assertions;
    const auto grafcet = verifiable_chart(text, &assertions);
    if (!grafcet) return "cannot be played";
    std::string lines;
    for (const std::string& l : lignes_verification(*grafcet, assertions, explorer(*grafcet, p)))
        lines += l + "\n";
    return lines;
}

#endif
