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

// One step of a compiled program.
struct instruction_jeu {
    enum code_t : std::uint8_t { OPERANDE, NON, ET, OU };
    code_t code;
    operande_jeu operande;
};

// A compiled program where it lies: in an expression of its own or in the
// shared code of a compiled chart. An absent part is an empty program.
class programme_jeu {
public:
    programme_jeu() = default;
    programme_jeu(const instruction_jeu* debut, const instruction_jeu* fin)
        : debut_(debut), fin_(fin) {}
    bool vide() const { return debut_ == fin_; }

    // Calls f(operande) for every operand the program reads, in order.
    template <class F>
    void pour_chaque_operande(F f) const {
        for (const instruction_jeu* i = debut_; i != fin_; ++i)
            if (i->code == instruction_jeu::OPERANDE) f(i->operande);
    }

    // Calls f(operande, nie) for every operand the program reads, in order,
    // `nie` telling whether an odd number of negations applies to it (the
    // expression then falls, or stays, when that operand rises).
    template <class F>
    void pour_chaque_operande_signe(F f) const {
        // Each value on the stack stands for a run of consecutive operands.
        std::vector<std::pair<operande_jeu, bool>> operandes;
        std::vector<std::size_t> debuts;
        for (const instruction_jeu* i = debut_; i != fin_; ++i) {
            if (i->code == instruction_jeu::OPERANDE) {
                debuts.push_back(operandes.size());
                operandes.push_back({i->operande, false});
            } else if (i->code == instruction_jeu::NON) {
                for (std::size_t k = debuts.back(); k < operandes.size(); ++k)
                    operandes[k].second = !operandes[k].second;
            } else {
                debuts.pop_back();
            }
        }
        for (const auto& o : operandes) f(o.first, o.second);
    }

    // The program's value, `valeur(operande_jeu)` giving each operand's;
    // `pile` holds at least the program's depth.
    template <class Valeur>
    bool evaluer(const Valeur& valeur, char* pile) const {
        std::size_t n = 0;
        for (const instruction_jeu* i = debut_; i != fin_; ++i) {
            switch (i->code) {
                case instruction_jeu::OPERANDE: pile[n++] = valeur(i->operande) ? 1 : 0; break;
                case instruction_jeu::NON: pile[n - 1] = !pile[n - 1]; break;
                case instruction_jeu::ET:
                    --n;
                    pile[n - 1] = pile[n - 1] & pile[n];
                    break;
                case instruction_jeu::OU:
                    --n;
                    pile[n - 1] = pile[n - 1] | pile[n];
                    break;
            }
        }
        return n == 1 && pile[0] != 0;
    }

private:
    const instruction_jeu* debut_ = nullptr;
    const instruction_jeu* fin_ = nullptr;
};

class expression_jeu {
public:
    // Compiles `texte`; false, with an empty program, when it is not a valid
    // expression over `vocabulaire`.
    bool compiler(const std::string& texte, const vocabulaire_jeu& vocabulaire);

    programme_jeu programme() const {
        return {programme_.data(), programme_.data() + programme_.size()};
    }
    const std::vector<instruction_jeu>& instructions() const { return programme_; }
    // The most values the program holds at once.
    std::size_t profondeur() const { return profondeur_; }

    template <class F>
    void pour_chaque_operande(F f) const {
        programme().pour_chaque_operande(f);
    }
    template <class F>
    void pour_chaque_operande_signe(F f) const {
        programme().pour_chaque_operande_signe(f);
    }
    // The expression's value (see programme_jeu::evaluer); `pile` is working
    // room the caller keeps between evaluations.
    template <class Valeur>
    bool evaluer(const Valeur& valeur, std::vector<char>& pile) const {
        if (pile.size() < profondeur_) pile.resize(profondeur_);
        return programme().evaluer(valeur, pile.data());
    }

private:
    std::vector<instruction_jeu> programme_;
    std::size_t profondeur_ = 0;  // the most values the program holds at once
};

#endif
