// What the chart file can carry back, in line with the scanner's token rules.
#include "gtfile/gt_text_rules.h"

#include <cstdio>

namespace {
bool word_char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_';
}

// A character that a quoted text of the file may hold.
bool string_char(unsigned char c) {
    // Only printable ASCII from blank to '~' passes; of those, the double quote, '-', '@', '^' and
    // '|' are refused as well.
    if (c < ' ' || c > '~') return false;
    return c != '"' && c != '-' && c != '@' && c != '^' && c != '|';
}

bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

bool plain_number(const std::string& text) {
    // True for a non-empty run of ASCII digits with leading zeros allowed, so an all-digit module
    // name is refused.
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (!digit(c)) return false;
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

// "it holds ..." naming one character the way a user would look for it.
std::string holds(unsigned char c) {
    // Tab, line break and carriage return get their own words before the control-character case;
    // for example byte 0x01 gives "it holds the control character 0x01".
    switch (c) {
    case ' ': return "it holds a blank";
    case '\t': return "it holds a tab";
    case '\n': return "it holds a line break";
    case '\r': return "it holds a carriage return";
    case '"': return "it holds a double quote";
    default: break;
    }
    if (c > '~') return "it holds a character outside ASCII";
    if (c < ' ' || c == 0x7f) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", c);
        return std::string("it holds the control character ") + code;
    }
    return std::string("it holds the character '") + static_cast<char>(c) + "'";
}

// Where a step stands on the sheet, for a step whose number cannot name it.
std::string step_place(const tpen_etape& e) {
    return "the step at column " + std::to_string(e.x) + ", row " + std::to_string(e.y);
}

// A step by the number the user sees, or by its place when it has none.
std::string step_name(const tpen_etape& e) {
    return e.nom_etape.empty() ? step_place(e) : "step " + e.nom_etape;
}

// Sets `r` for the text at `lieu` when it cannot be written; true then.
bool refuse_quoted(gt_unwritable_text& r, const std::string& lieu, const std::string& texte) {
    // r is left untouched when the text passes, so the caller's r keeps whatever it held before.
    const std::string fault = gt_quoted_text_fault(texte);
    if (fault.empty()) return false;
    r = gt_unwritable_text{lieu, texte, fault};
    return true;
}
}  // namespace

bool gt_module_name_writable(const std::string& name) {
    // Example: "_1" and "a1" pass, while "12" (all digits), "AND" (reserved) and "my-name" (the
    // '-') fail.
    if (name.empty() || plain_number(name) || reserved_word(name)) return false;
    for (unsigned char c : name)
        if (!word_char(c)) return false;
    return true;
}

bool gt_quoted_text_writable(const std::string& text) { return gt_quoted_text_fault(text).empty(); }

// The first character a quoted text may not hold decides the message; an empty text has none and
// passes.
std::string gt_quoted_text_fault(const std::string& text) {
    for (unsigned char c : text)
        if (!string_char(c)) return holds(c);
    return "";
}

std::string gt_step_number_fault(const std::string& number) {
    if (number.empty()) return "it is empty";
    for (unsigned char c : number)
        if (!digit(c)) return holds(c);
    // Leading zeros are skipped before the size check, and an all-zero number such as "000"
    // passes.
    const std::size_t first = number.find_first_not_of('0');
    if (first == std::string::npos) return "";
    const std::size_t length = number.size() - first;
    // Ten significant digits are compared as text with the int maximum: "2147483647" passes,
    // "2147483648" and any eleven-digit value fail.
    if (length > 10 || (length == 10 && number.compare(first, 10, "2147483647") > 0))
        return "it is above 2147483647";
    return "";
}

// Every quoted text is checked before any step number: inputs, outputs, each step's action
// conditions, receptivities, then assertions; the first fault found is returned.
gt_unwritable_text gt_first_unwritable_text(const tpen_fichier& chart) {
    gt_unwritable_text r;
    for (int i = 0; i < table_size(chart.table_inputs); ++i)
        if (refuse_quoted(r, "the name of input " + std::to_string(i + 1),
                          chart.table_inputs[i].nom_var))
            return r;
    for (int i = 0; i < table_size(chart.table_outputs); ++i)
        if (refuse_quoted(r, "the name of output " + std::to_string(i + 1),
                          chart.table_outputs[i].nom_var))
            return r;
    for (int i = 0; i < table_size(chart.table_etapes); ++i) {
        const tpen_etape& e = chart.table_etapes[i];
        int row = 0;
        // row counts actions from 1 within each step, so the message names the action by its place
        // in that step.
        for (const tpen_action& a : e.actions)
            if (refuse_quoted(r,
                              "the condition of action " + std::to_string(++row) + " of " +
                                  step_name(e),
                              a.condition))
                return r;
    }
    for (int i = 0; i < table_size(chart.table_transitions); ++i) {
        const tpen_transition& t = chart.table_transitions[i];
        // A transition is named by its num_grafcet, not by its table position.
        if (refuse_quoted(r, "the receptivity of transition " + std::to_string(t.num_grafcet),
                          t.receptivite))
            return r;
    }
    for (int i = 0; i < table_size(chart.table_assertions); ++i)
        if (refuse_quoted(r, "assertion " + std::to_string(i + 1), chart.table_assertions[i]))
            return r;
    for (int i = 0; i < table_size(chart.table_etapes); ++i) {
        const tpen_etape& e = chart.table_etapes[i];
        // A bad step number is reported with the step's place on the sheet, since the number
        // itself is what cannot be written.
        const std::string fault = gt_step_number_fault(e.nom_etape);
        if (!fault.empty())
            return gt_unwritable_text{"the number of " + step_place(e), e.nom_etape, fault};
    }
    // Nothing was refused: r is still as default-constructed.
    return r;
}

std::string gt_unwritable_field_message(const std::string& field, const std::string& text,
                                        const std::string& fault) {
    // Example: field "assertion 2" with text "a|b" gives 'assertion 2: "a|b" cannot be written in
    // a chart file (it holds the character '|').' and a second line asking to correct or cancel.
    return field + ": \"" + text + "\" cannot be written in a chart file (" + fault +
           ").\nCorrect it, or press Cancel.";
}
