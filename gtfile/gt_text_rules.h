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

// True when a step number reads back: a plain digit string that fits the
// file's 32-bit numbers.
bool gt_step_number_writable(const std::string& text);

// The first text of the chart that the file could not carry back (a signal
// name, an action condition, a receptivity, an assertion, or a step number
// that is not a plain digit string), in that order; empty when every text
// can be written.
std::string gt_first_unwritable_text(const tpen_fichier& chart);

#endif
