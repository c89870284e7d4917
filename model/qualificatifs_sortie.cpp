/*
 * Lists and picks qualifier codes for an action on an output: convient holds the codes that fit
 * each output kind, and both functions start from that set.
 */
#include "model/qualificatifs_sortie.h"

#include <algorithm>

#include "model/gt_codes.h"

namespace {

bool convient(int code, bool sortie_evenement) {
    if (sortie_evenement) return code == code_qualificatif::P;
    return code == code_qualificatif::N || code == code_qualificatif::S ||
           code == code_qualificatif::R;
}

}  // namespace

std::vector<int> qualificatifs_offerts(bool sortie_evenement, int montre) {
    std::vector<int> codes =
        sortie_evenement
            ? std::vector<int>{code_qualificatif::P}
            : std::vector<int>{code_qualificatif::N, code_qualificatif::S, code_qualificatif::R};
    // A shown code outside the set is appended once: an event output showing S offers {P, S},
    // while one showing P stays {P}.
    if (montre != 0 && std::find(codes.begin(), codes.end(), montre) == codes.end())
        codes.push_back(montre);
    return codes;
}

int qualificatif_retenu(int montre, bool sortie_evenement, int avant) {
    if (montre != 0 && (convient(montre, sortie_evenement) || montre == avant)) return montre;
    return sortie_evenement ? code_qualificatif::P : code_qualificatif::N;
}
