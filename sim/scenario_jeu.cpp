// Reading scenarios.
#include "sim/scenario_jeu.h"

#include <unordered_map>

namespace {

bool blanc(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string> mots(const std::string& ligne) {
    std::vector<std::string> resultat;
    const std::string texte = ligne.substr(0, ligne.find('#'));
    std::size_t p = 0;
    while (p < texte.size()) {
        while (p < texte.size() && blanc(texte[p])) ++p;
        std::size_t fin = p;
        while (fin < texte.size() && !blanc(texte[fin])) ++fin;
        if (fin > p) resultat.push_back(texte.substr(p, fin - p));
        p = fin;
    }
    return resultat;
}

std::string cite(const std::string& texte) {
    return "\"" + texte + "\"";
}

}  // namespace

bool lire_scenario(std::istream& in, const std::string& nom, const grafcet_jouable& grafcet,
                   std::vector<changements_instant>& instants, std::vector<std::string>& erreurs) {
    std::unordered_map<std::string, int> entrees;
    for (std::size_t i = 0; i < grafcet.entrees.size(); ++i)
        entrees.emplace(grafcet.entrees[i].nom, static_cast<int>(i));

    instants.clear();
    erreurs.clear();
    std::string ligne;
    for (int numero = 1; std::getline(in, ligne); ++numero) {
        const std::string lieu = nom + ":" + std::to_string(numero) + ": ";
        changements_instant changements;
        for (const std::string& mot : mots(ligne)) {
            const std::size_t egal = mot.find('=');
            const std::string nom_mot = mot.substr(0, egal);
            if (nom_mot == "tick") {  // no input has that name
                if (egal == std::string::npos)
                    changements.tick = true;
                else
                    erreurs.push_back(lieu + cite(mot) +
                                      ": tick is an event; write tick alone to fire it");
                continue;
            }
            const auto e = entrees.find(nom_mot);
            if (e == entrees.end()) {
                erreurs.push_back(lieu + cite(nom_mot) +
                                  " is not a declared input; expected NAME=0 or NAME=1 for a "
                                  "bool input, NAME for an event input, or tick");
                continue;
            }
            const int i = e->second;
            if (grafcet.entrees[static_cast<std::size_t>(i)].evenement) {
                if (egal == std::string::npos)
                    changements.evenements.push_back(i);
                else
                    erreurs.push_back(lieu + cite(mot) + ": " + nom_mot +
                                      " is an event input; write " + nom_mot + " alone to fire it");
                continue;
            }
            if (egal == std::string::npos) {
                erreurs.push_back(lieu + cite(mot) + ": " + nom_mot + " is a bool input; write " +
                                  nom_mot + "=0 or " + nom_mot + "=1 to set it");
                continue;
            }
            const std::string valeur = mot.substr(egal + 1);
            if (valeur != "0" && valeur != "1") {
                erreurs.push_back(lieu + cite(mot) + ": a bool input is set to 0 or 1");
                continue;
            }
            const bool v = valeur == "1";
            bool contradiction = false;
            for (const auto& deja : changements.valeurs)
                contradiction = contradiction || (deja.first == i && deja.second != v);
            if (contradiction)
                erreurs.push_back(lieu + cite(mot) + ": " + nom_mot +
                                  " is set to both 0 and 1 on this line");
            else
                changements.valeurs.emplace_back(i, v);
        }
        instants.push_back(std::move(changements));
    }
    return erreurs.empty();
}
