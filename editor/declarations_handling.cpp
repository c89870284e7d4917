// The editor's declaration commands: inputs, outputs and assertions, each
// edited in its dialog over the editor's window.
#include <cstddef>
#include <vector>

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
    const std::vector<gt_declaration_variables> anciens = table_outputs;
    const int nb_anciens = nb_outputs;
    table_outputs = dialog.value();
    nb_outputs = static_cast<int>(table_outputs.size());
    if (nb_anciens <= 0) return;

    // Each old output goes to the first new output of the same type and name.
    std::vector<int> renumerotation(static_cast<std::size_t>(nb_anciens), -1);
    for (int i = 0; i < nb_anciens && i < static_cast<int>(anciens.size()); ++i) {
        for (int j = 0; j < nb_outputs; ++j) {
            if (table_outputs[j] == anciens[i]) {
                renumerotation[i] = j;
                break;
            }
        }
    }
    for (int s = 0; s < nb_etapes && s < static_cast<int>(table_etapes.size()); ++s)
        table_etapes[s].update_outputs_ident(renumerotation);
}

void visugrafcet::assertions_handling() {
    OFD_ASSERTION_form dialog(fenetre, "ASSERTIONS", nb_assertions, table_assertions);
    if (dialog.activation(*this) != 1) return;
    table_assertions = dialog.value();
    nb_assertions = static_cast<int>(table_assertions.size());
}
