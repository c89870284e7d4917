/*
 * Runs the chart's checks one after another and appends a numbered entry for each check that
 * fails. The text checks answer empty on a pass, and the initial-step check answers 0. One counter
 * both numbers the entries and decides, at the end, whether the report is replaced by the
 * all-clear message.
 */
#include "check/verification_report.h"

#include <string>

#include "model/gt_norm.h"

std::string verification_report(const tpen_fichier& chart) {
    std::string report;
    int compteur = 0;
    // Starts the next entry with its number.
    auto entree = [&]() -> std::string& {
        ++compteur;
        report += std::to_string(compteur);
        return report;
    };

    std::string w = chart.verif_syntaxe_inputs();
    if (!w.empty())
        entree() += ") One or several Inputs contain a space character:\n" + w + "\n";

    w = chart.verif_syntaxe_outputs();
    if (!w.empty())
        entree() += ") One or several Outputs contain a space character: \n" + w + "\n";

    if (chart.verif_existence_etape_initiale() == 0) entree() += ") No initial step detected ...\n";

    w = chart.verif_traitement_tout_type_etape_vnqt();
    if (!w.empty()) entree() += ") " + w + " not yet implemented ...\n";

    w = chart.verif_noms_identiques_etapes();
    if (!w.empty()) entree() += ") Several steps have the same number: \"" + w + "\" ...\n";

    w = chart.verif_non_existence_receptivite_vide();
    if (!w.empty()) entree() += ") Transition : \"" + w + "\" is undefined ...\n";

    // o receives the second name that a check writes through its out-parameter, and it is cleared
    // before each reuse so it holds only what the current check wrote.
    std::string o;
    w = chart.verif_aucune_superposition_transition(o);
    if (!w.empty())
        entree() += ") Transition : \"" + w + "\" shadows transition : \"" + o + "\" ...\n";

    o.clear();
    w = chart.verif_aucune_receptivite_syntaxe_incorrect(o);
    if (!w.empty())
        entree() += ") Receptivity \"" + o + "\" of transition : \"" + w +
                    " \" has an incorrect syntax ...\n";

    o.clear();
    w = chart.verif_aucune_superposition_etape(o);
    if (!w.empty()) entree() += ") Step : \"" + w + "\" shadows step : \"" + o + "\" ...\n";

    o.clear();
    // Here the out-parameter is the step and the returned text is the transition, so the message
    // swaps them to name the step first.
    w = chart.verif_aucune_superposition_etape_transition(o);
    if (!w.empty())
        entree() += ") Step : \"" + o + "\" shadows transition : \"" + w + "\" ...\n";

    w = chart.verif_connexion_transition();
    if (!w.empty()) entree() += ") Transition : \"" + w + "\" is not connected ...\n";

    // With no entry written the report is still empty, and the fixed message takes its place.
    if (compteur == 0) return "No error detected ...";
    return report;
}
