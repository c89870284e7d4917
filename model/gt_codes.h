// The numeric codes the chart's records hold: step kinds, action qualifiers,
// the element a sub-link reaches, the side of a junction it lies on, and the
// kind of a graphic link. The records store plain ints, which chart files,
// traces and exports carry as they are; code builds and compares them by the
// names below, never as bare numbers.
#ifndef KVQ_MODEL_GT_CODES_H
#define KVQ_MODEL_GT_CODES_H

#include <string_view>

// tpen_etape::type_etape.
namespace code_etape {
enum : int {
    IS = 1,    // initial step
    NS = 2,    // step
    MS = 3,    // macro step
    BMS = 4,   // begin of a macro step's expansion
    EMS = 5,   // end of a macro step's expansion
    ES = 6,    // encapsulating step
    EIS = 7,   // encapsulating initial step
    SES = 8,   // start step of an encapsulation
    SEIS = 9,  // initial start step of an encapsulation
};
constexpr int premier = IS;
constexpr int dernier = SEIS;
// Whether the code names one of the nine kinds.
constexpr bool connu(int type) { return type >= premier && type <= dernier; }
// Whether a step of this kind is active at start-up: IS, EIS and SEIS.
constexpr bool initiale(int type) { return type == IS || type == EIS || type == SEIS; }
// The keyword of a known kind ("IS" ... "SEIS"), as chart files write it.
const char* mot(int type);
}  // namespace code_etape

// tpen_action::qualificatif.
namespace code_qualificatif {
enum : int {
    N = 1,   // non-stored
    R = 2,   // reset
    S = 3,   // set (stored)
    P = 4,   // pulse
    L = 5,   // time limited
    D = 6,   // time delayed
    SD = 7,  // stored and delayed
    DS = 8,  // delayed and stored
    SL = 9,  // stored and time limited
    VIDE = 10,  // no qualifier: what a default action holds
};
constexpr int premier = N;
constexpr int dernier = SL;
constexpr bool connu(int q) { return q >= premier && q <= dernier; }
// The text of a known qualifier ("N" ... "SL").
const char* texte(int q);
// The code whose text is `t`; VIDE for any other text.
int code_de(std::string_view t);
}  // namespace code_qualificatif

// lien_graphique_elem::type_lien: the element a sub-link reaches.
namespace code_element {
enum : int { etape = 0, transition = 1 };
}

// lien_graphique_elem::sens: where the element lies from the junction.
namespace code_sens {
enum : int {
    sous_jonction = 2,  // below it: the sub-link enters the element from above
    sur_jonction = 3,   // above it: the sub-link leaves the element downwards
};
}

// lien_graphique::convergence: the link's kind.
namespace code_jonction {
enum : int {
    divergence = 0,   // below its transition, to the steps it leads to
    convergence = 1,  // above its transition, from the steps leading into it
};
}

#endif
