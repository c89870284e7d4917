// What the chart file can carry: the texts a saved chart must hold so that
// kvq can read the file back.
#ifndef KVQ_GTFILE_GT_TEXT_RULES_H
#define KVQ_GTFILE_GT_TEXT_RULES_H

#include <string>

#include "model/gt_norm.h"

// True when `name` reads back as the module name: a WORD of the file
// (ASCII letters, digits, '_'), not all digits, and not a keyword such as
// "or", "AND", "pre", "bool" or "event".
bool gt_module_name_writable(const std::string& name);

// True when `text` can stand between the double quotes of the file
// (signal names, conditions, receptivities, assertions).
bool gt_quoted_text_writable(const std::string& text);

// What keeps `text` from standing between the file's double quotes, named
// as a user would look for it ("it holds the character '-'", "it holds a
// tab", ...); empty when the text can be written.
std::string gt_quoted_text_fault(const std::string& text);

// What keeps `number` from being written as a step number, which must be a
// plain digit string that fits the file's 32-bit numbers; empty when it can
// be written.
std::string gt_step_number_fault(const std::string& number);

// A text of the chart that the file could not carry back: where it is, as
// the user finds it on the sheet or in a dialog ("the receptivity of
// transition 4"), the text, and what keeps it out of the file.
struct gt_unwritable_text {
    std::string lieu;  // empty when every text of the chart can be written
    std::string texte;
    std::string defaut;
    bool found() const { return !lieu.empty(); }
};

// The first such text, looking at signal names, action conditions,
// receptivities, assertions and step numbers, in that order.
gt_unwritable_text gt_first_unwritable_text(const tpen_fichier& chart);

// The message that refuses `text` for the dialog field `field`, so that the
// user can correct it.
std::string gt_unwritable_field_message(const std::string& field, const std::string& text,
                                        const std::string& fault);

#endif
