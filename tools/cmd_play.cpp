// kvq-tool play CHART.gt SCENARIO [--rounds]: plays a chart through a
// scenario and prints one line per instant (and per round with --rounds).
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "model/gt_norm.h"
#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"
#include "sim/rapport_jeu.h"
#include "sim/scenario_jeu.h"
#include "tools/tool_command.h"

namespace {

// Scenario errors end the run as a usage error does: nothing is played.
tool_outcome scenario_error(const std::vector<std::string>& messages) {
    for (const std::string& m : messages) std::cerr << m << "\n";
    return tool_outcome::usage_error;
}

tool_outcome run_play(const tool_call& call) {
    const std::vector<std::string>& files = call.operands;
    const bool rounds = call.has("--rounds");
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(files[0]);
    if (!chart) return tool_outcome::unreadable;
    std::string refus;
    std::vector<std::string> avertissements;
    const std::unique_ptr<grafcet_jouable> grafcet =
        grafcet_jouable::compiler(*chart, refus, avertissements);
    if (!grafcet) return call.failure(files[0] + ": " + refus);
    for (const std::string& a : avertissements) std::cerr << "kvq-tool play: " << a << "\n";

    std::ifstream in(call.input(files[1]));
    if (!in) return scenario_error({"kvq-tool play: cannot open " + call.shown(files[1], tool_word::scenario)});
    std::vector<changements_instant> instants;
    std::vector<std::string> erreurs;
    if (!lire_scenario(in, files[1], *grafcet, instants, erreurs)) return scenario_error(erreurs);

    joueur_grafcet joueur(*grafcet);
    jouer_scenario(joueur, instants, rounds, std::cout);
    return tool_outcome::success;
}

const tool_command_registration registration(
    {"play", tool_kind::action, {{"CHART.gt", tool_word::chart}, {"SCENARIO", tool_word::scenario}},
     {{"--rounds", "", "", tool_word::text}}, "expects a chart and a scenario", run_play});

}  // namespace
