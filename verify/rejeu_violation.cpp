// Replaying a broken property's scenario.
#include "verify/rejeu_violation.h"

#include <cctype>
#include <sstream>
#include <utility>
#include <vector>

#include "verify/scenario_violation.h"

// The scenario is written from `explore` and then read back as text against `seance`'s chart. The
// replay therefore plays exactly the lines that a written scenario file would hold.
std::unique_ptr<rejeu_violation> rejeu_violation::preparer(const grafcet_jouable& explore,
                                                           const violation& v,
                                                           const std::string& quoi,
                                                           const grafcet_jouable& seance,
                                                           std::string& refus) {
    if (!v.trouvee) {
        refus = "nothing is broken";
        return nullptr;
    }
    // An empty `quoi` stands for an unstable instant. The comment ends the last line of the
    // scenario, where the property breaks.
    const std::string commentaire = quoi.empty() ? "this instant is unstable" : quoi + " fails here";
    std::string texte;
    if (!ecrire_scenario_violation(explore, v.instants, commentaire, texte, refus)) return nullptr;
    std::istringstream in(texte);
    scenario_jeu scenario;
    std::vector<std::string> erreurs;
    if (!lire_scenario(in, "scenario", seance, scenario, erreurs)) {
        // Only the first reading error becomes the reason; an empty error list still gets a
        // generic one.
        refus = erreurs.empty() ? "the scenario cannot be read" : erreurs.front();
        return nullptr;
    }
    // The constructor is private, which is why a plain new is used here instead of
    // std::make_unique.
    return std::unique_ptr<rejeu_violation>(new rejeu_violation(std::move(scenario), quoi));
}

void rejeu_violation::commencer(seance_jeu& seance) {
    // The session is reset and one instant is played, which plays start-up. After this, jouees_ ==
    // 0 means start-up is done and no scenario line has been played yet.
    seance.reinitialiser();
    seance.instant();
    jouees_ = 0;
    abandonne_ = false;
}

bool rejeu_violation::suivant(seance_jeu& seance) {
    // Once the replay is abandoned or at its end, the call leaves the session untouched and
    // returns false.
    if (abandonne_ || jouees_ >= scenario_.lignes.size()) return false;
    const ligne_scenario& ligne = scenario_.lignes[jouees_];
    seance.jouer_ligne(ligne.changements, ligne.temps);
    ++jouees_;
    return true;
}

std::string rejeu_violation::titre() const {
    // Exactly one line gives the singular: "after 1 instant".
    const std::string n = std::to_string(nombre_lignes());
    return "Replay of " + (quoi_.empty() ? std::string("an unstable instant") : quoi_) +
           ": after " + n + (nombre_lignes() == 1 ? " instant" : " instants");
}

std::string rejeu_violation::etat() const {
    // Abandonment is tested first; au_bout() is already false while abandoned.
    if (abandonne_) return "Replay left: the play was changed by hand. Reset replays it.";
    if (au_bout()) {
        if (quoi_.empty()) return "This instant is unstable";
        std::string q = quoi_;  // "assertion K ...", begun with a capital
        // The cast to unsigned char keeps toupper's argument non-negative. quoi_ is not empty on
        // this path, so q[0] exists.
        q[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(q[0])));
        return q + " fails at this instant";
    }
    const std::string suite = ": Next plays line " + std::to_string(jouees_ + 1) + " of " +
                              std::to_string(nombre_lignes());
    if (jouees_ == 0) return "Start-up played" + suite;
    return "Line " + std::to_string(jouees_) + " played" + suite;
}
