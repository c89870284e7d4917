// Replacing a file's contents without ever losing the previous version.
#ifndef KVQ_SUPPORT_SAFE_WRITE_H
#define KVQ_SUPPORT_SAFE_WRITE_H

#include <string>

// Writes `contents` to a temporary file beside `path` and renames it over
// `path` once everything is on disk. The target keeps its permissions (a new
// file gets the usual ones); when `path` is a symbolic link the file it points
// to is replaced and the link stays. On failure nothing is changed and the
// result is false.
bool replace_file_contents(const std::string& path, const std::string& contents);

#endif
