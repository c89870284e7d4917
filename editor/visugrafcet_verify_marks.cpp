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
    const long long s = v.s;
    // The band around a box of half sizes (dl, dh) centred on (cx, cy).
    const auto cadre = [&](long long cx, long long cy, long long dl, long long dh) {
        if (!boite_visible(cx - dl - 8, cy - dh - 8, cx + dl + 8, cy + dh + 8)) return;
        for (long long m = 4; m <= 6; ++m)
            vision.ofl_rect(static_cast<int>(cx - dl - m), static_cast<int>(cy - dh - m),
                            static_cast<int>(2 * (dl + m)), static_cast<int>(2 * (dh + m)),
                            static_cast<int>(COULEUR_VERIFICATION));
    };
    for (int i : marques_verification_.etapes) {
        if (!valid_index(i, table_etapes.size())) continue;
        const tpen_etape& e = table_etapes[static_cast<std::size_t>(i)];
        cadre(v.cell_px(e.x), v.cell_py(e.y), s / 2, s / 2);
    }
    for (int i : marques_verification_.transitions) {
        if (!valid_index(i, table_transitions.size())) continue;
        const tpen_transition& t = table_transitions[static_cast<std::size_t>(i)];
        cadre(v.cell_px(t.x), v.cell_py(t.y), s / 3, s / 12 + 1);
    }
}
