// Where the chart's files go: the file the chart was last loaded from or
// saved to, the folder proposals start in, and the question asked before a
// write would replace a file.
#include <filesystem>
#include <system_error>

#include "app/kvq_interface.h"
#include "gui/formspp.h"
#include "support/safe_write.h"

namespace fs = std::filesystem;

void OFD_editeur::associer_fichier(const std::string& chemin) {
    if (chemin.empty()) {
        fichier_graphe.clear();  // the folder stays, for the next proposals
        return;
    }
    std::error_code erreur;
    const fs::path absolu = fs::absolute(chemin, erreur);
    fichier_graphe = erreur ? chemin : absolu.lexically_normal().string();
    dossier_fichiers = fs::path(fichier_graphe).parent_path().string();
}

std::string OFD_editeur::proposition(const std::string& nom) const {
    return dossier_fichiers.empty() ? nom : (fs::path(dossier_fichiers) / nom).string();
}

bool OFD_editeur::fichier_du_graphe(const std::string& cible) const {
    std::error_code erreur;
    return !fichier_graphe.empty() && fs::equivalent(cible, fichier_graphe, erreur);
}

bool OFD_editeur::remplacement_accepte(const std::string& cible) const {
    std::error_code erreur;
    // A folder is never replaced: writing there fails and says so.
    if (!fs::exists(cible, erreur) || fs::is_directory(cible, erreur)) return true;
    const std::string question = "The file \"" + cible + "\" already exists.\nReplace it?";
    return fl_show_Schoice(question, "Cancel", "Replace", "") == 1;
}

void OFD_editeur::ecriture_manquee(const std::string& cible, const std::string& consequence,
                                   const std::string& pourquoi) const {
    fl_show_Salert("Cannot write the file \"" + cible + "\"" + (pourquoi.empty() ? "" : ": " + pourquoi) +
                   ".\n" + consequence);
}
