// Chart texts written into XML documents (PLCopen files, SVG images).
//
// Chart texts are bytes. Valid UTF-8 goes through unchanged; any other byte
// is read as Latin-1, so every document is valid UTF-8. Control characters
// that XML 1.0 cannot carry become U+FFFD.
#ifndef KVQ_INTEROP_XML_TEXTE_H
#define KVQ_INTEROP_XML_TEXTE_H

#include <string>

// Element content: &, < and > escaped, carriage returns as references.
std::string xml_contenu(const std::string& texte);

// An attribute value between double quotes: also the quote, and tabs and
// line ends as references so that they survive attribute normalisation.
std::string xml_attribut(const std::string& texte);

#endif
