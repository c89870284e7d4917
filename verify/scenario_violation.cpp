// Writing the scenarios of broken properties.
#include "verify/scenario_violation.h"

namespace {

// A name is refused when it is empty or holds whitespace, "#" or "=". Those characters separate
// words, begin the comment and join a name to its value on a written line.
bool ecrivible(const std::string& nom) {
    if (nom.empty()) return false;
    for (char c : nom)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' ||
            c == '#' || c == '=')
            return false;
    return true;
}

}  // namespace

std::string mot_duree(duree_ms d) {
    // A scenario reads at most 1000000000 of a unit, as a chart does.
    constexpr duree_ms plus_grand = 1000000000;
    // Minutes are used only when the count of seconds would pass the bound. 120000 ms gives
    // "120s", not "2min", and 1500 ms gives "1500ms".
    if (d % 60000 == 0 && d / 1000 > plus_grand) return std::to_string(d / 60000) + "min";
    if (d % 1000 == 0) return std::to_string(d / 1000) + "s";
    return std::to_string(d) + "ms";
}

bool ecrire_scenario_violation(const grafcet_jouable& g,
                               const std::vector<coups_instant::instant>& instants,
                               const std::string& commentaire, std::string& texte,
                               std::string& refus) {
    texte.clear();
    // Holds the last value written for each bool input, all 0 before start-up. An input set to the
    // value it already has is skipped at the continue below.
    std::vector<char> valeurs(g.entrees.size(), 0);
    for (std::size_t n = 0; n < instants.size(); ++n) {
        const coups_instant::instant& i = instants[n];
        std::string ligne;
        // Joins words with a single space and puts no space before the first word.
        const auto mot = [&ligne](const std::string& m) { ligne += (ligne.empty() ? "" : " ") + m; };
        const auto nom_de = [&](int entree, std::string& nom) {
            nom = g.entrees[static_cast<std::size_t>(entree)].nom;
            if (ecrivible(nom)) return true;
            refus = "input \"" + nom + "\" cannot be written in a scenario";
            return false;
        };
        std::string nom;
        if (i.delai > 0) mot("+" + mot_duree(i.delai));
        for (const auto& v : i.changements.valeurs) {
            char& valeur = valeurs[static_cast<std::size_t>(v.first)];
            if ((valeur != 0) == v.second) continue;
            valeur = v.second ? 1 : 0;
            if (!nom_de(v.first, nom)) return false;
            mot(nom + (v.second ? "=1" : "=0"));
        }
        for (int e : i.changements.evenements) {
            if (!nom_de(e, nom)) return false;
            mot(nom);
        }
        if (i.changements.tick) mot("tick");
        // Only the last line carries the comment, so an empty list of instants gives an empty text
        // and no comment at all.
        if (n + 1 == instants.size() && !commentaire.empty()) mot("# " + commentaire);
        // Every instant gets its own line, even an empty one, so the count of lines equals the
        // count of instants.
        texte += ligne + "\n";
    }
    return true;
}
