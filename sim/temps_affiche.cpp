/*
 * Turns the player's millisecond times into display text: the clock with its trailing zero
 * decimals dropped, a time left rounded up, and the list of transitions whose temporisations are
 * counting, read from a seance_jeu.
 */
#include "sim/temps_affiche.h"

std::string texte_horloge(duree_ms temps) {
    std::string texte = std::to_string(temps / 1000);
    duree_ms ms = temps % 1000;
    if (ms != 0) {
        // Adding 1000 pads to three digits: 5 ms gives "1005", then "005", so "0.005 s"; 500 ms
        // gives "500", trimmed to "5".
        std::string decimales = std::to_string(1000 + ms).substr(1);
        while (decimales.back() == '0') decimales.pop_back();
        texte += "." + decimales;
    }
    return texte + " s";
}

std::string texte_restant(duree_ms restant) {
    // Ceiling division: 1 ms is 1 tenth, "0.1 s"; 59950 ms is 600 tenths, so it falls to the
    // minute form as "1 min 0 s".
    const duree_ms dixiemes = (restant + 99) / 100;
    if (dixiemes < 600)
        return std::to_string(dixiemes / 10) + "." + std::to_string(dixiemes % 10) + " s";
    const duree_ms secondes = (restant + 999) / 1000;
    return std::to_string(secondes / 60) + " min " + std::to_string(secondes % 60) + " s";
}

std::vector<std::pair<int, duree_ms>> restants_transitions(const seance_jeu& seance) {
    std::vector<std::pair<int, duree_ms>> restants;
    // When no temporisation is counting, the scan of every transition is skipped.
    if (seance.joueur().temporisations_en_cours() == 0) return restants;
    for (int t = 0; t < seance.grafcet().nb_transitions(); ++t) {
        const duree_ms r = seance.restant_transition(t);
        if (r >= 0) restants.emplace_back(t, r);
    }
    return restants;
}
