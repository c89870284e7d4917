// What the chart file can carry back, in line with the scanner's token rules.
#include "gtfile/gt_text_rules.h"

namespace {
bool word_char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_';
}

// A character that a quoted text of the file may hold.
bool string_char(unsigned char c) {
    if (c < ' ' || c > '~') return false;
    return c != '"' && c != '-' && c != '@' && c != '^' && c != '|';
}

bool plain_number(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Words the scanner reads as tokens of their own, never as a WORD.
bool reserved_word(const std::string& w) {
    static const char* const words[] = {"or", "OR", "and", "AND", "not", "NOT",
                                        "pre", "PRE", "bool", "event"};
    for (const char* k : words)
        if (w == k) return true;
    return false;
}
}  // namespace

bool gt_module_name_writable(const std::string& name) {
    if (name.empty() || plain_number(name) || reserved_word(name)) return false;
    for (unsigned char c : name)
        if (!word_char(c)) return false;
    return true;
}

bool gt_quoted_text_writable(const std::string& text) {
    for (unsigned char c : text)
        if (!string_char(c)) return false;
    return true;
}

bool gt_step_number_writable(const std::string& text) {
    if (!plain_number(text)) return false;
    std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return true;
    const std::string digits = text.substr(first);
    return digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647");
}

std::string gt_first_unwritable_text(const tpen_fichier& chart) {
    for (int i = 0; i < chart.nb_inputs; ++i)
        if (!gt_quoted_text_writable(chart.table_inputs[i].nom_var))
            return chart.table_inputs[i].nom_var;
    for (int i = 0; i < chart.nb_outputs; ++i)
        if (!gt_quoted_text_writable(chart.table_outputs[i].nom_var))
            return chart.table_outputs[i].nom_var;
    for (int i = 0; i < chart.nb_etapes; ++i)
        for (const tpen_action& a : chart.table_etapes[i].actions)
            if (!gt_quoted_text_writable(a.condition)) return a.condition;
    for (int i = 0; i < chart.nb_transitions; ++i)
        if (!gt_quoted_text_writable(chart.table_transitions[i].receptivite))
            return chart.table_transitions[i].receptivite;
    for (int i = 0; i < chart.nb_assertions; ++i)
        if (!gt_quoted_text_writable(chart.table_assertions[i])) return chart.table_assertions[i];
    for (int i = 0; i < chart.nb_etapes; ++i) {
        const std::string& n = chart.table_etapes[i].nom_etape;
        // An empty number must still be reported with a visible text.
        if (n.empty()) return "(empty step number)";
        if (!gt_step_number_writable(n)) return n;
    }
    return "";
}
