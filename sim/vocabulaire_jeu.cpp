// Operands of played expressions.
#include "sim/vocabulaire_jeu.h"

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
    if (tok == "1" || tok == "0") {
        o = {operande_jeu::CONSTANTE, tok == "1" ? 1 : 0};
        return true;
    }
    if (tok == "tick") {
        o = {operande_jeu::TICK, 0};
        return true;
    }
    static const struct {
        std::string_view prefixe;
        operande_jeu::genre_t genre;
    } variables_etape[] = {{"X", operande_jeu::ACTIVITE},
                           {"RE", operande_jeu::FRONT_MONTANT},
                           {"FE", operande_jeu::FRONT_DESCENDANT}};
    for (const auto& v : variables_etape) {
        if (tok.substr(0, v.prefixe.size()) != v.prefixe) continue;
        const int s = etape(tok.substr(v.prefixe.size()));
        if (s >= 0) {
            o = {v.genre, s};
            return true;
        }
    }
    return false;
}
