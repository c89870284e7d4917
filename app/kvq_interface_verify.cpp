// Verify: the chart, compiled apart from the editor, is explored on a
// thread of its own while the window goes on; the Verify window shows the
// progress, then the report; unreachable steps and dead transitions are
// marked on the sheet until the chart changes; Replay plays a broken
// property's scenario in Run.
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/OFD_run_form.h"
#include "editor/OFD_verify_form.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "sim/seance_jeu.h"
#include "verify/rapport_verification.h"
#include "verify/rejeu_violation.h"
#include "verify/verification_fond.h"

void OFD_editeur::commande_verify() {
    fermer_verification();
    std::string refus;
    std::vector<std::string> avertissements;
    // The exploring thread gets a chart of its own: the compiled copy.
    std::unique_ptr<grafcet_jouable> grafcet =
        grafcet_jouable::compiler(*editeur, refus, avertissements, true);
    if (!grafcet) {
        fl_show_Salert("This chart cannot be verified: " + refus);
        return;
    }
    for (const std::string& a : avertissements) std::cerr << "Verify: " << a << '\n';
    editeur_verifie = editeur;
    revision_verifiee = editeur->revision();
    verification = std::make_unique<OFD_verify_form>(
        fenetre, std::make_unique<verification_fond>(std::move(grafcet), editeur->table_assertions,
                                                     MAX_ETATS_PAR_DEFAUT));
    liberer_fenetre();
}

void OFD_editeur::fermer_verification() {
    verification.reset();
    reprendre_modalite();
}

void OFD_editeur::suivre_verification() {
    if (editeur && editeur->oublie_marques_perimees()) editeur->xforms_draw();
    if (!verification) return;
    if (!verification->fenetre->shown()) {  // closed: a running exploration is cancelled
        fermer_verification();
        return;
    }
    if (!verification->suivre()) return;
    const resultat_exploration& r = verification->verification().resultat();
    // The marks are of the chart as it was explored: none when it changed since.
    if (r.issue != resultat_exploration::COMPLETE || !editeur || editeur != editeur_verifie ||
        editeur->revision() != revision_verifiee)
        return;
    if (r.etapes_inaccessibles.empty() && r.transitions_mortes.empty()) return;
    editeur->marque_verification(r.etapes_inaccessibles, r.transitions_mortes, revision_verifiee);
    editeur->xforms_draw();
}

void OFD_editeur::commande_verification(Fl_Widget* w) {
    if (!verification || !verification->possede(w)) return;
    if (w == verification->annulation) {
        if (verification->finie())
            fermer_verification();  // Close
        else
            verification->annuler();
    } else if (w == verification->rejouer) {
        rejouer_violation();
    }
}

void OFD_editeur::rejouer_violation() {
    const int k = verification->propriete_choisie();
    if (k < -1 || !editeur) return;
    if (editeur != editeur_verifie || editeur->revision() != revision_verifiee) {
        fl_show_Salert("The chart changed after it was verified.\nVerify it again to replay what fails.");
        return;
    }
    const verification_fond& v = verification->verification();
    const std::size_t i = static_cast<std::size_t>(k);
    const violation& brisee = k < 0 ? v.resultat().instable : v.resultat().assertions[i];
    const std::string quoi = k < 0 ? std::string() : nom_assertion(i, v.assertions()[i]);
    if (jeu) quitter_jeu();
    std::unique_ptr<seance_jeu> seance = ouvrir_seance();
    if (!seance) return;
    std::string refus;
    std::unique_ptr<rejeu_violation> rejeu =
        rejeu_violation::preparer(v.grafcet(), brisee, quoi, seance->grafcet(), refus);
    if (!rejeu) {
        fl_show_Salert("This scenario cannot be replayed: " + refus);
        return;
    }
    montrer_jeu(std::move(seance), std::move(rejeu));
    montrer_etat();
}
