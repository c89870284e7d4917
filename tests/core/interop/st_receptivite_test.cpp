// Receptivities to and from Structured Text.
#include <gtest/gtest.h>

#include <string>

#include "interop/st_receptivite.h"

namespace {

struct vers_st {
    const char* kvq;
    const char* st;
    bool exacte;  // the ST reads back as the same text
    bool hors_st; // the ST only says the nearest thing
};

const vers_st cas_vers_st[] = {
    {"a", "a", true, false},
    {"start * low", "start AND low", true, false},
    {"a + b", "a OR b", true, false},
    {"a+b", "a OR b", false, false},
    {"a or b", "a OR b", false, false},
    {"a AND b", "a AND b", false, false},
    {"!high", "NOT high", true, false},
    {"not a", "NOT a", false, false},
    {"!(a * b)", "NOT (a AND b)", true, false},
    {"not (empty * high)", "NOT (empty AND high)", false, false},
    {"[a + b] * c", "(a OR b) AND c", false, false},
    {"!!a", "NOT (NOT a)", true, false},
    {"not not not a", "NOT (NOT (NOT a))", false, false},
    {"!!(a + b)", "NOT (NOT (a OR b))", true, false},
    {"1", "TRUE", true, false},
    {"0 + a", "FALSE OR a", true, false},
    {"X3 * a", "S3.X AND a", true, false},
    {"RE3", "S3.X", false, true},
    {"FE3 * a", "NOT S3.X AND a", false, true},
    {"!FE3", "NOT (NOT S3.X)", false, true},
    {"tick", "TRUE", false, true},
    {"go:a * b", "(go) AND (a AND b)", false, true},
    {"go:", "go", false, true},
    {"", "", true, false},
};

TEST(ReceptiviteVersSt, Table) {
    for (const vers_st& c : cas_vers_st) {
        SCOPED_TRACE(c.kvq);
        EXPECT_EQ(receptivite_vers_st(c.kvq), c.st);
        EXPECT_EQ(receptivite_exacte_en_st(c.kvq), c.exacte);
        EXPECT_EQ(receptivite_hors_st(c.kvq), c.hors_st);
    }
}

const numero_de_etape etapes = [](const std::string& nom) -> std::string {
    if (nom == "S3") return "3";
    if (nom == "Fill") return "12";
    return "";
};

struct depuis_st {
    const char* st;
    bool exprimable;
    const char* attendu;  // the receptivity, or a piece of the reason
};

const depuis_st cas_depuis_st[] = {
    {"a AND b OR c", true, "(a * b) + c"},
    {"a OR b AND c", true, "a + (b * c)"},
    {"(a OR b) AND NOT c", true, "(a + b) * !c"},
    {"NOT (a AND b)", true, "!(a * b)"},
    {"NOT NOT a", true, "!!a"},
    {"a & b", true, "a * b"},
    {"a and b or not c", true, "(a * b) + !c"},
    {"TRUE", true, "1"},
    {"FALSE OR BOOL#TRUE", true, "0 + 1"},
    {"Fill.X AND S3.x", true, "X12 * X3"},
    {"  a  (* the start button *)  ", true, "a"},
    {"((a))", true, "a"},
    {"", true, ""},
    {"level > 5", false, "comparison ('>')"},
    {"a = b", false, "comparison ('=')"},
    {"count + 1", false, "arithmetic ('+')"},
    {"a XOR b", false, "XOR"},
    {"R_TRIG(a)", false, "function call ('R_TRIG')"},
    {"S3.T", false, "member 'S3.T'"},
    {"Motor.Run", false, "member 'Motor.Run'"},
    {"T#5s", false, "literal 'T#5s'"},
    {"a := b;", false, "statement (':=')"},
    {"(a OR b", false, "ends too early"},
    {"a AND", false, "ends too early"},
};

TEST(StVersReceptivite, Table) {
    for (const depuis_st& c : cas_depuis_st) {
        SCOPED_TRACE(c.st);
        const traduction_st t = st_vers_receptivite(c.st, etapes);
        EXPECT_EQ(t.exprimable, c.exprimable);
        if (c.exprimable) EXPECT_EQ(t.texte, c.attendu);
        else EXPECT_NE(t.raison.find(c.attendu), std::string::npos) << t.raison;
    }
}

}  // namespace
