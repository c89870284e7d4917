// A fatal error inside the chart scanner (its input stream failed, or memory
// ran out). It ends the current read, never the program.
#ifndef KVQ_GTFILE_GT_SCAN_FAILURE_H
#define KVQ_GTFILE_GT_SCAN_FAILURE_H

#include <stdexcept>

class gt_scan_failure : public std::runtime_error {
public:
    explicit gt_scan_failure(const char* msg) : std::runtime_error(msg) {}
};

#endif
