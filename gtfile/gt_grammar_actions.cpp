// Values built by the grammar's actions, and the glue between the generated
// parser, the scanner and the current class_gt_parser.
#include "gtfile/gt_grammar_actions.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>

#include "gtfile/gt_lexer.h"
#include "gtfile/gt_number.h"
#include "gtfile/gt_normalise.h"
#include "gtfile/gt_scan_failure.h"
#include "gtfile/parse_gt.h"
#include "parse_gt.tab.hpp"
#include "support/background_crlf_file.h"

namespace {
const char* token_text() { return pgt_parser->scanner->YYText(); }

// Writes the head, the message and a line break: straight into the trace
// file's blocks when the file is written on a second thread (a message never
// holds a line feed: it is a fixed text or a token, and no token holds one).
void trace_line(const std::string& head, const char* message, std::size_t len) {
    std::ostream& out = *pgt_parser->trace;
    bool ok;
    if (background_crlf_file* file = pgt_parser->trace_file) {
        ok = file->put_line(head.data(), head.size(), message, len);
    } else {
        std::streambuf* sink = out.rdbuf();
        const auto n = static_cast<std::streamsize>(len);
        const auto h = static_cast<std::streamsize>(head.size());
        ok = sink->sputn(head.data(), h) == h && sink->sputn(message, n) == n &&
             sink->sputn("\n", 1) == 1;
    }
    if (!ok) out.setstate(std::ios::badbit);
}
}  // namespace

// The parser's token source: the current scanner. A scanner failure ends the
// read as an error (the parser stops without a syntax message of its own).
int gtlex() {
    try {
        pgt_parser->nombre_texte = nullptr;  // kept only for the token read now
        return pgt_parser->scanner->yylex();
    } catch (const gt_scan_failure& e) {
        std::cerr << "read error: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "read error: " << e.what() << "\n";
    }
    return GTerror;
}

void gterror(const char* message) { std::cerr << message << "\n"; }

std::string gt_trace_head_text(int group, int alt) {
    std::string head = std::to_string(group);
    if (alt != 1) head += "," + std::to_string(alt);
    return head + " --> ";
}

void gt_trace_put(const std::string& head, const char* message, std::size_t len) {
    if (!pgt_parser->trace_flag || !pgt_parser->trace) return;
    trace_line(head, message, len);
}

void gt_trace_put_token(const std::string& head) {
    if (!pgt_parser->trace_flag || !pgt_parser->trace) return;
    trace_line(head, token_text(), static_cast<std::size_t>(pgt_parser->scanner->YYLeng()));
}

std::string* gt_token_unquoted() {
    auto* text = new std::string;
    const char* t = token_text();
    const char* const end = t + pgt_parser->scanner->YYLeng();
    text->reserve(static_cast<std::size_t>(end - t));
    while (t < end) {
        const void* quote = std::memchr(t, '"', static_cast<std::size_t>(end - t));
        const char* stop = quote ? static_cast<const char*>(quote) : end;
        text->append(t, static_cast<std::size_t>(stop - t));
        t = stop + (quote ? 1 : 0);
    }
    return text;
}

int gt_token_number() {
    const char* const text = token_text();
    const int len = pgt_parser->scanner->YYLeng();
    // The scanner kept the value of the NUMBER it just read.
    if (text == pgt_parser->nombre_texte && len == pgt_parser->nombre_longueur)
        return pgt_parser->nombre_valeur;
    int value = 0;
    gt_number_value(text, len, value);
    return value;
}

int gt_token_qualificatif() {
    // Each qualifier text the writer writes reads back as its code.
    const std::string_view token(token_text(), static_cast<std::size_t>(pgt_parser->scanner->YYLeng()));
    const int q = code_qualificatif::code_de(token.substr(1, token.size() - 2));  // a STRING is quoted
    if (q != code_qualificatif::VIDE) return q;
    std::unique_ptr<std::string> unquoted(gt_token_unquoted());
    std::cerr << "type : " << *unquoted << " non encore implemente !\n"
              << " remplace par : N\n";
    return code_qualificatif::N;
}

std::vector<long>* gt_append_pair(std::vector<long>* list, long a, long b) {
    list->push_back(a);
    list->push_back(b);
    return list;
}

gt_declaration_variables* gt_declaration(const char* type, std::string* nom) {
    auto* d = new gt_declaration_variables(type, *nom);
    delete nom;
    return d;
}

tpen_etape* gt_etape(int type, int numero, int x, int y, std::vector<tpen_action>* actions) {
    auto* e = new tpen_etape(type, numero < 0 ? 0UL : static_cast<unsigned long>(numero), x, y);
    // A negative number (written by the writer with its sign) keeps its sign.
    if (numero < 0) e->nom_etape = std::to_string(numero);
    if (actions) {
        e->actions = std::move(*actions);
        delete actions;
    }
    return e;
}

tpen_action* gt_action(int output, int qualif, std::string* condition) {
    auto* a = new tpen_action(output, qualif, *condition);
    delete condition;
    return a;
}

tpe_transition* gt_transition(int numero, int x, int y, std::vector<int>* amont,
                              std::vector<int>* aval, std::string* receptivite) {
    auto* t = new tpe_transition;
    t->num_grafcet = numero;
    t->x = x;
    t->y = y;
    t->etapes_amont = std::move(*amont);
    t->etapes_aval = std::move(*aval);
    t->receptivite = std::move(*receptivite);
    delete amont;
    delete aval;
    delete receptivite;
    return t;
}

lien_graphique* gt_lien(int convergence, std::vector<lien_graphique_elem>* elems) {
    auto* l = new lien_graphique(convergence, std::move(*elems));
    delete elems;
    return l;
}

lien_graphique_elem* gt_lien_elem(int type, int ident, tpe_graphique* ligne) {
    // The sens is set by the link's constructor, from the link's kind.
    auto* e = new lien_graphique_elem(type, code_sens::sur_jonction, ident, tpe_graphique());
    e->ligne.coords = std::move(ligne->coords);
    delete ligne;
    return e;
}

tpe_graphique* gt_graphique(long x1, long y1, long x2, long y2, std::vector<long>* suite) {
    auto* g = new tpe_graphique;
    g->coords.reserve(4 + suite->size());
    g->coords.insert(g->coords.end(), {x1, y1, x2, y2});
    g->coords.insert(g->coords.end(), suite->begin(), suite->end());
    delete suite;
    return g;
}

void gt_entete(std::string* nom, std::vector<gt_declaration_variables>* inputs,
               std::vector<gt_declaration_variables>* outputs) {
    delete pgt_parser->result;
    pgt_parser->result = new tpen_fichier(*nom, *inputs, *outputs);
    delete nom;
    delete inputs;
    delete outputs;
}

namespace {
// The big lists (steps, links) grow in a deque while the file is read: no
// element is moved and no block is copied as they grow. The table is then
// filled once, at its final size.
template <class T>
std::vector<T> table_of(std::deque<T>& list) {
    std::vector<T> table;
    table.reserve(list.size());
    while (!list.empty()) {
        table.push_back(std::move(list.front()));
        list.pop_front();
    }
    return table;
}
}  // namespace

void gt_etapes(std::deque<tpen_etape>* etapes) {
    if (pgt_parser->result) gt_take_etapes(*pgt_parser->result, table_of(*etapes));
    delete etapes;
}

void gt_corps(std::vector<tpe_transition>* transitions, std::deque<lien_graphique>* liens,
              std::vector<std::string>* assertions) {
    if (pgt_parser->result)
        gt_take_body(*pgt_parser->result, *transitions, table_of(*liens), std::move(*assertions));
    delete transitions;
    delete liens;
    delete assertions;
}
