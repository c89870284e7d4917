// Writing a finished document to its file without ever leaving a half-written
// file in its place.
#ifndef KVQ_PDF_PDF_FILE_OUTPUT_H
#define KVQ_PDF_PDF_FILE_OUTPUT_H

#include <string>

// Writes `contenu` to a new temporary file in the target's directory and,
// once every byte is on disk, renames it over `chemin`. A symbolic link is
// followed, so the link stays and its target is replaced. An existing file
// keeps its permissions; a new one gets those the umask allows. Returns
// false, with no file changed and no temporary file left, when any step
// fails.
bool remplace_fichier(const std::string& chemin, const std::string& contenu);

#endif
