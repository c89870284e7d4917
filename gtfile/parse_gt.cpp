// class_gt_parser: the state shared by the scanner and the grammar while one
// chart is read.
#include "gtfile/parse_gt.h"

#include <iostream>
#include <new>

#include "parse_gt.tab.hpp"
#include "support/background_crlf_file.h"

class_gt_parser* pgt_parser = nullptr;

class_gt_parser::class_gt_parser() { pgt_parser = this; }

class_gt_parser::~class_gt_parser() {
    if (pgt_parser == this) pgt_parser = nullptr;
}

int class_gt_parser::parse(std::ostream& trace_stream, int flag) {
    trace = &trace_stream;
    trace_file = dynamic_cast<background_crlf_file*>(trace_stream.rdbuf());
    trace_flag = flag;
    class_gt_parser* const previous = pgt_parser;
    pgt_parser = this;
    int status = 2;
    try {
        status = gtparse();
    } catch (const std::bad_alloc&) {
        // Memory ran out while building the chart: the read fails, the
        // program goes on.
        std::cerr << "memory exhausted\n";
    }
    // Trace lines are buffered; the trace is complete whenever a read ends.
    trace_stream.flush();
    pgt_parser = previous;
    return status;
}
