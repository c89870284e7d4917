// The notes of the exchange with other tools are one line per element:
// line breaks in the texts they quote are shown as \n (and carriage returns
// as \r), so that a list of notes has one line per note.
#ifndef KVQ_INTEROP_NOTES_ECHANGE_H
#define KVQ_INTEROP_NOTES_ECHANGE_H

#include <cstddef>
#include <string>
#include <vector>

void notes_sur_une_ligne(std::vector<std::string>& notes, std::size_t depuis = 0);

#endif
