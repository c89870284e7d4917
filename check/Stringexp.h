// Syntax checker for boolean expressions over a given vocabulary: operands,
// prefix and infix operators and bracket pairs. It checks the order of the
// tokens and the names only; it never evaluates and gives operators no
// precedence.
#ifndef KVQ_CHECK_STRINGEXP_H
#define KVQ_CHECK_STRINGEXP_H

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class expressions_checker {
public:
    // Operator kinds, parallel to `operateurs`.
    enum { PREFIXE = 1, INFIXE = 2 };

    std::vector<int> types_operateurs;          // 1 prefix, 2 infix
    std::vector<std::string> operateurs;        // operator texts
    std::vector<std::string> facteurs_ouvrants; // opening brackets
    std::vector<std::string> facteurs_fermants; // closing brackets (paired, unused when checking)
    std::vector<std::string> variables;         // accepted operand names (fill with add_variable)

    // Operands beyond the list, for vocabularies too large to list (the
    // variables of every step of a chart): a token is also an operand when
    // this test, if set, accepts it.
    std::function<bool(const std::string&)> operande_supplementaire;

    // Whether a word that a '/' follows runs on as one token, so that a
    // temporisation ("3s/X2") reaches the operand tests whole. Texts without
    // '/' are cut the same either way.
    bool temporisations = false;

    expressions_checker() = default;

    void add_operator(const std::string& text, int kind);
    void add_factor(const std::string& opening, const std::string& closing);
    void add_variable(const std::string& name);

    // 0 when the expression is valid; otherwise the position reached (> 0).
    int check(const std::string& expression);

    // Checks one bracket level and every level nested in it; returns the text
    // left unread. depth, error and position are shared by all levels of one
    // check. The nested levels are kept on an explicit stack, so any nesting
    // depth is handled without recursion.
    std::string rec_check(const std::string& expression, int& depth, int& error, int& position);

private:
    // The operand names again, for lookups in constant time: a chart of n
    // steps has 3n step variables.
    std::unordered_set<std::string> index_variables;

    bool is_operand(const std::string& tok) const;
    bool is_operator(const std::string& tok, int kind) const;
    bool is_opening(const std::string& tok) const;
    bool is_closing(const std::string& tok) const;
};

// Index form of next_Stringtoken with the space as separator: the token that
// next_Stringtoken(s.substr(pos), ' ', &rest) gives, with pos moved to where
// that rest starts in s (s.size() when nothing is left). Lets long texts be
// tokenised without copying the rest at every token.
std::string next_expression_token(const std::string& s, std::size_t& pos);

#endif
