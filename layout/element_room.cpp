// Room of actions and texts beside steps and transitions.
#include "layout/element_room.h"

#include <algorithm>
#include <string>

#include "pdf/g_pdf.h"

namespace {

// A page export draws 10 points to a cell, action and receptivity texts at
// size 7.
long page_text_sixtieths(const std::string& s) { return 6L * longueur_chaine_pdf(s, 7); }

std::string output_name(const tpen_fichier& f, int i) {
    const int n = std::min<long>(f.nb_outputs, static_cast<long>(f.table_outputs.size()));
    return i >= 0 && i < n ? f.table_outputs[static_cast<std::size_t>(i)].nom() : std::string();
}

// Whole columns that hold a span of sixtieths beyond the centre, one free
// column added.
int columns_for(long sixtieths) { return static_cast<int>((sixtieths + 59) / 60) + 1; }

}  // namespace

action_rows rows_of_actions(const tpen_etape& e) {
    action_rows r;
    if (e.actions.empty()) return r;
    int i = 0;
    r.top = e.actions.front().condition != "1" ? -1 : 0;
    for (const tpen_action& a : e.actions) {
        if (a.condition != "1") i = (i == 0 ? -1 : i) + 1;
        ++i;
    }
    r.bottom = i - 1;
    return r;
}

long action_boxes_right(const tpen_fichier& f, const tpen_etape& e) {
    long right = 0;
    for (const tpen_action& a : e.actions) {
        const long n = static_cast<long>(output_name(f, a.ident_output).size());
        right = std::max(right, 60L + 30L + std::max(180L, 24L * n));
    }
    return right;
}

element_room room_of_step(const tpen_fichier& f, const tpen_etape& e) {
    element_room room;
    if (e.actions.empty()) return room;
    const action_rows rows = rows_of_actions(e);
    room.above = -rows.top;
    // A page export writes a condition on the row of its action and the
    // action one row lower, from the step's row down.
    int page_rows = 0;
    for (const tpen_action& a : e.actions) page_rows += a.condition != "1" ? 2 : 1;
    room.below = std::max(rows.bottom, page_rows - 1);
    long right = action_boxes_right(f, e);
    for (const tpen_action& a : e.actions) {
        // The page boxes: from 1.5 cells, the name (and the qualifier box)
        // inside; conditions run on from 1 cell in both drawings.
        const std::string name = output_name(f, a.ident_output);
        right = std::max(right, 90L + (10L * longueur_chaine_pdf(name, 7)) / 8 * 6 + 90L);
        if (a.condition != "1") right = std::max(right, 60L + page_text_sixtieths(a.condition));
    }
    room.right = columns_for(right);
    return room;
}

long receptivity_right(const tpen_transition& t) {
    return t.receptivite.empty() ? 0 : 60L + page_text_sixtieths(t.receptivite);
}

element_room room_of_transition(const tpen_transition& t) {
    element_room room;
    // The receptivity starts 3/4 of a cell right of the centre on screen, one
    // cell on a page; the editor clears six cells for it.
    room.right = columns_for(std::max(receptivity_right(t), 60L * 4));
    return room;
}
