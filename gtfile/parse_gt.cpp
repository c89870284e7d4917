// class_gt_parser: the state shared by the scanner and the grammar while one
// chart is read.
#include "gtfile/parse_gt.h"

#include "parse_gt.tab.hpp"

class_gt_parser* pgt_parser = nullptr;

class_gt_parser::class_gt_parser() { pgt_parser = this; }

class_gt_parser::~class_gt_parser() {
    if (pgt_parser == this) pgt_parser = nullptr;
}

int class_gt_parser::parse(std::ostream& trace_stream, int flag) {
    trace = &trace_stream;
    trace_flag = flag;
    class_gt_parser* const previous = pgt_parser;
    pgt_parser = this;
    const int status = gtparse();
    // Trace lines are buffered; the trace is complete whenever a read ends.
    trace_stream.flush();
    pgt_parser = previous;
    return status;
}
