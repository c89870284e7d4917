// Values built by the grammar's actions, and the glue between the generated
// parser, the scanner and the current class_gt_parser.
#include "gtfile/gt_grammar_actions.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>
#include <utility>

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

namespace {
// The slot of a record's kind, holding `value`.
template <class T>
T* slot_of(const T& value) {
    static T slot;
    slot = value;
    return &slot;
}
}  // namespace

gt_etape_lue* gt_etape(int type, int numero, int x, int y, std::vector<tpen_action>* actions) {
    return slot_of(gt_etape_lue{type, numero, x, y, actions});
}

gt_action_lue* gt_action(int output, int qualif, std::string* condition) {
    return slot_of(gt_action_lue{output, qualif, condition});
}

gt_transition_lue* gt_transition(int numero, int x, int y, std::vector<int>* amont,
                                 std::vector<int>* aval, std::string* receptivite) {
    return slot_of(gt_transition_lue{numero, x, y, amont, aval, receptivite});
}

gt_lien_lu* gt_lien(int convergence, std::vector<lien_graphique_elem>* elems) {
    return slot_of(gt_lien_lu{convergence, elems});
}

gt_lien_elem_lu* gt_lien_elem(int type, int ident, std::vector<long>* coords) {
    return slot_of(gt_lien_elem_lu{type, ident, coords});
}

std::vector<tpen_action>* gt_append(std::vector<tpen_action>* list, gt_action_lue* action) {
    const std::unique_ptr<std::string> condition(std::exchange(action->condition, nullptr));
    tpen_action& a = list->emplace_back();
    a.ident_output = action->output;
    a.qualificatif = action->qualif;
    a.condition = std::move(*condition);
    return list;
}

std::deque<tpen_etape>* gt_append(std::deque<tpen_etape>* list, gt_etape_lue* etape) {
    const std::unique_ptr<std::vector<tpen_action>> actions(std::exchange(etape->actions, nullptr));
    const int numero = etape->numero;
    tpen_etape& e = list->emplace_back(etape->type,
                                       numero < 0 ? 0UL : static_cast<unsigned long>(numero),
                                       etape->x, etape->y);
    // A negative number (written by the writer with its sign) keeps its sign.
    if (numero < 0) e.nom_etape = std::to_string(numero);
    if (actions) e.actions = std::move(*actions);
    return list;
}

std::vector<tpe_transition>* gt_append(std::vector<tpe_transition>* list,
                                       gt_transition_lue* transition) {
    const std::unique_ptr<std::vector<int>> amont(std::exchange(transition->amont, nullptr));
    const std::unique_ptr<std::vector<int>> aval(std::exchange(transition->aval, nullptr));
    const std::unique_ptr<std::string> receptivite(std::exchange(transition->receptivite, nullptr));
    tpe_transition& t = list->emplace_back();
    t.num_grafcet = transition->numero;
    t.x = transition->x;
    t.y = transition->y;
    t.etapes_amont = std::move(*amont);
    t.etapes_aval = std::move(*aval);
    t.receptivite = std::move(*receptivite);
    return list;
}

std::deque<lien_graphique>* gt_append(std::deque<lien_graphique>* list, gt_lien_lu* lien) {
    const std::unique_ptr<std::vector<lien_graphique_elem>> elems(std::exchange(lien->elems, nullptr));
    list->emplace_back(lien->convergence, std::move(*elems));
    return list;
}

std::vector<lien_graphique_elem>* gt_append(std::vector<lien_graphique_elem>* list,
                                            gt_lien_elem_lu* elem) {
    const std::unique_ptr<std::vector<long>> coords(std::exchange(elem->coords, nullptr));
    // The sens is set by the link's constructor, from the link's kind.
    lien_graphique_elem& e = list->emplace_back();
    e.type_lien = elem->type;
    e.sens = code_sens::sur_jonction;
    e.ident = elem->ident;
    e.ligne.coords = std::move(*coords);
    return list;
}

std::vector<lien_graphique_elem>* gt_first(gt_lien_elem_lu* elem, std::size_t room) {
    auto* list = new std::vector<lien_graphique_elem>;
    list->reserve(room);
    return gt_append(list, elem);
}

std::vector<long>* gt_graphique(long x1, long y1, long x2, long y2, std::vector<long>* suite) {
    // The coordinates are kept at their exact size, as the chart holds them.
    if (suite->empty()) {
        suite->assign({x1, y1, x2, y2});
        return suite;
    }
    std::vector<long> coords;
    coords.reserve(4 + suite->size());
    coords.insert(coords.end(), {x1, y1, x2, y2});
    coords.insert(coords.end(), suite->begin(), suite->end());
    *suite = std::move(coords);
    return suite;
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
