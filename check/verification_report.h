// The numbered report of a chart's verification, as the Check command shows it.
#ifndef KVQ_CHECK_VERIFICATION_REPORT_H
#define KVQ_CHECK_VERIFICATION_REPORT_H

#include <string>

class tpen_fichier;

// Runs the eleven checks in order and numbers one entry per failed check;
// "No error detected ..." when every check passes. The receptivity check
// writes the expression checker's token trace on stderr.
std::string verification_report(const tpen_fichier& chart);

#endif
