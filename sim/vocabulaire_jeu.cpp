// Operands of played expressions.
#include "sim/vocabulaire_jeu.h"

#include "check/receptivity_vocabulary.h"

vocabulaire_jeu::vocabulaire_jeu(const std::vector<std::string>& entrees,
                                 const std::vector<std::string>& etapes)
    : entrees_(entrees.size(), texte_at{&entrees}), etapes_(etapes.size(), texte_at{&etapes}) {
    for (std::size_t k = 0; k < entrees.size(); ++k)
        entrees_.insert(entrees[k], static_cast<int>(k));
    for (std::size_t k = 0; k < etapes.size(); ++k) etapes_.insert(etapes[k], static_cast<int>(k));
}

bool vocabulaire_jeu::trouver(std::string_view tok, operande_jeu& o) const {
    const int e = entree(tok);
    if (e >= 0) {
        o = {operande_jeu::ENTREE, e};
        return true;
    }
    bool vrai = false;
    if (est_constante(tok, vrai)) {
        o = {operande_jeu::CONSTANTE, vrai ? 1 : 0};
        return true;
    }
    if (tok == mot_tick) {
        o = {operande_jeu::TICK, 0};
        return true;
    }
    reference_etape r;
    if (!decoupe_variable_etape(tok, r)) return false;
    const int s = etape(r.numero);
    if (s < 0) return false;
    o = {r.genre == variable_etape::activite        ? operande_jeu::ACTIVITE
         : r.genre == variable_etape::front_montant ? operande_jeu::FRONT_MONTANT
                                                    : operande_jeu::FRONT_DESCENDANT,
         s};
    return true;
}

