// kvq-tool play CHART.gt SCENARIO [--rounds]: plays a chart through a
// scenario and prints one line per instant (and per round with --rounds).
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
    // Every message goes to stderr as it is given, and the outcome is a usage error, so the exit
    // status is 2 whatever the subcommand's kind.
    for (const std::string& m : messages) std::cerr << m << "\n";
    return tool_outcome::usage_error;
}

// Steps run in this order: read the chart, compile it, report its warnings, read the scenario
// against the compiled chart, and only then play. Any failure before the last step returns before
// a single instant is played.
tool_outcome run_play(const tool_call& call) {
    const std::vector<std::string>& files = call.operands;
    const bool rounds = call.has("--rounds");
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(files[0]);
    if (!chart) return tool_outcome::unreadable;
    std::string refus;
    std::vector<std::string> avertissements;
    const std::unique_ptr<grafcet_jouable> grafcet =
        grafcet_jouable::compiler(*chart, refus, avertissements);
    // A chart that cannot be compiled is a plain failure, which gives exit status 1 for this
    // action. The refusal is prefixed with the file name as the user typed it.
    if (!grafcet) return call.failure(files[0] + ": " + refus);
    // Warnings are only reported; they do not stop the play.
    for (const std::string& a : avertissements) call.say(a);

    scenario_jeu scenario;
    std::vector<std::string> erreurs;
    // The scenario is opened through call.input, so "-" is read from the kept copy of the standard
    // input.
    const lecture_scenario lu = lire_fichier_scenario(call.input(files[1]), *grafcet, scenario, erreurs);
    // Messages about a scenario read from "-" name "-" instead of the private file that holds it.
    for (std::string& e : erreurs) e = call.named_as_given(e, files[1]);
    switch (lu) {
        // An unreadable scenario reports only its first message, prefixed with the command name.
        // Erroneous lines report every message.
        case lecture_scenario::ILLISIBLE: return scenario_error({"kvq-tool play: " + erreurs.front()});
        case lecture_scenario::ERRONE: return scenario_error(erreurs);
        case lecture_scenario::LU: break;
    }

    // The player is built only after the scenario was read in full.
    joueur_grafcet joueur(*grafcet);
    jouer_scenario(joueur, scenario, rounds, std::cout);
    return tool_outcome::success;
}

const char* const help =
    "scenarios (play): one instant per line, blanks between words, # a comment\n"
    "  a=1 a=0 set bool input a; go fires event input go; tick fires the tick\n"
    "  @3s gives the line the time 3 s from start-up (@0 start-up), +500ms the time\n"
    "  of the line before plus 500 ms; a line without either keeps that time\n"
    "  example: \"a=1 go\", then \"+3s\", then \"@1min a=0\"\n"
    "  with time each line reads \"LABEL @Tms: steps ...\", LABEL the scenario line,\n"
    "  0 for start-up or timer for an instant that temporisations cause\n";

const tool_command_registration registration(
    {"play", tool_kind::action, {{"CHART.gt", tool_word::chart}, {"SCENARIO", tool_word::scenario}},
     {{"--rounds", "", "", tool_word::text}}, "expects a chart and a scenario", run_play, help});

}  // namespace
