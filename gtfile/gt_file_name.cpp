/*
 * Adds or strips a final ".gt", each via gt_has_suffix.
 */
#include "gtfile/gt_file_name.h"

namespace {
const std::string suffix = ".gt";
}

bool gt_has_suffix(const std::string& name) {
    // The size test comes first so that compare never starts before the name's beginning.
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string gt_file_path(const std::string& path) {
    return gt_has_suffix(path) ? path : path + suffix;
}

std::string gt_module_of_name(const std::string& name) {
    return gt_has_suffix(name) ? name.substr(0, name.size() - suffix.size()) : name;
}
