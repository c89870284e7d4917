// Report lines of a played chart.
#include "sim/rapport_jeu.h"

namespace {

void etapes_actives(std::string& ligne, const joueur_grafcet& j) {
    ligne += "steps";
    for (int s : j.etapes_actives()) ligne += " " + j.grafcet().etapes[static_cast<std::size_t>(s)];
}

}  // namespace

std::string ligne_instant(int numero, const joueur_grafcet& j) {
    const grafcet_jouable& g = j.grafcet();
    std::string ligne = std::to_string(numero) + ": ";
    etapes_actives(ligne, j);
    ligne += " | outputs";
    for (int o : j.sorties_a_1()) ligne += " " + g.sorties[static_cast<std::size_t>(o)].nom;
    ligne += " | events";
    for (int o : j.evenements_emis()) ligne += " " + g.sorties[static_cast<std::size_t>(o)].nom;
    ligne += " | rounds " + std::to_string(j.tours());
    if (j.instable()) ligne += " | unstable";
    return ligne;
}

std::string ligne_tour(int numero, const joueur_grafcet& j) {
    std::string ligne =
        "  " + std::to_string(numero) + "." + std::to_string(j.tours() - 1) + ": fire";
    for (int t : j.franchies())
        ligne += " t" + std::to_string(j.grafcet().transitions[static_cast<std::size_t>(t)].numero);
    ligne += " -> ";
    etapes_actives(ligne, j);
    return ligne;
}

void jouer_scenario(joueur_grafcet& joueur, const std::vector<changements_instant>& instants,
                    bool tours, std::ostream& out) {
    joueur.reinitialiser();
    for (std::size_t n = 0; n <= instants.size(); ++n) {
        if (n > 0) joueur.commencer_instant(instants[n - 1]);
        while (joueur.tour() == joueur_grafcet::FRANCHI)
            if (tours) out << ligne_tour(static_cast<int>(n), joueur) << '\n';
        out << ligne_instant(static_cast<int>(n), joueur) << '\n';
    }
}
