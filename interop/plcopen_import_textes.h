// Names and texts of an imported chart: numbers read from element names,
// and texts made fit for the chart file, so that the written chart always
// reads back.
#ifndef KVQ_INTEROP_PLCOPEN_IMPORT_TEXTES_H
#define KVQ_INTEROP_PLCOPEN_IMPORT_TEXTES_H

#include <set>
#include <string>
#include <vector>

#include "interop/plcopen_lecture.h"
#include "model/gt_norm.h"

namespace plcopen {

// The number in a name made of `prefixe` and digits (S12, T3; T-3 for
// transitions, whose numbers may be negative) when it fits the chart file's
// numbers; -1 otherwise for steps, and false for transitions.
long numero_de_nom(const std::string& nom, char prefixe);
bool numero_de_transition(const std::string& nom, long& numero);

// True when a text is a step number the chart file reads back.
bool numero_lisible(const std::string& numero);

// The number at the end of a name (Step12, S_12, 12), when it fits the
// chart file's numbers; -1 otherwise.
long numero_final(const std::string& nom);

// Numbers handed out after those already taken: after the highest while
// that fits the chart file's 32-bit numbers, then the lowest free ones, so
// that every number given can be read back and none is given twice.
class numeros_libres {
public:
    explicit numeros_libres(long premier_libre) : libre_(premier_libre) {}
    // Takes n; false when it was already taken.
    bool prend(long n);
    bool pris(long n) const { return pris_.count(n) != 0; }
    long suivant();

private:
    std::set<long> pris_;
    long plus_haut_ = 0;
    long libre_;
};

// A signal name kvq reads as one operand: characters other than letters,
// digits and '_' become '_', and a name that starts with a digit or that kvq
// reads otherwise (a step variable X3, RE3 or FE3, tick, an operator word)
// starts with "v_".
std::string nom_de_signal(const std::string& nom);

// A readable signal name for a piece of condition: its words joined by '_',
// operators said in words (`WDT > 5` gives WDT_gt_5), at most 40 characters.
std::string nom_parlant(const std::string& piece);

// The chart's module name: kvq's own when the file carries it, else the
// POU's name made a word the chart file reads back.
std::string nom_de_module(const pou_lu& pou, std::vector<std::string>& notes);

// Replaces in the chart every character the chart file cannot hold: in
// signal names by '_', in conditions, receptivities and assertions by '?'
// (tabs and line ends by spaces); a signal type other than bool and event
// becomes bool. One note per changed text.
void rend_lisible(tpen_fichier& f, std::vector<std::string>& notes);

}  // namespace plcopen

#endif
