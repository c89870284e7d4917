// The ".gt" suffix of chart files, said once: a chart is saved to the name
// given with ".gt" appended unless the name ends with it, and the module
// name written in the file never carries it.
#ifndef KVQ_GTFILE_GT_FILE_NAME_H
#define KVQ_GTFILE_GT_FILE_NAME_H

#include <string>

// True when `name` ends with ".gt".
bool gt_has_suffix(const std::string& name);
// The file a chart named `path` is written to: `path` itself when it ends
// with ".gt", else `path` + ".gt".
std::string gt_file_path(const std::string& path);
// The module name written for `name`: `name` without a final ".gt".
std::string gt_module_of_name(const std::string& name);

#endif
