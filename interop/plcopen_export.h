// Export of a chart as a PLCopen TC6 XML 2.01 project: one program POU whose
// SFC body holds the chart. Positions are in PLCopen units, 40 to a grid
// cell (2 to a link unit). What PLCopen cannot hold travels in kvq's own
// additional data (interop/plcopen_noms.h), so that kvq reads back exactly
// what it wrote.
#ifndef KVQ_INTEROP_PLCOPEN_EXPORT_H
#define KVQ_INTEROP_PLCOPEN_EXPORT_H

#include <ostream>
#include <string>
#include <vector>

#include "model/gt_norm.h"

// Writes the project to a stream. `notes` receives one line per element that
// other tools will not see in full (kept only in kvq's data) or that is left
// out.
void ecrit_plcopen(std::ostream& out, const tpen_fichier& chart, std::vector<std::string>& notes);

// Writes the project to a file through a safe replacement; false (and any
// previous file untouched) when it cannot be written.
bool exporte_plcopen(const tpen_fichier& chart, const std::string& fichier,
                     std::vector<std::string>& notes);

#endif
