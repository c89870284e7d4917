#include "check/Stringexp.h"

#include <algorithm>
#include <iostream>

#include "check/receptivity_vocabulary.h"

namespace {

// The token trace goes to stderr. It is gathered in a buffer and handed to
// the stream in large pieces: the text and its order are those of writing
// each piece at once, without a system call per token on long expressions.
// The stream is not flushed here: a buffered standard error (kvq-tool's)
// then gathers the traces of many expressions into one write.
class token_trace {
public:
    ~token_trace() { flush(); }
    void token(const std::string& tok) {
        buffer_ += "tok=";
        buffer_ += tok;
        maybe_flush();
    }
    void state(int s) {
        buffer_ += " state=";
        buffer_ += std::to_string(s);
        buffer_ += '\n';
        maybe_flush();
    }
    void flush() {
        if (buffer_.empty()) return;
        std::cerr.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

private:
    void maybe_flush() {
        if (buffer_.size() >= 64 * 1024) flush();
    }
    std::string buffer_;
};

bool contains(const std::vector<std::string>& list, const std::string& tok) {
    return std::find(list.begin(), list.end(), tok) != list.end();
}

}  // namespace

std::string next_expression_token(const std::string& s, std::size_t& pos) {
    return jeton_receptivite(s, pos, false);
}

void expressions_checker::add_operator(const std::string& text, int kind) {
    types_operateurs.push_back(kind);
    operateurs.push_back(text);
}

void expressions_checker::add_factor(const std::string& opening, const std::string& closing) {
    facteurs_ouvrants.push_back(opening);
    facteurs_fermants.push_back(closing);
}

void expressions_checker::add_variable(const std::string& name) {
    variables.push_back(name);
    index_variables.insert(name);
}

bool expressions_checker::is_operand(const std::string& tok) const {
    if (index_variables.count(tok) != 0) return true;
    return operande_supplementaire && operande_supplementaire(tok);
}

bool expressions_checker::is_operator(const std::string& tok, int kind) const {
    const std::size_t n = std::min(operateurs.size(), types_operateurs.size());
    for (std::size_t i = 0; i < n; ++i)
        if (types_operateurs[i] == kind && operateurs[i] == tok) return true;
    return false;
}

bool expressions_checker::is_opening(const std::string& tok) const {
    return contains(facteurs_ouvrants, tok);
}

bool expressions_checker::is_closing(const std::string& tok) const {
    return contains(facteurs_fermants, tok);
}

int expressions_checker::check(const std::string& expression) {
    int depth = 0;
    int error = 0;
    int position = 1;
    const std::string rest = rec_check(expression, depth, error, position);
    if (rest.empty() && error == 0 && depth == 0) return 0;
    return position;
}

// States of a level: 1 operand expected, 2 operator expected, 3 level
// closed, 4 error. Each entry of `levels` is the state of one open bracket
// level, the innermost last; an opening bracket pushes a level and the outer
// level resumes, in state 2 or 4, once the inner one has ended.
std::string expressions_checker::rec_check(const std::string& expression, int& depth,
                                           int& error, int& position) {
    enum { ATTENTE_OPERANDE = 1, ATTENTE_OPERATEUR = 2, FERME = 3, ERREUR = 4 };
    token_trace trace;
    std::vector<int> levels(1, ATTENTE_OPERANDE);
    std::size_t pos = 0;

    while (!levels.empty()) {
        const std::string tok = jeton_receptivite(expression, pos, temporisations);
        trace.token(tok);
        const bool blank = tok.empty() || tok == " ";
        int next = ERREUR;

        if (levels.back() == ATTENTE_OPERANDE) {
            if (blank)
                next = ERREUR;
            else if (is_operand(tok))
                next = ATTENTE_OPERATEUR;
            else if (is_operator(tok, PREFIXE))
                next = ATTENTE_OPERANDE;
            else if (is_operator(tok, INFIXE))
                next = ERREUR;
            else if (is_opening(tok)) {
                ++depth;
                position += static_cast<int>(tok.size()) + 1;
                levels.push_back(ATTENTE_OPERANDE);
                continue;  // this level's state is written once the inner level ends
            } else
                next = ERREUR;
        } else {
            if (blank)
                next = FERME;
            else if (is_operator(tok, INFIXE))
                next = ATTENTE_OPERANDE;
            else if (is_operator(tok, PREFIXE))
                next = ERREUR;
            else if (is_closing(tok)) {
                --depth;
                next = FERME;
            } else
                next = ERREUR;
        }

        if (next != FERME) position += static_cast<int>(tok.size()) + 1;
        trace.state(next);
        levels.back() = next;

        // Close every level that has ended and resume the level around it.
        while (!levels.empty() && (levels.back() == FERME || levels.back() == ERREUR)) {
            if (levels.back() == ERREUR) error = 1;
            levels.pop_back();
            if (!levels.empty()) {
                const int resumed = error ? ERREUR : ATTENTE_OPERATEUR;
                trace.state(resumed);
                levels.back() = resumed;
            }
        }
    }
    return pos < expression.size() ? expression.substr(pos) : std::string();
}
