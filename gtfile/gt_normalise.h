// Chart assembly from parsed lists, taking the lists over instead of copying
// them (the reader's path; parse_etapes and parse_body copy, then do the same).
#ifndef KVQ_GTFILE_GT_NORMALISE_H
#define KVQ_GTFILE_GT_NORMALISE_H

#include <string>
#include <vector>

#include "model/gt_norm.h"

// The step table becomes the steps, in file order.
void gt_take_etapes(tpen_fichier& chart, std::vector<tpen_etape>&& etapes);

// Assertions, transitions with their step cross-references, then links.
void gt_take_body(tpen_fichier& chart, const std::vector<tpe_transition>& transitions,
                  std::vector<lien_graphique>&& liens, std::vector<std::string>&& assertions);

#endif
