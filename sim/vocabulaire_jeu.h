// The operands a played expression may name, each resolved to what it reads:
// the constants 1 and 0, an input, the tick, the activity ("X"), rising edge
// ("RE") or falling edge ("FE") of a step named by its number, or a
// temporisation ("3s/X2", "X2/5s", "1s/a/2s") of a step's activity or a bool
// input.
#ifndef KVQ_SIM_VOCABULAIRE_JEU_H
#define KVQ_SIM_VOCABULAIRE_JEU_H

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "check/receptivity_vocabulary.h"
#include "support/flat_index.h"

struct operande_jeu {
    enum genre_t : std::uint8_t {
        CONSTANTE,
        ENTREE,
        TICK,
        ACTIVITE,
        FRONT_MONTANT,
        FRONT_DESCENDANT,
        TEMPORISATION
    };
    genre_t genre = CONSTANTE;
    // The constant's value, the input's index, the step's index or the
    // temporisation's index.
    int index = 0;
};

// A temporisation t1/V/t2 of the played expressions: V is the activity of a
// step (ACTIVITE) or a bool input (ENTREE).
struct temporisation_jeu {
    std::string texte;  // as first written
    operande_jeu variable;
    duree_ms t1 = 0;
    duree_ms t2 = 0;
};

class vocabulaire_jeu {
public:
    // The input names and the step numbers, in table order; `evenements`
    // holds 1 for each event input (empty: none). The tables must outlive the
    // vocabulary, unchanged. A repeated name resolves to its first occurrence.
    vocabulaire_jeu(const std::vector<std::string>& entrees, const std::vector<std::string>& etapes,
                    std::vector<char> evenements = {});

    // From now on temporisations are operands too: each distinct one (the
    // same V, t1 and t2) is appended to `table` once, and an operand names it
    // by its index there. The table must outlive the vocabulary. Without a
    // table a temporisation is no operand.
    void recueillir_temporisations(std::vector<temporisation_jeu>& table) { table_ = &table; }
    bool avec_temporisations() const { return table_ != nullptr; }

    // True when `tok` is an operand; `o` then tells what it reads. A new
    // temporisation is appended to the table.
    bool trouver(std::string_view tok, operande_jeu& o) const;
    // Index of the input or of the step with that name or number, or -1.
    int entree(std::string_view nom) const { return entrees_.find(nom); }
    int etape(std::string_view numero) const { return etapes_.find(numero); }

private:
    bool trouver_temporisation(std::string_view tok, operande_jeu& o) const;
    // The V of a temporisation: a step's activity or a bool input.
    bool variable_temporisable(std::string_view v, operande_jeu& o) const;

    struct texte_at {
        const std::vector<std::string>* table;
        std::string_view operator()(int k) const { return (*table)[static_cast<std::size_t>(k)]; }
    };
    kvq::flat_index<std::string_view, texte_at> entrees_;
    kvq::flat_index<std::string_view, texte_at> etapes_;
    std::vector<char> evenements_;

    std::vector<temporisation_jeu>* table_ = nullptr;
    // Each temporisation of the table by its V's kind and index, t1 and t2.
    using cle_temporisation = std::tuple<int, int, duree_ms, duree_ms>;
    mutable std::map<cle_temporisation, int> index_temporisations_;
};

#endif
