// The SFC body of the PLCopen export: steps, transitions, the convergences
// and divergences between them, action blocks and the assertions' comment.
#ifndef KVQ_INTEROP_PLCOPEN_SFC_EXPORT_H
#define KVQ_INTEROP_PLCOPEN_SFC_EXPORT_H

#include <ostream>
#include <string>
#include <vector>

#include "model/gt_norm.h"

// Writes <SFC>...</SFC>; notes as for ecrit_plcopen.
void ecrit_corps_sfc(std::ostream& out, const tpen_fichier& chart, std::vector<std::string>& notes);

// One kvq addData element: <addData><data name=NOM ...>CONTENU</data></addData>.
std::string donnee_kvq(const char* nom, const std::string& contenu);

#endif
