// The operands a played expression may name, each resolved to what it reads:
// the constants 1 and 0, an input, the tick, or the activity ("X"), rising
// edge ("RE") or falling edge ("FE") of a step named by its number.
#ifndef KVQ_SIM_VOCABULAIRE_JEU_H
#define KVQ_SIM_VOCABULAIRE_JEU_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/flat_index.h"

struct operande_jeu {
    enum genre_t : std::uint8_t {
        CONSTANTE,
        ENTREE,
        TICK,
        ACTIVITE,
        FRONT_MONTANT,
        FRONT_DESCENDANT
    };
    genre_t genre = CONSTANTE;
    int index = 0;  // the constant's value, the input's index or the step's index
};

class vocabulaire_jeu {
public:
    // The input names and the step numbers, in table order. Both tables must
    // outlive the vocabulary, unchanged. A repeated name resolves to its
    // first occurrence.
    vocabulaire_jeu(const std::vector<std::string>& entrees,
                    const std::vector<std::string>& etapes);

    // True when `tok` is an operand; `o` then tells what it reads.
    bool trouver(std::string_view tok, operande_jeu& o) const;
    // Index of the input or of the step with that name or number, or -1.
    int entree(std::string_view nom) const { return entrees_.find(nom); }
    int etape(std::string_view numero) const { return etapes_.find(numero); }

private:
    struct texte_at {
        const std::vector<std::string>* table;
        std::string_view operator()(int k) const { return (*table)[static_cast<std::size_t>(k)]; }
    };
    kvq::flat_index<std::string_view, texte_at> entrees_;
    kvq::flat_index<std::string_view, texte_at> etapes_;
};

#endif
