// Report lines of a played chart.
#include "sim/rapport_jeu.h"

namespace {

// The entries of the chart's etapes table for the active steps, in table order because
// etapes_actives() sorts them.
void etapes_actives(std::string& ligne, const joueur_grafcet& j) {
    ligne += "steps";
    for (int s : j.etapes_actives()) ligne += " " + j.grafcet().etapes[static_cast<std::size_t>(s)];
}

// The rounds of the current instant, then its line.
void jouer_instant(joueur_grafcet& joueur, const std::string& etiquette, bool tours,
                   bool avec_temps, std::ostream& out) {
    // tour() is driven by hand so each firing round can be written as it happens. The loop ends on
    // STABLE or INSTABLE.
    while (joueur.tour() == joueur_grafcet::FRANCHI)
        if (tours) out << ligne_tour(etiquette, joueur) << '\n';
    // The instant line comes last, so its outputs are the ones computed by the round that found
    // the situation stable.
    out << ligne_instant(etiquette, joueur, avec_temps) << '\n';
}

}  // namespace

std::string ligne_instant(const std::string& etiquette, const joueur_grafcet& j,
                          bool avec_temps) {
    const grafcet_jouable& g = j.grafcet();
    std::string ligne = etiquette;
    if (avec_temps) ligne += " @" + std::to_string(j.maintenant()) + "ms";
    ligne += ": ";
    etapes_actives(ligne, j);
    ligne += " | outputs";
    for (int o : j.sorties_a_1()) ligne += " " + g.sorties[static_cast<std::size_t>(o)].nom;
    ligne += " | events";
    for (int o : j.evenements_emis()) ligne += " " + g.sorties[static_cast<std::size_t>(o)].nom;
    ligne += " | rounds " + std::to_string(j.tours());
    if (j.instable()) ligne += " | unstable";
    return ligne;
}

std::string ligne_tour(const std::string& etiquette, const joueur_grafcet& j) {
    // tour() has already counted the round it fired, so 1 is subtracted. The first round of an
    // instant is written ".0".
    std::string ligne = "  " + etiquette + "." + std::to_string(j.tours() - 1) + ": fire";
    for (int t : j.franchies())
        ligne += " t" + std::to_string(j.grafcet().numero(t));
    ligne += " -> ";
    etapes_actives(ligne, j);
    return ligne;
}

void jouer_scenario(joueur_grafcet& joueur, const scenario_jeu& scenario, bool tours,
                    std::ostream& out) {
    // The format is chosen once, so every line of a run has or lacks a time alike.
    const bool avec_temps = scenario.mots_de_temps || joueur.grafcet().a_temporisations();
    joueur.reinitialiser();
    jouer_instant(joueur, "0", tours, avec_temps, out);
    for (std::size_t n = 0; n < scenario.lignes.size(); ++n) {
        const ligne_scenario& ligne = scenario.lignes[n];
        // The comparison is strict, as in jouer_jusqu_a. A change due exactly at the line's time
        // is applied inside the line's own instant.
        while (joueur.prochaine_echeance() < ligne.temps) {
            joueur.commencer_instant_horloge();
            jouer_instant(joueur, "timer", tours, avec_temps, out);
        }
        joueur.commencer_instant(ligne.changements, ligne.temps);
        jouer_instant(joueur, std::to_string(n + 1), tours, avec_temps, out);
    }
}
