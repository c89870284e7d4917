// The words of receptivities, action conditions and assertions, said once
// for every part of kvq that reads them: the checker, the player, the
// Structured Text translation and the naming of PLCopen signals.
//
// - Operators: "+", "or", "OR" (or); "*", "and", "AND" (and), both infix;
//   "!", "not", "NOT" (not), prefix. Brackets: "(" ")" and "[" "]"; any
//   closing bracket closes any opening one.
// - Constants "1" and "0", and "tick".
// - Step variables: "X" (activity), "RE" (rising edge) and "FE" (falling
//   edge) followed by a step's number, the text of its nom_etape.
// - Temporisations "t1/V/t2", "t1/V" or "V/t2", written without blanks: V
//   is a step's activity Xn or a bool input, t1 and t2 durations (a missing
//   one is 0).
// - Durations: a decimal integer from 1 to 1000000000 followed at once by
//   the unit "ms", "s" or "min" ("500ms", "3s", "2min").
//
// Where no chart is at hand (the exchange with other tools), a step number
// is one or more decimal digits, and the name "S" followed by a step number
// names that step.
#ifndef KVQ_CHECK_RECEPTIVITY_VOCABULARY_H
#define KVQ_CHECK_RECEPTIVITY_VOCABULARY_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// ---------------------------------------------------------------- operators

enum class operateur_receptivite : std::uint8_t { aucun, non, et, ou };

// What `tok` is as an operator; aucun when it is none.
operateur_receptivite operateur_de(std::string_view tok);
bool est_crochet_ouvrant(std::string_view tok);
bool est_crochet_fermant(std::string_view tok);

// Every operator text, in the order the checker is given them: the infix
// operators "+", "or", "OR", "*", "and", "AND", then the prefix ones "!",
// "not", "NOT".
struct texte_operateur {
    const char* texte;
    operateur_receptivite operateur;
};
extern const texte_operateur operateurs_receptivite[9];
// The bracket pairs, "(" with ")" then "[" with "]".
extern const char* const crochets_receptivite[2][2];

// ---------------------------------------------------------------- operands

constexpr const char* constante_vraie = "1";
constexpr const char* constante_fausse = "0";
constexpr const char* mot_tick = "tick";

// True when `tok` is one of the constants 1 and 0; `valeur` then holds it.
bool est_constante(std::string_view tok, bool& valeur);

enum class variable_etape : std::uint8_t { activite, front_montant, front_descendant };

// A step variable cut in two: its kind and the step number after the prefix.
struct reference_etape {
    variable_etape genre = variable_etape::activite;
    std::string_view numero;
};

// Cuts `tok` into a prefix X, RE or FE and the rest; false when it starts
// with none of them. Whether the rest names a step is the caller's question.
bool decoupe_variable_etape(std::string_view tok, reference_etape& r);
const char* prefixe_variable(variable_etape genre);

// A step number where no chart is at hand: one or more decimal digits.
bool numero_etape_en_chiffres(std::string_view texte);
// The number of the step named "S" followed by a step number ("S12" gives
// "12"); empty for any other name.
std::string numero_du_nom_d_etape(std::string_view nom);
// The name "S" + number of a step.
std::string nom_d_etape(std::string_view numero);

// ---------------------------------------------------------------- time

// Durations and times, in milliseconds.
using duree_ms = std::int64_t;

constexpr std::int64_t duree_nombre_max = 1000000000;

// The duration a text says ("500ms", "3s", "2min"); false when the text is
// not a number from 1 to duree_nombre_max followed at once by a unit.
bool lire_duree(std::string_view texte, duree_ms& duree);

// A temporisation cut into its parts.
struct temporisation_lue {
    duree_ms t1 = 0;
    std::string_view variable;  // V: a step's activity or a bool input
    duree_ms t2 = 0;
};

// Reads `tok` as "t1/V/t2", "t1/V" or "V/t2"; `est_variable` tells whether a
// text is a V of the chart. With two parts the form t1/V is tried first.
// False when `tok` is not a well-formed temporisation over those variables.
bool lire_temporisation(std::string_view tok, const std::function<bool(std::string_view)>& est_variable,
                        temporisation_lue& t);

// ---------------------------------------------------------------- tokens

// The next token of an expression, by the checker's cutting rule
// (next_Stringtoken with the space as separator), read from `pos`; `pos`
// moves to where the rest begins. With `temporisations`, a word that a '/'
// follows runs on over every further word character and '/', so that a
// temporisation is one token; a text without '/' is cut the same either way.
std::string jeton_receptivite(const std::string& texte, std::size_t& pos, bool temporisations);

#endif
