// The toolkit's file chooser, made to keep what the user types: the
// proposed name is shown alone in the name field, wholly selected, in the
// chooser opened on its folder, so that the first key replaces it and the
// cursor stays where the user types; a name typed without a folder is taken
// in the folder the chooser shows.
#ifndef KVQ_GUI_FILE_CHOOSER_H
#define KVQ_GUI_FILE_CHOOSER_H

#include <string>

// Shows the chooser; `propose` is a path whose folder the chooser opens (the
// folder it showed last when it has none, the current folder the first
// time) and whose name it proposes. The full path chosen; `cancelled` set
// when none was.
std::string choisir_fichier(const std::string& titre, const std::string& motif, const std::string& propose,
                            bool& cancelled);

// The path a name typed in the chooser stands for: itself when it is a full
// path, else the name in the chooser's folder.
std::string chemin_dans(const std::string& dossier, const std::string& nom);

#endif
