// The chart being played: the situation shown over the chart.
#include <FL/Enumerations.H>

#include <algorithm>

#include "editor/visugrafcet.h"

void visugrafcet::montre_jeu(const std::vector<int>& etapes_actives,
                             const std::vector<int>& franchissables) {
    en_jeu = true;
    etapes_actives_jeu.assign(table_etapes.size(), 0);
    for (int s : etapes_actives)
        if (valid_index(s, table_etapes.size()))
            etapes_actives_jeu[static_cast<std::size_t>(s)] = 1;
    franchissables_jeu.assign(table_transitions.size(), 0);
    for (int t : franchissables)
        if (valid_index(t, table_transitions.size()))
            franchissables_jeu[static_cast<std::size_t>(t)] = 1;
    xforms_draw();
}

void visugrafcet::quitte_jeu() {
    en_jeu = false;
    etapes_actives_jeu.clear();
    franchissables_jeu.clear();
    xforms_draw();
}

void visugrafcet::jeton_xforms_draw(int step) {
    if (!valid_index(step, table_etapes.size()) || !peut_peindre()) return;
    const tpen_etape& e = table_etapes[static_cast<std::size_t>(step)];
    const vue_feuille v = vue();
    const long long s = v.s;
    const long long cx = v.cell_px(e.x), cy = v.cell_py(e.y) + s / 4;
    const long long d = std::max(3LL, s / 5);
    if (!boite_visible(cx - d, cy - d, cx + d, cy + d)) return;
    vision.ofl_disc(static_cast<int>(cx - d / 2), static_cast<int>(cy - d / 2), static_cast<int>(d),
                    static_cast<int>(d), COULEUR_JETON);
}
