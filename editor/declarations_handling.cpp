// The editor's declaration commands: inputs, outputs and assertions, each
// edited in its dialog over the editor's window; what a dialog gives back is
// one step of the history.
#include "editor/OFD_ASSERTION_form.h"
#include "editor/OFD_IO_form.h"
#include "editor/visugrafcet.h"

void visugrafcet::inputs_handling() {
    OFD_IO_form dialog(fenetre, "INPUTS", nb_inputs, table_inputs);
    if (dialog.activation() != 1) return;
    debut_geste();
    remplace_inputs(dialog.value());
    fin_geste();
}

void visugrafcet::outputs_handling() {
    OFD_IO_form dialog(fenetre, "OUTPUTS", nb_outputs, table_outputs);
    if (dialog.activation() != 1) return;
    debut_geste();
    remplace_outputs(dialog.value());
    fin_geste();
}

void visugrafcet::assertions_handling() {
    OFD_ASSERTION_form dialog(fenetre, "ASSERTIONS", nb_assertions, table_assertions);
    if (dialog.activation(*this) != 1) return;
    debut_geste();
    remplace_assertions(dialog.value());
    fin_geste();
}
