// Import of a PLCopen TC6 XML file (2.01, 2.00 or the older namespace): the
// first SFC body (or that of a named POU) becomes a chart.
//
// kvq's own data restores what kvq wrote exactly. A file from another tool
// gives a chart that passes Check and can be played: step and transition
// numbers come from names where they can, conditions become receptivities
// and what kvq cannot express becomes inputs standing for it
// (interop/plcopen_conditions.h), jump steps become links back to their
// target, actions drive outputs of the same names, positions are scaled
// onto the grid. Every change and every loss is one line of `notes`.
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
    bool de_kvq = false;                  // the file carries kvq's own data: its chart is restored as kvq had it
};

// Imports a file; `pou` names the POU to read, empty for the first with an
// SFC body.
resultat_import importe_plcopen(const std::string& fichier, const std::string& pou = "");

// The same from the file's bytes.
resultat_import importe_plcopen_octets(const std::string& octets, const std::string& pou = "");

#endif
