// Reading a chart file: the front of the scanner and the parser.
#ifndef KVQ_GTFILE_GT_READER_H
#define KVQ_GTFILE_GT_READER_H

#include <iosfwd>
#include <memory>
#include <string>

#include "model/gt_norm.h"

// Reads a chart from `in`. Trace lines (when trace_flag is non-zero) and every
// character the scanner skips go to `trace`. Syntax errors and warnings go to
// stderr. Returns the chart, or nullptr when the text is not a valid chart.
std::unique_ptr<tpen_fichier> read_gt_stream(std::istream& in, std::ostream& trace,
                                             int trace_flag);

// Opens `path` as a text file (CR LF read as LF) and reads it. `opened` tells
// whether the file could be opened at all.
std::unique_ptr<tpen_fichier> read_gt_file(const std::string& path, std::ostream& trace,
                                           int trace_flag, bool& opened);

// Reads the chart file `path` with its trace in path + ".log" beside it. The
// trace file is created (or replaced) even when the chart cannot be opened,
// and is written with CR LF line ends; a trace file that cannot be written
// does not stop the read, keeps the previous trace file as it was, and is
// reported on stderr, with the reason, when the chart could be opened; the
// reason is also left in `trace_failure` when given (empty when the trace
// was written).
std::unique_ptr<tpen_fichier> read_gt_file_traced(const std::string& path, bool& opened,
                                                  std::string* trace_failure = nullptr);

#endif
