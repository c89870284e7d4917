/*
 * Writes millisecond durations as text using only integer division and remainder, so no
 * floating-point rounding enters.
 */
#include "editor/temps_affiche.h"

std::string texte_horloge(duree_ms temps) {
    std::string texte = std::to_string(temps / 1000);
    duree_ms ms = temps % 1000;
    if (ms != 0) {
        // Adding 1000 and dropping the first digit pads to three digits, so 50 ms gives "050",
        // trimmed to "05" (62.05 s).
        std::string decimales = std::to_string(1000 + ms).substr(1);
        while (decimales.back() == '0') decimales.pop_back();
        texte += "." + decimales;
    }
    return texte + " s";
}

std::string texte_restant(duree_ms restant) {
    // Rounds up: 2401 ms gives 25 tenths, "2.5 s".
    const duree_ms dixiemes = (restant + 99) / 100;
    if (dixiemes < 600)
        return std::to_string(dixiemes / 10) + "." + std::to_string(dixiemes % 10) + " s";
    const duree_ms secondes = (restant + 999) / 1000;
    return std::to_string(secondes / 60) + " min " + std::to_string(secondes % 60) + " s";
}
