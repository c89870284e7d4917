// The editor's side of the undo history: gestures begin and end with the
// mouse and the commands, and undo and redo bring back the editor's
// counters with the chart.
#include "editor/visugrafcet.h"

compteurs_edition visugrafcet::compteurs() const {
    compteurs_edition c;
    c.num_etape_max = num_etape_max;
    c.num_transition_max = num_transition_max;
    c.prochain_est_etape = prochain_est_etape;
    return c;
}

void visugrafcet::debut_geste() { historique_edition.debut_geste(compteurs()); }

void visugrafcet::fin_geste() { historique_edition.fin_geste(compteurs()); }

void visugrafcet::reprend(const compteurs_edition& c) {
    num_etape_max = c.num_etape_max;
    num_transition_max = c.num_transition_max;
    prochain_est_etape = c.prochain_est_etape;
    type_surligne = type_element::rien;
    type_origine_lien = type_element::rien;
    selection_.choix.efface();
    selection_.repere = type_element::rien;
    xforms_draw();
}

bool visugrafcet::annule_geste() {
    compteurs_edition c = compteurs();
    if (!historique_edition.annule(c)) return false;
    reprend(c);
    return true;
}

bool visugrafcet::retablit_geste() {
    compteurs_edition c = compteurs();
    if (!historique_edition.retablit(c)) return false;
    reprend(c);
    return true;
}

void visugrafcet::change_nom_module(const std::string& nom) {
    debut_geste();
    remplace_nom_module(nom);
    fin_geste();
}
