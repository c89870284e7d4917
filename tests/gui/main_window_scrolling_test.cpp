// The sliders and the wheel reach the whole chart at every zoom, however
// long or wide the chart is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/chart_generator.h"
#include "tests/gui/main_window_support.h"
#include "view/view_mapping.h"

using namespace kvq_test;

namespace {

class Scrolling : public MainWindow {
protected:
    // Loads a chart written to a file, as Load does.
    void load(const tpen_fichier& chart) {
        const std::string path = dir + "/long.gt";
        ASSERT_TRUE(chart.put_gt(path, "long", chart.ens_ident_etapes(), chart.ens_ident_transitions()));
        user.answers = {path};
        pick(win->menu_fichier, 2);
        ASSERT_NE(win->editeur, nullptr);
    }
    // Scrolls with the sliders, as a user drags them, so that the step's
    // box ends at the sheet's right and bottom edges; false when the
    // sliders do not reach that far.
    bool scroll_to(const tpen_etape& e) {
        const long long s = win->echelle_courante();
        const long long across = s * e.x + s / 2 - kSheetW, down = s * e.y + s / 2 - kSheetH;
        const auto reach = [](Fl_Slider* fine, Fl_Slider* coarse, long long offset) {
            if (offset > fine->maximum() + coarse->maximum()) return false;
            fine->value(0);
            coarse->value(static_cast<double>(std::max(0LL, offset)));
            return true;
        };
        const bool reached = reach(win->slider_h_fin, win->slider_h_gros, across) &&
                             reach(win->slider_v_fin, win->slider_v_gros, down);
        use(win->slider_h_gros);
        use(win->slider_v_gros);
        return reached;
    }
    // Whether the step's box lies wholly on the sheet as it is now scrolled.
    bool on_the_sheet(const tpen_etape& e) const {
        const vue_feuille v = win->editeur->vue();
        const long long x = v.cell_px(e.x), y = v.cell_py(e.y), half = v.s / 2;
        return x - half >= kSheetX && x + half <= kSheetX + kSheetW && y - half >= kSheetY &&
               y + half <= kSheetY + kSheetH;
    }
    void zoom_to(int index) {
        while (win->index_echelle > index) use(win->bouton_moins);
        while (win->index_echelle < index) use(win->bouton_plus);
    }
};

// One column of 300 steps, each leading to the next, four cells apart.
tpen_fichier chain_of_300() {
    tpen_fichier f;
    for (int k = 0; k < 300; ++k) {
        f.add_fin_etape(tpen_etape(k == 0 ? 1 : 2, static_cast<unsigned long>(k + 1), 3, 2 + 4 * k));
        f.add_fin_transition(tpen_transition(3, 4 + 4 * k, k + 1));
    }
    for (int k = 0; k + 1 < 300; ++k) {
        f.add_etape_transition_link(k, k);
        f.add_transition_etape_link(k, k + 1);
    }
    return f;
}

}  // namespace

TEST_F(Scrolling, TheSlidersReachTheLastStepOfALongChainAtEveryZoom) {
    ASSERT_TRUE(start());
    load(chain_of_300());
    const tpen_etape last = win->editeur->table_etapes.back();
    for (int zoom = 0; zoom < OFD_editeur::nb_echelles; ++zoom) {
        zoom_to(zoom);
        EXPECT_TRUE(scroll_to(last)) << "scale " << win->echelle_courante();
        EXPECT_TRUE(on_the_sheet(last)) << "scale " << win->echelle_courante();
        // The wheel reaches the sliders' ends, and the top again.
        turn_wheel(*win, 0, -100000, 0);
        EXPECT_EQ(win->editeur->decalage_y, 0);
        turn_wheel(*win, 0, 100000, 0);
        EXPECT_EQ(win->editeur->decalage_y, win->slider_v_fin->maximum() + win->slider_v_gros->maximum())
            << "scale " << win->echelle_courante();
    }
}

// The 100,000-step chart: 2,000 columns of 50 steps. Its last step, at the
// bottom of the rightmost column, is reached at the smallest and the
// largest scale.
TEST_F(Scrolling, TheSlidersReachTheFarCornerOfTheLargeChart) {
    ASSERT_TRUE(start());
    load(scale_chart_of(100000));
    const tpen_etape last = win->editeur->table_etapes.back();
    for (int zoom : {0, OFD_editeur::nb_echelles - 1}) {
        zoom_to(zoom);
        EXPECT_TRUE(scroll_to(last)) << "scale " << win->echelle_courante();
        EXPECT_TRUE(on_the_sheet(last)) << "scale " << win->echelle_courante();
    }
}
