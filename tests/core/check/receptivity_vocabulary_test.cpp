// The words of receptivities: step variables, step names in other tools,
// durations, temporisations and the tokens that hold them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "check/receptivity_vocabulary.h"

// operateur_de maps each spelling to ou, et or non; spellings must match exactly, so "Or", any
// other symbol and the empty token give aucun.
TEST(ReceptivityVocabulary, OperatorsAndBrackets) {
    const struct {
        const char* tok;
        operateur_receptivite op;
    } cases[] = {{"+", operateur_receptivite::ou},   {"or", operateur_receptivite::ou},
                 {"OR", operateur_receptivite::ou},  {"*", operateur_receptivite::et},
                 {"and", operateur_receptivite::et}, {"AND", operateur_receptivite::et},
                 {"!", operateur_receptivite::non},  {"not", operateur_receptivite::non},
                 {"NOT", operateur_receptivite::non}, {"Or", operateur_receptivite::aucun},
                 {"&", operateur_receptivite::aucun}, {"", operateur_receptivite::aucun}};
    for (const auto& c : cases) EXPECT_EQ(operateur_de(c.tok), c.op) << c.tok;
    // ( and [ open, ) and ] close, and { is neither.
    EXPECT_TRUE(est_crochet_ouvrant("(") && est_crochet_ouvrant("["));
    EXPECT_TRUE(est_crochet_fermant(")") && est_crochet_fermant("]"));
    EXPECT_FALSE(est_crochet_ouvrant(")") || est_crochet_fermant("{"));
}

TEST(ReceptivityVocabulary, StepVariablesAndStepNames) {
    const struct {
        const char* tok;
        bool step_variable;
        variable_etape kind;
        const char* number;
    } cases[] = {{"X12", true, variable_etape::activite, "12"},
                 {"RE3", true, variable_etape::front_montant, "3"},
                 {"FE007", true, variable_etape::front_descendant, "007"},
                 {"Xa", true, variable_etape::activite, "a"},
                 {"x12", false, variable_etape::activite, ""},
                 {"R3", false, variable_etape::activite, ""},
                 {"tick", false, variable_etape::activite, ""}};
    // decoupe_variable_etape accepts X, RE or FE followed by any text, keeping the number text as
    // written ("007", "a"); a lowercase prefix or a lone R is refused, and r is read only when the
    // split succeeds.
    for (const auto& c : cases) {
        reference_etape r;
        ASSERT_EQ(decoupe_variable_etape(c.tok, r), c.step_variable) << c.tok;
        if (!c.step_variable) continue;
        EXPECT_EQ(r.genre, c.kind) << c.tok;
        EXPECT_EQ(r.numero, c.number) << c.tok;
        // Prefix plus number text rebuilds the token exactly, so the split loses nothing.
        EXPECT_EQ(prefixe_variable(r.genre) + std::string(r.numero), c.tok);
    }

    // Where no chart is at hand a step number is digits, and S + digits
    // names that step.
    EXPECT_TRUE(numero_etape_en_chiffres("0") && numero_etape_en_chiffres("0012"));
    // A number in digits must be non-empty and contain only digits; a sign or a letter is refused.
    EXPECT_FALSE(numero_etape_en_chiffres("") || numero_etape_en_chiffres("1a") ||
                 numero_etape_en_chiffres("-1"));
    // Only a capital S followed by digits yields a number, and anything else yields an empty
    // string; nom_d_etape goes the other way, from "12" to "S12".
    EXPECT_EQ(numero_du_nom_d_etape("S12"), "12");
    EXPECT_EQ(numero_du_nom_d_etape("S"), "");
    EXPECT_EQ(numero_du_nom_d_etape("s12"), "");
    EXPECT_EQ(numero_du_nom_d_etape("S1x"), "");
    EXPECT_EQ(nom_d_etape("12"), "S12");
}

TEST(ReceptivityVocabulary, Durations) {
    const struct {
        const char* text;
        duree_ms ms;  // -1: refused
    } cases[] = {{"500ms", 500},        {"3s", 3000},
                 {"2min", 120000},      {"1ms", 1},
                 {"1000000000ms", 1000000000}, {"1000000000min", 60000000000000},
                 {"007s", 7000},        {"0s", -1},
                 {"0ms", -1},           {"1000000001ms", -1},
                 {"99999999999999999999s", -1}, {"3", -1},
                 {"3 s", -1},           {"s", -1},
                 {"3h", -1},            {"3S", -1},
                 {"3sec", -1},          {"-3s", -1},
                 {"", -1}};
    // Units are ms, s and min, lowercase, with no blank before them. The count must lie between 1
    // and 1000000000 whatever the unit, so 1000000000min reads as 60000000000000 ms, beyond 32
    // bits, while 1000000001ms is refused.
    for (const auto& c : cases) {
        duree_ms d = -1;
        const bool read = lire_duree(c.text, d);
        EXPECT_EQ(read, c.ms >= 0) << c.text;
        if (read) {
            EXPECT_EQ(d, c.ms) << c.text;
        }
    }
}

TEST(ReceptivityVocabulary, Temporisations) {
    // est_variable decides which names may stand as the variable; here only X2 and a.
    const auto est_variable = [](std::string_view v) { return v == "X2" || v == "a"; };
    const struct {
        const char* text;
        bool read;
        duree_ms t1;
        const char* variable;
        duree_ms t2;
    } cases[] = {{"3s/X2", true, 3000, "X2", 0},
                 {"X2/5s", true, 0, "X2", 5000},
                 {"500ms/a/2min", true, 500, "a", 120000},
                 {"3s/b", false, 0, "", 0},      // unknown V
                 {"0s/X2", false, 0, "", 0},     // a duration of 0
                 {"3/X2", false, 0, "", 0},      // no unit
                 {"3s/X2/", false, 0, "", 0},
                 {"/X2", false, 0, "", 0},
                 {"3s/X2/5s/1s", false, 0, "", 0},
                 {"3s/5s", false, 0, "", 0},
                 {"X2", false, 0, "", 0}};
    // Forms are t1/V, V/t2 and t1/V/t2, and a missing duration reads as 0. A malformed duration,
    // an unknown variable or an extra slash fails the whole read, and the fields are compared only
    // on success.
    for (const auto& c : cases) {
        temporisation_lue t;
        ASSERT_EQ(lire_temporisation(c.text, est_variable, t), c.read) << c.text;
        if (!c.read) continue;
        EXPECT_EQ(t.t1, c.t1) << c.text;
        EXPECT_EQ(t.variable, c.variable) << c.text;
        EXPECT_EQ(t.t2, c.t2) << c.text;
    }
}

TEST(ReceptivityVocabulary, ATemporisationIsOneToken) {
    // The do-while reads at least one token, so even an empty text yields one empty token;
    // jeton_receptivite moves pos past what it read.
    const auto tokens = [](const std::string& text, bool temporisations) {
        std::vector<std::string> v;
        std::size_t pos = 0;
        do v.push_back(jeton_receptivite(text, pos, temporisations));
        while (pos < text.size());
        return v;
    };
    using list = std::vector<std::string>;
    // With temporisations on, a slashed group is one token when it is written without blanks.
    EXPECT_EQ(tokens("!3s/X2*(a+X2/5s)", true),
              (list{"!", "3s/X2", "*", "(", "a", "+", "X2/5s", ")"}));
    EXPECT_EQ(tokens("3s / X2", true), (list{"3s", "/", "X2"}));  // blanks cut it
    // With temporisations off, / is a token of its own, and a text with no / tokenizes the same
    // either way.
    EXPECT_EQ(tokens("3s/X2", false), (list{"3s", "/", "X2"}));
    EXPECT_EQ(tokens("a+b", true), tokens("a+b", false));
}
