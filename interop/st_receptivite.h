// Receptivities in IEC 61131-3 Structured Text, for the PLCopen exchange.
//
// kvq to ST: "+", "or", "OR" become OR; "*", "and", "AND" become AND; "!",
// "not", "NOT" become NOT; square brackets become parentheses; 1 and 0 become
// TRUE and FALSE; Xn becomes Sn.X. ST has no inline form for what kvq adds to
// a boolean expression, so the ST says the nearest thing: an event part
// ("E:B") becomes E AND B, REn (step n just activated) becomes Sn.X, FEn
// (step n just deactivated) becomes NOT Sn.X and tick becomes TRUE.
//
// ST to kvq: the boolean part of ST (OR, AND or &, NOT, parentheses, TRUE
// and FALSE, variables, step.X) becomes kvq's operators, written in one
// canonical spacing with brackets wherever ST's precedence groups terms.
// Anything else (comparisons, arithmetic, XOR, function calls, literals other
// than TRUE, FALSE, 1 and 0, other members) cannot be said in kvq.
#ifndef KVQ_INTEROP_ST_RECEPTIVITE_H
#define KVQ_INTEROP_ST_RECEPTIVITE_H

#include <functional>
#include <string>

// The nearest ST expression of a kvq receptivity.
std::string receptivite_vers_st(const std::string& receptivite);

// A step's kvq number from its name in the ST text (the part before ".X");
// empty when no step has that name.
using numero_de_etape = std::function<std::string(const std::string& nom)>;

struct traduction_st {
    bool exprimable = false;  // kvq can say the ST text
    std::string texte;        // the kvq receptivity when exprimable
    std::string raison;       // otherwise what kvq cannot say
};

traduction_st st_vers_receptivite(const std::string& st, const numero_de_etape& etape);

// True when the ST of the receptivity reads back as exactly the same text,
// steps being named S followed by their number.
bool receptivite_exacte_en_st(const std::string& receptivite);

// True when the receptivity uses what inline ST cannot say (an event part,
// REn, FEn, tick), so that its ST says only the nearest thing.
bool receptivite_hors_st(const std::string& receptivite);

#endif
