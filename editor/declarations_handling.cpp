// The editor's declaration commands: inputs, outputs and assertions, each
// edited in its dialog over the editor's window.
#include "editor/OFD_ASSERTION_form.h"
#include "editor/OFD_IO_form.h"
#include "editor/visugrafcet.h"

void visugrafcet::inputs_handling() {
    OFD_IO_form dialog(fenetre, "INPUTS", nb_inputs, table_inputs);
    if (dialog.activation() != 1) return;
    table_inputs = dialog.value();
    nb_inputs = static_cast<int>(table_inputs.size());
}

void visugrafcet::outputs_handling() {
    OFD_IO_form dialog(fenetre, "OUTPUTS", nb_outputs, table_outputs);
    if (dialog.activation() != 1) return;
    remplace_outputs(dialog.value());
}

void visugrafcet::assertions_handling() {
    OFD_ASSERTION_form dialog(fenetre, "ASSERTIONS", nb_assertions, table_assertions);
    if (dialog.activation(*this) != 1) return;
    table_assertions = dialog.value();
    nb_assertions = static_cast<int>(table_assertions.size());
}
