// Compiling played expressions: operator precedence over the checker's tokens.
#include "sim/expression_jeu.h"

#include <algorithm>

#include "check/receptivity_vocabulary.h"

namespace {

// Operators waiting on the compiler's stack, and the opening bracket.
enum attente_t : std::uint8_t { ATTENTE_OUVRANT, ATTENTE_NON, ATTENTE_ET, ATTENTE_OU };

}  // namespace

bool expression_jeu::compiler(const std::string& texte, const vocabulaire_jeu& vocabulaire) {
    programme_.clear();
    profondeur_ = 0;
    std::vector<attente_t> attente;
    const auto emettre = [this](attente_t a) {
        programme_.push_back({a == ATTENTE_NON   ? instruction_jeu::NON
                              : a == ATTENTE_ET ? instruction_jeu::ET
                                                : instruction_jeu::OU,
                              {}});
    };
    // A term is complete: the prefix operators before it apply to it.
    const auto terme_complet = [&] {
        while (!attente.empty() && attente.back() == ATTENTE_NON) {
            emettre(ATTENTE_NON);
            attente.pop_back();
        }
    };
    const auto echec = [this] {
        programme_.clear();
        return false;
    };

    // Tokens are tried in the checker's order: an operand first, so that an
    // input named like an operator reads as in the checker.
    bool operande_attendu = true;
    std::size_t pos = 0;
    for (;;) {
        const std::string tok = jeton_receptivite(texte, pos, vocabulaire.avec_temporisations());
        const bool blanc = tok.empty() || tok == " ";
        if (operande_attendu) {
            operande_jeu o;
            if (blanc) return echec();
            if (vocabulaire.trouver(tok, o)) {
                programme_.push_back({instruction_jeu::OPERANDE, o});
                terme_complet();
                operande_attendu = false;
            } else if (operateur_de(tok) == operateur_receptivite::non) {
                attente.push_back(ATTENTE_NON);
            } else if (est_crochet_ouvrant(tok)) {
                attente.push_back(ATTENTE_OUVRANT);
            } else {
                return echec();
            }
        } else {
            if (blanc) break;
            const operateur_receptivite op = operateur_de(tok);
            const bool et = op == operateur_receptivite::et;
            if (et || op == operateur_receptivite::ou) {
                // Left association: operators of the same or a higher level go first.
                while (!attente.empty() &&
                       (attente.back() == ATTENTE_ET || (attente.back() == ATTENTE_OU && !et))) {
                    emettre(attente.back());
                    attente.pop_back();
                }
                attente.push_back(et ? ATTENTE_ET : ATTENTE_OU);
                operande_attendu = true;
            } else if (est_crochet_fermant(tok)) {
                while (!attente.empty() && attente.back() != ATTENTE_OUVRANT) {
                    emettre(attente.back());
                    attente.pop_back();
                }
                if (attente.empty()) return echec();  // no bracket left open
                attente.pop_back();
                terme_complet();
            } else {
                return echec();
            }
        }
    }
    while (!attente.empty()) {
        if (attente.back() == ATTENTE_OUVRANT) return echec();  // a bracket left open
        emettre(attente.back());
        attente.pop_back();
    }

    std::size_t n = 0;
    for (const instruction_jeu& i : programme_) {
        if (i.code == instruction_jeu::OPERANDE)
            profondeur_ = std::max(profondeur_, ++n);
        else if (i.code != instruction_jeu::NON)
            --n;
    }
    return true;
}
