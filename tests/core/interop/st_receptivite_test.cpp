// Receptivities to and from Structured Text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "interop/st_receptivite.h"

namespace {

// One row of the table from kvq text to ST. The two flags are independent: "a+b" has both false,
// because its ST means the same but reads back as "a + b", not as the text given.
struct vers_st {
    const char* kvq;
    const char* st;
    bool exacte;  // the ST reads back as the same text
    bool hors_st; // the ST only says the nearest thing
};

// Step activity Xn becomes Sn.X, and a temporisation on a step becomes that step's time compared
// with a duration, as "3s/X2" gives "(S2.X AND S2.T >= T#3s)". Edges, tick, a receptivity with an
// event, and temporisations not of that form only get their nearest ST, so hors_st is set. The
// empty text maps to the empty ST and counts as exact.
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
    {"3s/X2", "(S2.X AND S2.T >= T#3s)", true, false},
    {"a * 500ms/X4", "a AND (S4.X AND S4.T >= T#500ms)", true, false},
    {"!2min/X1", "NOT (S1.X AND S1.T >= T#2m)", true, false},
    {"X3 * 3s/X3", "S3.X AND (S3.X AND S3.T >= T#3s)", false, false},
    {"X2/5s", "S2.X", false, true},
    {"3s/a + b", "a OR b", false, true},
    {"1s/X2/2s", "S2.X", false, true},
    {"", "", true, false},
};

// All three functions are checked on each row; the trace names the row that fails.
TEST(ReceptiviteVersSt, Table) {
    for (const vers_st& c : cas_vers_st) {
        SCOPED_TRACE(c.kvq);
        EXPECT_EQ(receptivite_vers_st(c.kvq), c.st);
        EXPECT_EQ(receptivite_exacte_en_st(c.kvq), c.exacte);
        EXPECT_EQ(receptivite_hors_st(c.kvq), c.hors_st);
    }
}

// Step names known to the ST side and their kvq numbers. Any other name gives the empty string,
// which the translations below treat as an unknown step.
const numero_de_etape etapes = [](const std::string& nom) -> std::string {
    if (nom == "S3") return "3";
    if (nom == "Fill") return "12";
    return "";
};

// attendu is the whole expected text when exprimable is set; otherwise only a substring that the
// reason must contain.
struct depuis_st {
    const char* st;
    bool exprimable;
    const char* attendu;  // the receptivity, or a piece of the reason
};

// AND binds tighter than OR, and the result brackets every sub-expression, so "a AND b OR c" gives
// "(a * b) + c". ST comments and extra spaces vanish. A whole-condition XOR is expanded into sums
// and products, but one nested inside another operator is refused with a reason naming XOR.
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
    {"a XOR b", true, "(a * !b) + (!a * b)"},
    {"c AND (a XOR NOT b)", false, "XOR"},
    {"NOT a = b", false, "comparison ('=')"},
    {"R_TRIG(a)", false, "function call ('R_TRIG')"},
    {"S3.T", false, "member 'S3.T'"},
    {"Motor.Run", false, "member 'Motor.Run'"},
    {"T#5s", false, "literal 'T#5s'"},
    {"a := b;", false, "statement (':=')"},
    {"(a OR b", false, "ends too early"},
    {"a AND", false, "ends too early"},
};

// texte is compared only for expressible rows, raison only for the others.
TEST(StVersReceptivite, Table) {
    for (const depuis_st& c : cas_depuis_st) {
        SCOPED_TRACE(c.st);
        const traduction_st t = st_vers_receptivite(c.st, etapes);
        EXPECT_EQ(t.exprimable, c.exprimable);
        if (c.exprimable) EXPECT_EQ(t.texte, c.attendu);
        else EXPECT_NE(t.raison.find(c.attendu), std::string::npos) << t.raison;
    }
}

// Pieces kvq cannot say are replaced by inputs that stand for them, each
// given in one spacing; the rest of the condition is translated around them.
TEST(StVersReceptivite, PiecesKvqCannotSayGetStandIns) {
    struct cas {
        const char* st;
        const char* kvq;
        std::vector<std::string> pieces;
    };
    const cas table[] = {
        {"start AND level > 80", "start * in1", {"level > 80"}},
        {"(WDT>5) OR NOT (a = 1)", "in1 + !in2", {"WDT > 5", "a = 1"}},
        {"R_TRIG(CLK:=go) AND Fill.X", "in1 * X12", {"R_TRIG(CLK := go)"}},
        {"Motor.Run AND NOT (x XOR (y OR z))", "in1 * !in2", {"Motor.Run", "x XOR (y OR z)"}},
        {"a :=", "in1", {"a :="}},
        {"S3.T >= T#6s", "in1", {"S3.T >= T#6s"}},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.st);
        std::vector<std::string> pieces;
        vocabulaire_st v;
        v.etape = etapes;
        v.remplacant = [&pieces](const std::string& p, const std::string&) {
            pieces.push_back(p);
            return "in" + std::to_string(pieces.size());
        };
        const traduction_st t = st_vers_receptivite(c.st, v);
        EXPECT_FALSE(t.exprimable);
        EXPECT_EQ(t.texte, c.kvq);
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST(StVersReceptivite, StepTimesBecomeTemporisations) {
    vocabulaire_st v;
    v.etape = etapes;
    // Only with this flag set are step-time comparisons read as temporisations.
    v.temporisations = true;
    // Both > and >= are accepted, as is the duration written first with <. Durations come out in
    // kvq's units: "t#1.5s" gives 1500ms, and "T#1h1ms" gives 3600001ms.
    const std::pair<const char*, const char*> table[] = {
        {"Fill.T >= T#6s", "6s/X12"},
        {"S3.T > TIME#2m AND go", "2min/X3 * go"},
        {"T#500ms < S3.T", "500ms/X3"},
        {"S3.T >= t#1.5s", "1500ms/X3"},
        {"S3.T >= T#1h1ms", "3600001ms/X3"},
        // The step's activity beside its time says nothing more.
        {"Fill.X AND Fill.T >= T#6s", "6s/X12"},
        {"a AND S3.X AND S3.T > T#1s", "a * 1s/X3"},
        {"NOT (S3.X AND S3.T >= T#2m)", "!2min/X3"},
    };
    // The reason is printed when a row is not expressible.
    for (const auto& c : table) {
        const traduction_st t = st_vers_receptivite(c.first, v);
        EXPECT_TRUE(t.exprimable) << c.first << ": " << t.raison;
        EXPECT_EQ(t.texte, c.second) << c.first;
    }
    // A step kvq does not know, a comparison the other way, a duration below
    // a millisecond or above kvq's limit stay pieces kvq cannot say.
    for (const char* st : {"Other.T >= T#6s", "S3.T <= T#6s", "S3.T >= T#1us", "S3.T >= T#20000d", "S3.T >= 5"})
        EXPECT_FALSE(st_vers_receptivite(st, v).exprimable) << st;
}

// Nesting of any depth is read and written without recursion.
TEST(StVersReceptivite, DeepNesting) {
    // 20000 nested parentheses reduce to "a"; a recursive reader this deep could overflow the
    // stack.
    const std::string crochets = std::string(20000, '(') + "a" + std::string(20000, ')');
    EXPECT_EQ(st_vers_receptivite(crochets, etapes).texte, "a");
    std::string non;
    // Each of the 100000 NOTs becomes one '!'.
    for (int i = 0; i < 100000; ++i) non += "NOT ";
    EXPECT_EQ(st_vers_receptivite(non + "a", etapes).texte, std::string(100000, '!') + "a");
    EXPECT_TRUE(receptivite_exacte_en_st(std::string(10000, '!') + "a"));
    // Parentheses left open give the same reason as a condition cut short.
    const std::string ouvert = std::string(20000, '(') + "a";
    EXPECT_EQ(st_vers_receptivite(ouvert, etapes).raison, "the condition ends too early");
}

}  // namespace
