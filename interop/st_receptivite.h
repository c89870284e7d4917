// Receptivities in IEC 61131-3 Structured Text, for the PLCopen exchange.
//
// kvq to ST: "+", "or", "OR" become OR; "*", "and", "AND" become AND; "!",
// "not", "NOT" become NOT; square brackets become parentheses; 1 and 0 become
// TRUE and FALSE; Xn becomes Sn.X. ST has no inline form for what kvq adds to
// a boolean expression, so the ST says the nearest thing: an event part
// ("E:B") becomes E AND B, REn (step n just activated) becomes Sn.X, FEn
// (step n just deactivated) becomes NOT Sn.X and tick becomes TRUE. A step's
// activity delayed, t1/Xn, is said with the step's time, (Sn.X AND Sn.T >=
// T#t1); another temporisation becomes its variable.
//
// ST to kvq: the boolean part of ST (OR, XOR, AND or &, NOT, parentheses,
// TRUE and FALSE, variables, step.X) becomes kvq's operators, written in one
// canonical spacing with brackets wherever ST's precedence groups terms; an
// XOR of two operands is written out with AND, OR and NOT. Anything else
// (comparisons, arithmetic, other XORs, function calls, literals other than
// TRUE, FALSE, 1 and 0, other members) cannot be said in kvq: each such
// piece may be replaced by an input that stands for it.
#ifndef KVQ_INTEROP_ST_RECEPTIVITE_H
#define KVQ_INTEROP_ST_RECEPTIVITE_H

#include <functional>
#include <string>

// The nearest ST expression of a kvq receptivity.
std::string receptivite_vers_st(const std::string& receptivite);

// A step's kvq number from its name in the ST text (the part before ".X");
// empty when no step has that name.
using numero_de_etape = std::function<std::string(const std::string& nom)>;

// How the names of an ST text become kvq operands.
struct vocabulaire_st {
    numero_de_etape etape;
    // The kvq operand that stands for an ST variable; the variable's own
    // name when unset.
    std::function<std::string(const std::string& nom)> variable;
    // The kvq input that stands for a piece of the text kvq cannot say (a
    // comparison, arithmetic, a call, a member, a literal, or the whole text
    // when it is no expression), given the piece in a canonical spacing and
    // what kvq cannot say in it. When unset such a piece makes the whole
    // text untranslatable.
    std::function<std::string(const std::string& piece, const std::string& raison)> remplacant;
    // With temporisations, `Sn.T >= T#d` and `Sn.T > T#d` become `d/Xn`.
    bool temporisations = false;
};

struct traduction_st {
    bool exprimable = false;  // kvq says the whole ST text
    std::string texte;        // the kvq receptivity: when exprimable, or with stand-ins
    std::string raison;       // otherwise the first thing kvq cannot say
};

// Reads the ST text without recursion: any nesting depth is read in time
// and memory proportional to the text.
traduction_st st_vers_receptivite(const std::string& st, const vocabulaire_st& vocabulaire);
traduction_st st_vers_receptivite(const std::string& st, const numero_de_etape& etape);

// True when the ST text is one expression, whatever kvq can say of it.
bool st_expression(const std::string& st);

// True when the ST of the receptivity reads back as exactly the same text,
// steps being named S followed by their number.
bool receptivite_exacte_en_st(const std::string& receptivite);

// True when the receptivity uses what inline ST cannot say (an event part,
// REn, FEn, tick, a temporisation other than t1/Xn), so that its ST says
// only the nearest thing.
bool receptivite_hors_st(const std::string& receptivite);

#endif
