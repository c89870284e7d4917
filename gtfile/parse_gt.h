// The front of the chart reader: the state that the scanner and the grammar
// share while one chart file is read.
#ifndef KVQ_GTFILE_PARSE_GT_H
#define KVQ_GTFILE_PARSE_GT_H

#include <ostream>

#include "model/gt_norm.h"

class gtFlexLexer;
class background_crlf_file;

class class_gt_parser {
public:
    int trace_flag = 0;              // non-zero: one trace line per reduction
    std::ostream* trace = nullptr;   // where trace lines go
    // The trace's file when it is written on a second thread: trace lines
    // go straight into its blocks.
    background_crlf_file* trace_file = nullptr;
    gtFlexLexer* scanner = nullptr;  // set by the caller before parse()
    tpen_fichier* result = nullptr;  // the chart, once its header was read
    // The NUMBER the scanner read last: where its text lies, its length and
    // its value, so that the grammar takes the value without reading the
    // digits a second time.
    const char* nombre_texte = nullptr;
    int nombre_longueur = 0;
    int nombre_valeur = 0;

    // Becomes the current parser (pgt_parser).
    class_gt_parser();
    // Stops being the current parser; releases nothing.
    ~class_gt_parser();
    class_gt_parser(const class_gt_parser&) = delete;
    class_gt_parser& operator=(const class_gt_parser&) = delete;

    // Reads the scanner's whole input. 0: a complete chart (result holds it
    // and the caller takes it over); 1: syntax or read error; 2: parser stack
    // exhausted. After 1 or 2, result may hold a partial chart.
    int parse(std::ostream& trace_stream, int flag);
};

// The parser that the grammar's actions work for.
extern class_gt_parser* pgt_parser;

#endif
