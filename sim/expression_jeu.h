// A receptivity part or an action condition, compiled once into a postfix
// program over resolved operands and evaluated at every round without
// reading its text again.
//
// The language is the expression checker's: tokens are cut by its tokenizer
// (a temporisation is one token when the vocabulary has temporisations);
// an expression is terms joined by infix operators, a term is prefix operators
// before an operand or a bracketed expression, and any closing bracket closes
// any opening one. Prefix "!", "not", "NOT" bind tightest, then "*", "and",
// "AND", then "+", "or", "OR"; infix operators associate to the left.
#ifndef KVQ_SIM_EXPRESSION_JEU_H
#define KVQ_SIM_EXPRESSION_JEU_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/vocabulaire_jeu.h"

class expression_jeu {
public:
    // Compiles `texte`; false, with an empty program, when it is not a valid
    // expression over `vocabulaire`.
    bool compiler(const std::string& texte, const vocabulaire_jeu& vocabulaire);

    // Calls f(operande) for every operand the program reads, in order.
    template <class F>
    void pour_chaque_operande(F f) const {
        for (const instruction& i : programme_)
            if (i.code == OPERANDE) f(i.operande);
    }

    // Calls f(operande, nie) for every operand the program reads, in order,
    // `nie` telling whether an odd number of negations applies to it (the
    // expression then falls, or stays, when that operand rises).
    template <class F>
    void pour_chaque_operande_signe(F f) const {
        // Each value on the stack stands for a run of consecutive operands.
        std::vector<std::pair<operande_jeu, bool>> operandes;
        std::vector<std::size_t> debuts;
        for (const instruction& i : programme_) {
            if (i.code == OPERANDE) {
                debuts.push_back(operandes.size());
                operandes.push_back({i.operande, false});
            } else if (i.code == NON) {
                for (std::size_t k = debuts.back(); k < operandes.size(); ++k)
                    operandes[k].second = !operandes[k].second;
            } else {
                debuts.pop_back();
            }
        }
        for (const auto& o : operandes) f(o.first, o.second);
    }

    // The expression's value, `valeur(operande_jeu)` giving each operand's;
    // `pile` is working room the caller keeps between evaluations.
    template <class Valeur>
    bool evaluer(const Valeur& valeur, std::vector<char>& pile) const {
        if (pile.size() < profondeur_) pile.resize(profondeur_);
        return evaluer(programme_.data(), programme_.data() + programme_.size(), valeur,
                       pile.data());
    }

    // One step of a compiled program.
    enum code_t : std::uint8_t { OPERANDE, NON, ET, OU };
    struct instruction {
        code_t code;
        operande_jeu operande;
    };
    const std::vector<instruction>& programme() const { return programme_; }
    // The most values the program holds at once.
    std::size_t profondeur() const { return profondeur_; }

    // The value of the program [debut, fin), copied out of a compiled
    // expression; `pile` holds at least its depth.
    template <class Valeur>
    static bool evaluer(const instruction* debut, const instruction* fin, const Valeur& valeur,
                        char* pile) {
        std::size_t n = 0;
        for (const instruction* i = debut; i != fin; ++i) {
            switch (i->code) {
                case OPERANDE: pile[n++] = valeur(i->operande) ? 1 : 0; break;
                case NON: pile[n - 1] = !pile[n - 1]; break;
                case ET:
                    --n;
                    pile[n - 1] = pile[n - 1] & pile[n];
                    break;
                case OU:
                    --n;
                    pile[n - 1] = pile[n - 1] | pile[n];
                    break;
            }
        }
        return n == 1 && pile[0] != 0;
    }

private:
    std::vector<instruction> programme_;
    std::size_t profondeur_ = 0;  // the most values the program holds at once
};

#endif
