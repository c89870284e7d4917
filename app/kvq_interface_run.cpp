// Run: the chart is played in the Run window and cannot be changed meanwhile.
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <iostream>
#include <string>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/OFD_run_form.h"
#include "editor/OFD_verify_form.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "sim/seance_jeu.h"

void OFD_editeur::commande_run() {
    // The Run button toggles the mode: it closes an open Run, otherwise it opens one.
    if (jeu)
        quitter_jeu();
    else
        entrer_jeu();
}

void OFD_editeur::entrer_jeu() {
    if (std::unique_ptr<seance_jeu> seance = ouvrir_seance()) montrer_jeu(std::move(seance), nullptr);
}

std::unique_ptr<seance_jeu> OFD_editeur::ouvrir_seance() {
    std::string refus;
    std::vector<std::string> avertissements;
    // refus receives the reason for a refusal. Warnings do not stop the session and only go to
    // stderr.
    std::unique_ptr<seance_jeu> seance = seance_jeu::ouvrir(*editeur, refus, avertissements);
    if (!seance) {
        fl_show_Salert("This chart cannot be played: " + refus);
        return nullptr;
    }
    for (const std::string& a : avertissements) std::cerr << "Run: " << a << '\n';
    return seance;
}

void OFD_editeur::montrer_jeu(std::unique_ptr<seance_jeu> seance,
                              std::unique_ptr<rejeu_violation> rejeu) {
    // rejeu is null for a plain Run and set when replaying a violation.
    jeu = std::make_unique<OFD_run_form>(fenetre, std::move(seance), *editeur, std::move(rejeu));
    liberer_fenetre();
}

void OFD_editeur::liberer_fenetre() {
    // A modal main window would keep every click from the other window.
    if (!fenetre->modal()) return;
    // This records that the main window was modal, so reprendre_modalite can make it modal again.
    fenetre_modale = true;
    fl_set_modal_state(fenetre, false);
}

void OFD_editeur::reprendre_modalite() {
    // Modality returns only once both Run and Verify are closed.
    if (jeu || verification) return;
    if (fenetre_modale) fl_set_modal_state(fenetre, true);
    fenetre_modale = false;
}

void OFD_editeur::quitter_jeu() {
    jeu.reset();
    bouton_run->value(0);
    reprendre_modalite();
}
