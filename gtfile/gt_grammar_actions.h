// The small functions that the grammar's actions call: each builds one value
// of a grammar symbol, or hands the parsed lists to the chart. Functions that
// take a pointer, or a record of gt_grammar_values.h, take ownership of what
// it points to.
#ifndef KVQ_GTFILE_GT_GRAMMAR_ACTIONS_H
#define KVQ_GTFILE_GT_GRAMMAR_ACTIONS_H

#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "gtfile/gt_grammar_values.h"
#include "model/gt_norm.h"

// The parser's token source and error report.
int gtlex();
void gterror(const char* message);

// The head "group[,alt] --> " of a reduction's trace line.
std::string gt_trace_head_text(int group, int alt);
// Writes the head, the message and a line break to the trace, when tracing.
void gt_trace_put(const std::string& head, const char* message, std::size_t len);
// The same with the current token's text as message.
void gt_trace_put_token(const std::string& head);

// A trace head, made once for each (group, alt): trace lines are millions
// for a large chart.
template <int Group, int Alt>
const std::string& gt_trace_head() {
    static const std::string head = gt_trace_head_text(Group, Alt);
    return head;
}

// The trace line of a reduction: "group[,alt] --> message".
template <int Group, int Alt, std::size_t N>
void gt_trace(const char (&message)[N]) {
    gt_trace_put(gt_trace_head<Group, Alt>(), message, N - 1);
}
// The same with the current token's text as message.
template <int Group, int Alt>
void gt_trace_token() {
    gt_trace_put_token(gt_trace_head<Group, Alt>());
}

// Values read from the current token.
std::string* gt_token_unquoted();  // the text without its double quotes
int gt_token_number();             // a NUMBER's value (checked by the scanner)
int gt_token_qualificatif();       // the code of "N" ... "SL"; anything else N with a warning

// Moves the element into the list and releases it.
template <class List, class T>
List* gt_append(List* list, T* element) {
    list->push_back(std::move(*element));
    delete element;
    return list;
}
// Records built in place at the end of their list, from their slot.
std::vector<tpen_action>* gt_append(std::vector<tpen_action>* list, gt_action_lue* action);
std::deque<tpen_etape>* gt_append(std::deque<tpen_etape>* list, gt_etape_lue* etape);
std::vector<tpe_transition>* gt_append(std::vector<tpe_transition>* list,
                                       gt_transition_lue* transition);
std::deque<lien_graphique>* gt_append(std::deque<lien_graphique>* list, gt_lien_lu* lien);
std::vector<lien_graphique_elem>* gt_append(std::vector<lien_graphique_elem>* list,
                                            gt_lien_elem_lu* elem);
// A new list of sub-links holding the first one, with room for `room`.
std::vector<lien_graphique_elem>* gt_first(gt_lien_elem_lu* elem, std::size_t room);
template <class T>
std::vector<T>* gt_append_value(std::vector<T>* list, T value) {
    list->push_back(value);
    return list;
}
std::vector<long>* gt_append_pair(std::vector<long>* list, long a, long b);

// Records.
gt_declaration_variables* gt_declaration(const char* type, std::string* nom);
// Each fills the slot of its kind and returns it.
gt_etape_lue* gt_etape(int type, int numero, int x, int y, std::vector<tpen_action>* actions);
gt_action_lue* gt_action(int output, int qualif, std::string* condition);
gt_transition_lue* gt_transition(int numero, int x, int y, std::vector<int>* amont,
                                 std::vector<int>* aval, std::string* receptivite);
gt_lien_lu* gt_lien(int convergence, std::vector<lien_graphique_elem>* elems);
gt_lien_elem_lu* gt_lien_elem(int type, int ident, std::vector<long>* coords);
// The polyline's coordinates: its first segment, then the rest of its points.
std::vector<long>* gt_graphique(long x1, long y1, long x2, long y2, std::vector<long>* suite);

// Chart assembly, in reading order: header, steps, body.
void gt_entete(std::string* nom, std::vector<gt_declaration_variables>* inputs,
               std::vector<gt_declaration_variables>* outputs);
void gt_etapes(std::deque<tpen_etape>* etapes);
void gt_corps(std::vector<tpe_transition>* transitions, std::deque<lien_graphique>* liens,
              std::vector<std::string>* assertions);

#endif
