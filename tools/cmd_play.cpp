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

const char USAGE[] = "play CHART.gt SCENARIO [--rounds]";

int run_play(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    bool rounds = false;
    for (const std::string& a : args) {
        if (a == "--rounds")
            rounds = true;
        else
            files.push_back(a);
    }
    if (files.size() != 2 || (!files[0].empty() && files[0][0] == '-') ||
        (!files[1].empty() && files[1][0] == '-')) {
        std::cerr << "usage: kvq-tool " << USAGE << "\n";
        return TOOL_USAGE;
    }

    const std::unique_ptr<tpen_fichier> chart = read_tool_chart("play", files[0]);
    if (!chart) return TOOL_FAILED;
    std::string refus;
    std::vector<std::string> avertissements;
    const std::unique_ptr<grafcet_jouable> grafcet =
        grafcet_jouable::compiler(*chart, refus, avertissements);
    if (!grafcet) {
        std::cerr << "kvq-tool play: " << files[0] << ": " << refus << "\n";
        return TOOL_FAILED;
    }
    for (const std::string& a : avertissements) std::cerr << "kvq-tool play: " << a << "\n";

    std::ifstream in(files[1]);
    if (!in) {
        std::cerr << "kvq-tool play: cannot open '" << files[1] << "'\n";
        return TOOL_USAGE;
    }
    std::vector<changements_instant> instants;
    std::vector<std::string> erreurs;
    if (!lire_scenario(in, files[1], *grafcet, instants, erreurs)) {
        for (const std::string& e : erreurs) std::cerr << e << "\n";
        return TOOL_USAGE;
    }

    joueur_grafcet joueur(*grafcet);
    jouer_scenario(joueur, instants, rounds, std::cout);
    std::cout.flush();
    return std::cout ? TOOL_OK : TOOL_FAILED;
}

const tool_command_registration registration({"play", USAGE, run_play});

}  // namespace
