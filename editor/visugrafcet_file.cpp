// Loading a chart file into a new editor, and saving the editor's chart.
#include <iostream>
#include <utility>

#include "editor/visugrafcet.h"
#include "gtfile/gt_file_name.h"
#include "gtfile/gt_reader.h"
#include "support/large_heap.h"

visugrafcet* parse_visugrafcet(const std::string& fichier, std::string* trace_failure) {
    // The trace file is created (or emptied) whether or not the chart opens.
    kvq::prepare_heap_for_large_charts();
    bool opened = false;
    std::unique_ptr<tpen_fichier> chart = read_gt_file_traced(fichier, opened, trace_failure);
    if (!opened) {
        std::cerr << "FILE NOT FOUND !\n";
        return nullptr;
    }
    if (!chart) {
        std::cerr << "ERROR about loading file : " << fichier << "\n";
        return nullptr;
    }
    return new visugrafcet(std::move(*chart));
}

bool visugrafcet::sauve(const std::string& fichier, const std::string& module) {
    if (!put_gt(gt_file_path(fichier), gt_module_of_name(module), ens_ident_etapes(), ens_ident_transitions())) return false;
    historique_edition.marque_enregistre(compteurs());
    return true;
}
