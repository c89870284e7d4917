// The marks of what Verify found: every step that no behaviour activates
// and every transition that never fires is framed in amber, a band three
// pixels wide standing four pixels off the element, so that it shows at
// every scale and stays clear of the selection's frame. The marks hold for
// the chart as it was verified: the first change of the chart, undo and
// redo included, drops them.
#include <FL/Enumerations.H>

#include <utility>

#include "editor/visugrafcet.h"

void visugrafcet::marque_verification(std::vector<int> etapes, std::vector<int> transitions,
                                      unsigned long long revision) {
    marques_verification_.presentes = true;
    marques_verification_.etapes = std::move(etapes);
    marques_verification_.transitions = std::move(transitions);
    marques_verification_.revision = revision;
}

bool visugrafcet::oublie_marques_perimees() {
    if (!marques_verification_.presentes || marques_verification_.revision == revision())
        return false;
    marques_verification_.presentes = false;
    marques_verification_.etapes.clear();
    marques_verification_.transitions.clear();
    return true;
}

void visugrafcet::peint_marques_verification(const vue_feuille& v) {
    if (!marques_verification_.presentes || marques_verification_.revision != revision()) return;
    for (int i : marques_verification_.etapes)
        peint_cadre(v, type_element::etape, i, 4, 3, COULEUR_VERIFICATION);
    for (int i : marques_verification_.transitions)
        peint_cadre(v, type_element::transition, i, 4, 3, COULEUR_VERIFICATION);
}
