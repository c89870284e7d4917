// Records of the chart and the chart's queries.
#include "model/gt_norm.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <utility>

#include "support/Stringpp.h"

// The step's name is its number turned into text by unslong2S.
tpen_etape::tpen_etape(int type, unsigned long numero, int px, int py,
                       const std::vector<tpen_action>& acts)
    : type_etape(type), x(px), y(py), nom_etape(unslong2S(numero)), actions(acts) {}

const char* code_etape::mot(int type) {
    // The table is indexed by type less premier. connu guards the range, so an unknown type gives
    // an empty string.
    static const char* const mots[] = {"IS", "NS", "MS", "BMS", "EMS", "ES", "EIS", "SES", "SEIS"};
    return connu(type) ? mots[type - premier] : "";
}

const char* code_qualificatif::texte(int q) {
    static const char* const textes[] = {"N", "R", "S", "P", "L", "D", "SD", "DS", "SL"};
    return connu(q) ? textes[q - premier] : "";
}

// A linear search over texte. Text that matches no qualifier gives VIDE; for example, "SD" gives
// the code whose texte is "SD".
int code_qualificatif::code_de(std::string_view t) {
    for (int q = premier; q <= dernier; ++q)
        if (t == texte(q)) return q;
    return VIDE;
}

// A type that connu rejects is written as "NS".
std::string tpen_etape::convert_type() const {
    return code_etape::connu(type_etape) ? code_etape::mot(type_etape) : "NS";
}

// Equality covers the links to transitions as well as the position, name and actions.
bool tpen_etape::operator==(const tpen_etape& o) const {
    return type_etape == o.type_etape && x == o.x && y == o.y && nom_etape == o.nom_etape &&
           actions == o.actions && transitions_amont == o.transitions_amont &&
           transitions_aval == o.transitions_aval;
}

bool tpen_transition::operator==(const tpen_transition& o) const {
    return receptivite == o.receptivite && x == o.x && y == o.y && num_grafcet == o.num_grafcet &&
           etapes_amont == o.etapes_amont && etapes_aval == o.etapes_aval;
}

// An unknown qualifier is written as "VIDE".
std::string tpen_action::convert_qualificatif() const {
    return code_qualificatif::connu(qualificatif) ? code_qualificatif::texte(qualificatif) : "VIDE";
}

// The vector is copied and then handed to the moving constructor, so the sub-link directions are
// set in one place only.
lien_graphique::lien_graphique(int conv, const std::vector<lien_graphique_elem>& liens)
    : lien_graphique(conv, std::vector<lien_graphique_elem>(liens)) {}

lien_graphique::lien_graphique(int conv, std::vector<lien_graphique_elem>&& liens)
    : convergence(conv), liste_liens(std::move(liens)) {
    // Each sub-link's sens is recomputed from the junction kind, replacing whatever the given
    // sub-links held. With a convergence, the transition's sub-link is sous and its steps' are
    // sur; with a divergence it is the other way round.
    for (auto& l : liste_liens) {
        // The transition lies below a convergence's junction and above a
        // divergence's; its steps on the other side.
        const bool sous = (convergence == code_jonction::convergence) ==
                          (l.type_lien == code_element::transition);
        l.sens = sous ? code_sens::sous_jonction : code_sens::sur_jonction;
    }
}

tpen_fichier::tpen_fichier(const std::string& nom,
                           const std::vector<gt_declaration_variables>& inputs,
                           const std::vector<gt_declaration_variables>& outputs)
    : nb_inputs(static_cast<int>(inputs.size())),
      nb_outputs(static_cast<int>(outputs.size())),
      table_inputs(inputs),
      table_outputs(outputs),
      nom_module(nom) {}

// best starts at 0, so an empty table, or names that all give at most 0, returns 0.
int tpen_fichier::identification_numero_etape_max() const {
    int best = 0;
    for (int i = 0; i < table_size(table_etapes); ++i) best = std::max(best, Stoi(table_etapes[i].nom_etape));
    return best;
}

int tpen_fichier::identification_numero_transition_max() const {
    int best = 0;
    for (int i = 0; i < table_size(table_transitions); ++i) best = std::max(best, table_transitions[i].num_grafcet);
    return best;
}

// The width adds a margin of 10 cells past the rightmost element.
int tpen_fichier::largueur_max() const {
    int best = 0;
    for (int i = 0; i < table_size(table_etapes); ++i) best = std::max(best, table_etapes[i].x);
    for (int i = 0; i < table_size(table_transitions); ++i) best = std::max(best, table_transitions[i].x);
    // A chart read from a file may place an element at the largest int.
    return best > INT_MAX - 10 ? INT_MAX : best + 10;
}

// Unlike the width, the height adds no margin.
int tpen_fichier::hauteur_max() const {
    int best = 0;
    for (int i = 0; i < table_size(table_etapes); ++i) best = std::max(best, table_etapes[i].y);
    for (int i = 0; i < table_size(table_transitions); ++i) best = std::max(best, table_transitions[i].y);
    return best;
}

std::set<int> tpen_fichier::ens_ident_etapes() const {
    std::set<int> s;
    // The indices come in increasing order, so each insert uses the end hint.
    for (int i = 0; i < table_size(table_etapes); ++i) s.insert(s.end(), i);
    return s;
}

std::set<int> tpen_fichier::ens_ident_transitions() const {
    std::set<int> s;
    for (int i = 0; i < table_size(table_transitions); ++i) s.insert(s.end(), i);
    return s;
}

// An index out of range writes a message to the error stream and returns -1.
int tpen_fichier::num_grafcet_transition(int i) const {
    if (i < 0 || i >= table_size(table_transitions)) {
        std::cerr << "PROBLEME DANS L'UTILISATION DE 'num_grafcet_transition()':\n"
                  << "IDENT " << i << " DEMANDE\n";
        return -1;
    }
    return table_transitions[i].num_grafcet;
}

// An index out of range writes a message to the error stream and returns an empty string.
std::string tpen_fichier::receptivite_transition(int i) const {
    if (i < 0 || i >= table_size(table_transitions)) {
        std::cerr << "PROBLEME DANS L'UTILISATION DE 'receptivite_transition()':\n"
                  << "IDENT " << i << " DEMANDE\n";
        return std::string();
    }
    return table_transitions[i].receptivite;
}
