// Report lines of an exploration.
#include "verify/rapport_verification.h"

namespace {

// Counts the instants of the violation's scenario. Three instants read "after 3 instants", and an
// empty list reads "after 0 instants".
std::string apres(const violation& v) {
    return "after " + std::to_string(v.instants.size()) + " instants";
}

}  // namespace

const char* const fichier_scenario_instable = "unstable.scn";

std::string fichier_scenario_assertion(std::size_t k) {
    // k counts from 0 and the file names count from 1, so k = 0 gives "assertion-1.scn", which
    // matches the K of nom_assertion.
    return "assertion-" + std::to_string(k + 1) + ".scn";
}

std::string refus_trop_d_entrees(const resultat_exploration& r) {
    return "the chart's instants vary " + std::to_string(r.entrees_variees) +
           " bool inputs, more than the " + std::to_string(coups_instant::LIMITE_ENTREES) +
           " an exploration can try in every combination";
}

std::string nom_assertion(std::size_t k, const std::string& texte) {
    return "assertion " + std::to_string(k + 1) + " \"" + texte + "\"";
}

bool propriete_violee(const resultat_exploration& r) {
    // An unstable instant alone is enough. After it the assertions are checked in table order, and
    // the first one found broken ends the search.
    if (r.instable.trouvee) return true;
    for (const violation& v : r.assertions)
        if (v.trouvee) return true;
    return false;
}

std::vector<std::string> lignes_verification(const grafcet_jouable& g,
                                             const std::vector<std::string>& assertions,
                                             const resultat_exploration& r) {
    // Only a COMPLETE exploration lets an unbroken property be said to hold. Under any other issue
    // an unbroken property reads "unknown", while a violation that was found is reported whatever
    // the issue.
    const bool complete = r.issue == resultat_exploration::COMPLETE;
    std::vector<std::string> lignes;
    for (std::size_t k = 0; k < r.assertions.size(); ++k) {
        const violation& v = r.assertions[k];
        std::string ligne =
            nom_assertion(k, k < assertions.size() ? assertions[k] : std::string()) + ": ";
        // The conditionals chain from the right. A found violation wins, then a complete
        // exploration gives "holds", and anything else gives "unknown".
        ligne += v.trouvee ? "fails " + apres(v) : complete ? "holds" : "unknown";
        lignes.push_back(ligne);
    }
    lignes.push_back(std::string("unstable: ") +
                     (r.instable.trouvee ? apres(r.instable) : complete ? "never" : "unknown"));
    std::string etapes = "unreachable steps:";
    std::string transitions = "dead transitions:";
    if (!complete) {
        etapes += " unknown";
        transitions += " unknown";
    } else {
        // Steps are written by their entry in g.etapes and transitions by what g.numero gives for
        // their index, not by the raw indices the exploration keeps.
        for (int s : r.etapes_inaccessibles) etapes += " " + g.etapes[static_cast<std::size_t>(s)];
        for (int t : r.transitions_mortes)
            transitions += " " + std::to_string(g.numero(t));
    }
    lignes.push_back(etapes);
    lignes.push_back(transitions);
    // The count of states comes last and is written whatever the issue, so a cancelled or limited
    // run still shows how far it got.
    lignes.push_back("states: " + std::to_string(r.etats) + " explored");
    return lignes;
}
