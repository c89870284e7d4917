// The chart as a standalone SVG 1.1 image, drawn as the PDF export draws it:
// the same elements at the same 10 points per grid cell, framed by what is
// drawn (plus a margin) rather than by a paper format.
#ifndef KVQ_INTEROP_CHART_SVG_H
#define KVQ_INTEROP_CHART_SVG_H

#include <ostream>
#include <string>

#include "model/gt_norm.h"

// Writes the image to a stream.
void ecrit_svg(std::ostream& out, const tpen_fichier& chart);

// Writes the image to a file through a safe replacement; false (and any
// previous file untouched) when it cannot be written.
bool exporte_svg(const tpen_fichier& chart, const std::string& fichier);

#endif
