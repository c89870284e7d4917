// Replacing a file's contents without ever losing the previous version.
#ifndef KVQ_SUPPORT_SAFE_WRITE_H
#define KVQ_SUPPORT_SAFE_WRITE_H

#include <functional>
#include <iosfwd>
#include <string>

// Writes `contents` to a temporary file beside `path` and renames it over
// `path` once everything is on disk. The target keeps its permissions (a new
// file gets the usual ones); when `path` is a symbolic link the file it points
// to is replaced and the link stays. On failure nothing is changed and the
// result is false.
bool replace_file_contents(const std::string& path, const std::string& contents);

// The same with the contents written by `write` to a stream on the temporary
// file, for documents too large to build in memory first; `write` returns
// false to give up, which leaves the target unchanged.
bool replace_file_with(const std::string& path,
                       const std::function<bool(std::ostream&)>& write);

#endif
