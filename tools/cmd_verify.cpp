// kvq-tool verify CHART.gt [--counterexamples DIR] [--max-states N]:
// explores every behaviour of a chart and says, one line each, whether each
// assertion holds, whether an instant can be unstable, which steps are never
// active and which transitions never fire, and how many states it explored.
// With --counterexamples, each broken property's shortest scenario is
// written in DIR, ready for `kvq-tool play`.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "model/gt_norm.h"
#include "sim/grafcet_jouable.h"
#include "support/safe_write.h"
#include "tools/tool_command.h"
#include "verify/exploration.h"
#include "verify/rapport_verification.h"
#include "verify/scenario_violation.h"

namespace {

// A positive whole number written in decimal digits only.
bool read_count(const std::string& word, std::uint64_t& n) {
    if (word.empty() || word.size() > 19) return false;
    n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n > 0;
}

// Progress on one line of stderr, rewritten in place a few times a second;
// only when stderr is a terminal, so that logs and pipes get none.
class progress_line {
public:
    progress_line() : shown_(isatty(STDERR_FILENO) != 0) {}
    ~progress_line() {
        if (written_) std::cerr << "\r\033[K" << std::flush;
    }
    bool shown() const { return shown_; }
    void operator()(const progression_exploration& p) {
        const auto now = std::chrono::steady_clock::now();
        if (written_ && now - last_ < std::chrono::milliseconds(200)) return;
        last_ = now;
        written_ = true;
        std::cerr << "\rkvq-tool verify: " << p.explores << " of " << p.etats
                  << " states explored, " << p.instants << " instants from start-up\033[K"
                  << std::flush;
    }

private:
    bool shown_;
    bool written_ = false;
    std::chrono::steady_clock::time_point last_;
};

// Writes the scenario of each broken property into `folder`, made when
// missing; false, with the reason on stderr, when one cannot be written.
bool write_counterexamples(const tool_call& call, const grafcet_jouable& grafcet,
                           const std::vector<std::string>& assertions,
                           const resultat_exploration& r, const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        call.failure("cannot make the folder '" + folder + "'" +
                     (error ? ": " + error.message() : ": a file has that name"));
        return false;
    }
    const auto write = [&](const violation& v, const std::string& name, const std::string& what) {
        if (!v.trouvee) return true;
        std::string text, refus;
        if (!ecrire_scenario_violation(grafcet, v.instants, what, text, refus)) {
            call.failure("cannot write " + name + ": " + refus);
            return false;
        }
        const std::string path = (std::filesystem::path(folder) / name).string();
        if (replace_file_contents(path, text)) return true;
        call.failure("cannot write '" + path + "'");
        return false;
    };
    bool ok = true;
    for (std::size_t k = 0; k < r.assertions.size(); ++k)
        ok = write(r.assertions[k], fichier_scenario_assertion(k),
                   nom_assertion(k, assertions[k]) + " fails here") &&
             ok;
    return write(r.instable, fichier_scenario_instable, "this instant is unstable") && ok;
}

tool_outcome run_verify(const tool_call& call) {
    const std::string& file = call.operands[0];
    std::uint64_t max_states = MAX_ETATS_PAR_DEFAUT;
    if (call.has("--max-states") && !read_count(call.options.at("--max-states"), max_states))
        return call.usage_error("--max-states takes a positive whole number, not '" +
                                call.options.at("--max-states") + "'");
    if (call.has("--counterexamples") && call.options.at("--counterexamples").empty())
        return call.usage_error("--counterexamples takes the name of a folder");

    const std::unique_ptr<tpen_fichier> chart = call.read_chart(file);
    if (!chart) return tool_outcome::unreadable;
    std::string refus;
    std::vector<std::string> avertissements;
    const std::unique_ptr<grafcet_jouable> grafcet =
        grafcet_jouable::compiler(*chart, refus, avertissements, true);
    if (!grafcet) {
        call.failure(file + ": " + refus);
        return tool_outcome::trouble;
    }
    for (const std::string& a : avertissements) std::cerr << "kvq-tool verify: " << a << "\n";

    parametres_exploration p;
    p.max_etats = max_states;
    progress_line progress;
    if (progress.shown()) p.progression = [&progress](const progression_exploration& e) { progress(e); };
    const resultat_exploration r = explorer(*grafcet, p);
    if (r.issue == resultat_exploration::TROP_D_ENTREES) {
        call.failure(refus_trop_d_entrees(r));
        return tool_outcome::trouble;
    }
    for (const std::string& line : lignes_verification(*grafcet, chart->table_assertions, r))
        std::cout << line << "\n";
    std::cout.flush();

    if (call.has("--counterexamples") &&
        !write_counterexamples(call, *grafcet, chart->table_assertions, r,
                               call.options.at("--counterexamples")))
        return tool_outcome::trouble;
    // A property found broken is proved broken, even when the exploration
    // stopped at the limit; anything else it would have said is unknown.
    if (propriete_violee(r)) return tool_outcome::failure;
    if (r.issue == resultat_exploration::LIMITE) {
        call.failure("stopped at the limit of " + std::to_string(max_states) +
                     " states, with nothing proved; raise --max-states to explore further");
        return tool_outcome::trouble;
    }
    return tool_outcome::success;
}

const char* const help =
    "proving what a chart promises (verify):\n"
    "  assertion K \"TEXT\": holds         (or: fails after N instants)\n"
    "  unstable: never                   (or: after N instants)\n"
    "  unreachable steps: S...\n"
    "  dead transitions: T...\n"
    "  states: S explored\n"
    "  --max-states N (default 10000000) bounds the work: reaching it stops the exploration,\n";

const tool_command_registration registration(
    {"verify",
     tool_kind::verdict,
     {{"CHART.gt", tool_word::chart}},
     {{"--counterexamples", "DIR", "a folder name", tool_word::text},
      {"--max-states", "N", "a number of states", tool_word::text}},
     "expects one chart file",
     run_verify,
     help});

}  // namespace
