// Chart files for the player's tests, written from their sections (each
// argument is the text between a section's keywords, one record per line),
// and read back.
#ifndef KVQ_TESTS_PLAY_CHART_TEXT_H
#define KVQ_TESTS_PLAY_CHART_TEXT_H

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gtfile/gt_reader.h"
#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"
#include "sim/rapport_jeu.h"
#include "sim/scenario_jeu.h"

inline std::string play_chart(const std::string& inputs, const std::string& outputs,
                              const std::string& steps, const std::string& transitions) {
    return "Name: play\nInput:\n" + inputs + "EndInput:\nOutput:\n" + outputs +
           "EndOutput:\nStep:\n" + steps + "EndStep:\nTransition:\n" + transitions +
           "\nEndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n";
}

// The chart of a chart file's text; nullptr when it is not a valid chart.
inline std::unique_ptr<tpen_fichier> read_chart_text(const std::string& text) {
    std::istringstream in(text);
    std::ostringstream trace;
    return read_gt_stream(in, trace, 0);
}

// The chart of a chart file's text made ready to play; nullptr when it cannot
// be read or played.
inline std::unique_ptr<grafcet_jouable> playable_chart(const std::string& text) {
    const std::unique_ptr<tpen_fichier> chart = read_chart_text(text);
    if (!chart) return nullptr;
    std::string reason;
    std::vector<std::string> warnings;
    return grafcet_jouable::compiler(*chart, reason, warnings);
}

// The lines `scenario` plays on the chart of a chart file's text (with the
// rounds when `rounds` is set); "not a chart", the refusal, or the first
// scenario error when it cannot be played.
inline std::string play(const std::string& chart_text, const std::string& scenario,
                        bool rounds = false) {
    const std::unique_ptr<tpen_fichier> chart = read_chart_text(chart_text);
    if (!chart) return "not a chart";
    std::string refusal;
    std::vector<std::string> warnings;
    const auto grafcet = grafcet_jouable::compiler(*chart, refusal, warnings);
    if (!grafcet) return refusal;
    std::istringstream in(scenario);
    scenario_jeu lines;
    std::vector<std::string> errors;
    if (!lire_scenario(in, "s", *grafcet, lines, errors)) return errors.front();
    joueur_grafcet player(*grafcet);
    std::ostringstream out;
    jouer_scenario(player, lines, rounds, out);
    return out.str();
}

#endif
