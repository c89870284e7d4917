// Parts of a PLCopen file read from their elements into plain records, and
// the small queries on elements that reading needs. Elements of the PLCopen
// namespace are named by their local name.
#ifndef KVQ_INTEROP_PLCOPEN_ELEMENTS_H
#define KVQ_INTEROP_PLCOPEN_ELEMENTS_H

#include <libxml/tree.h>

#include <string>

#include "interop/plcopen_lecture.h"

namespace plcopen {

bool dans(const xmlNode* n, const char* espace);  // in that namespace
bool dans_plcopen(const xmlNode* n);              // in one of the PLCopen namespaces kvq reads
bool est(const xmlNode* n, const char* nom);      // the PLCopen element `nom`
std::string nom_local(const xmlNode* n);
xmlNode* enfant(const xmlNode* n, const char* nom);  // first PLCopen child `nom`
xmlNode* premier_element(const xmlNode* n);
std::string attribut(const xmlNode* n, const char* nom);  // empty when absent

// kvq's data named `nom` on element n; false when n carries none.
bool lit_donnee(const xmlNode* n, const char* nom, donnees_kvq& kvq);

// One child of an SFC body.
element_lu lit_element(const xmlNode* n);

// A POU's interface, its transition code and its actions.
void lit_variables(const xmlNode* interface, pou_lu& lu);
void lit_transitions(const xmlNode* transitions, pou_lu& lu);
void lit_actions_pou(const xmlNode* actions, pou_lu& lu);

}  // namespace plcopen

#endif
