// Arrange: the chart laid out afresh, as one step of the undo history.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "app/kvq_interface.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "layout/arrange.h"

void OFD_editeur::commande_arrange() {
    // A large chart takes a moment: the pointer says so meanwhile.
    fl_cursor(FL_CURSOR_WAIT);
    Fl::check();
    editeur->debut_geste();
    const bool arranged = arrange_chart(*editeur);
    editeur->fin_geste();
    fl_cursor(FL_CURSOR_DEFAULT);
    editeur->xforms_draw();
    if (!arranged) fl_show_Salert("The chart could not be arranged: the layout engine (Graphviz dot) could not be run.");
}
