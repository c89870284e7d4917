// Import of a PLCopen TC6 XML 2.01 file: the first SFC body (or that of a
// named POU) becomes a chart.
//
// Steps named S followed by a number keep that number; other steps are
// numbered in document order after the highest. Transitions whose inline
// condition is named T followed by a number keep it; others are numbered the
// same way. Inline ST conditions become kvq receptivities; a condition kvq
// cannot say is kept as text. Jump steps become links back to their target;
// actions drive outputs of the same names; positions are scaled onto the
// grid. kvq's own data restores what kvq wrote exactly. Every change and
// every loss is one line of `notes`.
#ifndef KVQ_INTEROP_PLCOPEN_IMPORT_H
#define KVQ_INTEROP_PLCOPEN_IMPORT_H

#include <memory>
#include <string>
#include <vector>

#include "model/gt_norm.h"

struct resultat_import {
    std::unique_ptr<tpen_fichier> chart;  // none when the file cannot be imported
    std::string erreur;                   // then, why
    std::vector<std::string> notes;       // step numbering, and what was changed or lost
};

// Imports a file; `pou` names the POU to read, empty for the first with an
// SFC body.
resultat_import importe_plcopen(const std::string& fichier, const std::string& pou = "");

// The same from the file's bytes.
resultat_import importe_plcopen_octets(const std::string& octets, const std::string& pou = "");

#endif
