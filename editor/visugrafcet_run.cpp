// The chart being played: the situation shown over the chart.
#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "editor/visugrafcet.h"
#include "sim/temps_affiche.h"

// Enters play mode, which makes motion, push, drag and release return at once, and redraws. The
// flags are rebuilt at the size of the current tables. Each call drops the flags of the previous
// one. Indices outside the tables are skipped.
void visugrafcet::montre_jeu(const std::vector<int>& etapes_actives,
                             const std::vector<int>& franchissables,
                             const std::vector<std::pair<int, duree_ms>>& restants) {
    en_jeu = true;
    etapes_actives_jeu.assign(table_etapes.size(), 0);
    for (int s : etapes_actives)
        if (valid_index(s, table_etapes.size()))
            etapes_actives_jeu[static_cast<std::size_t>(s)] = 1;
    franchissables_jeu.assign(table_transitions.size(), 0);
    for (int t : franchissables)
        if (valid_index(t, table_transitions.size()))
            franchissables_jeu[static_cast<std::size_t>(t)] = 1;
    // The remaining times are kept as given, one pair per transition with its time.
    restants_jeu = restants;
    xforms_draw();
}

// Leaves play mode. The sheet takes highlights and edits again, and the redraw shows the chart
// without tokens or times.
void visugrafcet::quitte_jeu() {
    en_jeu = false;
    etapes_actives_jeu.clear();
    franchissables_jeu.clear();
    restants_jeu.clear();
    xforms_draw();
}

// Draws the token as a disc a quarter cell below the step's centre, d pixels wide with d = max(3,
// s/5). For example, s = 40 gives d = 8: a disc from cx-4 to cx+4, centred at cell_py+10. Nothing
// is drawn for a bad index, when painting is impossible, or off screen.
void visugrafcet::jeton_xforms_draw(int step) {
    if (!valid_index(step, table_etapes.size()) || !peut_peindre()) return;
    const tpen_etape& e = table_etapes[static_cast<std::size_t>(step)];
    const vue_feuille v = vue();
    const long long s = v.s;
    const long long cx = v.cell_px(e.x), cy = v.cell_py(e.y) + s / 4;
    const long long d = std::max(3LL, s / 5);
    // The visibility box reaches d on every side, twice the disc's half-width, so a disc at the
    // edge is not dropped.
    if (!boite_visible(cx - d, cy - d, cx + d, cy + d)) return;
    vision.ofl_disc(static_cast<int>(cx - d / 2), static_cast<int>(cy - d / 2), static_cast<int>(d),
                    static_cast<int>(d), COULEUR_JETON);

    // Where the token meets the step's number (small zooms, long numbers),
    // the number is drawn again over it, ringed by a pixel of the step's
    // fill, so that no digit is hidden.
    const int size = scale2font_size(echelle);
    if (size == 0 || e.nom_etape.empty()) return;
    fl_font(FL_TIMES, size);
    int tw = 0, th = 0;
    fl_measure(e.nom_etape.c_str(), tw, th, 0);
    const long long ccx = v.cell_px(e.x), ccy = v.cell_py(e.y);
    // The disc's box and the number's box, widened by one pixel, overlap on both axes.
    const bool touche = cx - d / 2 <= ccx + tw / 2 + 1 && ccx - tw / 2 - 1 <= cx + d / 2 &&
                        cy - d / 2 <= ccy + th / 2 + 1 && ccy - th / 2 - 1 <= cy + d / 2;
    if (!touche) return;
    const int X0 = static_cast<int>(ccx - s / 2), Y0 = static_cast<int>(ccy - s / 2);
    const int S = static_cast<int>(s);
    // The eight one-pixel offsets around the text paint the white ring before the black number
    // goes on top.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            if (ox != 0 || oy != 0)
                vision.ofl_drw_String(FL_ALIGN_CENTER, X0 + ox, Y0 + oy, S, S, FL_WHITE, FL_TIMES,
                                      size, e.nom_etape);
    vision.ofl_drw_String(FL_ALIGN_CENTER, X0, Y0, S, S, FL_BLACK, FL_TIMES, size, e.nom_etape);
}

// Writes a transition's remaining time to the left of its "(n)" number, in the same font size.
void visugrafcet::restant_xforms_draw(int transition, duree_ms restant) {
    if (!valid_index(transition, table_transitions.size()) || !peut_peindre()) return;
    const int size = scale2font_size(echelle);
    if (size == 0) return;  // no text at all at small zooms
    const tpen_transition& t = table_transitions[static_cast<std::size_t>(transition)];
    const vue_feuille v = vue();
    const long long s = v.s;
    const long long cx = v.cell_px(t.x), cy = v.cell_py(t.y);
    const std::string numero = "(" + std::to_string(t.num_grafcet) + ")";
    const std::string texte = texte_restant(restant);
    fl_font(FL_TIMES, size);
    int nw = 0, nh = 0, tw = 0, th = 0;
    fl_measure(numero.c_str(), nw, nh, 0);
    fl_measure(texte.c_str(), tw, th, 0);
    // The number ends half a cell left of the bar's centre.
    const long long right = cx - s / 2 - nw - s / 4;
    if (!boite_visible(right - tw - 1, cy - s / 2, right + 1, cy + s / 2)) return;
    // The box is tw+2 wide and ends at right, so right-aligned text ends at right.
    vision.ofl_drw_String(FL_ALIGN_RIGHT, static_cast<int>(right - tw - 2),
                          static_cast<int>(cy - s / 2), tw + 2, static_cast<int>(s), COULEUR_RESTANT,
                          FL_TIMES, size, texte);
}
