// Chart records: defaults, queries, their error lines, deep copies, the list
// helpers and the link constructor's sens rule.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "model/gt_norm.h"

namespace {

// Checks the chart records: the file record tpen_fichier with its step, transition and link
// tables, and the step, action, declaration and sub-link records it holds. The tests read its
// maxima and index sets, call its transition queries with good and bad idents, and capture the
// stderr lines the bad idents produce. They check that the named codes match the ints and texts
// they stand for, and that a copied tpen_fichier shares nothing with the original. The list
// helpers read_number, replace_number and array_convert are checked on std::list values, counting
// from 1.
TEST(ChartModelTest, EmptyChart) {
    tpen_fichier f;
    EXPECT_EQ(f.identification_numero_etape_max(), 0);
    EXPECT_EQ(f.identification_numero_transition_max(), 0);
    // With no elements, the width floor of 10 and a height of 0 remain.
    EXPECT_EQ(f.largueur_max(), 10);
    EXPECT_EQ(f.hauteur_max(), 0);
    EXPECT_TRUE(f.ens_ident_etapes().empty());
    EXPECT_TRUE(f.ens_ident_transitions().empty());
    EXPECT_EQ(f.mon_nom_module(), "");
}

TEST(ChartModelTest, MaximaAndIndexSets) {
    tpen_fichier f;
    // The maximum step number is read from these names, here 12; the coordinates matter only for
    // the maxima.
    for (const char* name : {"3", "12", "", "7"}) {
        tpen_etape e;
        e.nom_etape = name;
        e.x = 4;
        e.y = 9;
        f.add_fin_etape(e);
    }
    // Arguments are x, y and grafcet number: the second transition's y of 11 sets the height, and
    // the first's x of 15 sets the width.
    f.add_fin_transition(tpen_transition(15, 2, 4));
    f.add_fin_transition(tpen_transition(1, 11, 2));
    EXPECT_EQ(f.identification_numero_etape_max(), 12);
    EXPECT_EQ(f.identification_numero_transition_max(), 4);
    // The largest x among steps (4) and transitions (15), plus 10, gives 25; the height is the
    // largest y, 11.
    EXPECT_EQ(f.largueur_max(), 25);
    EXPECT_EQ(f.hauteur_max(), 11);
    // The index sets hold table positions 0 to n-1, not the step names or grafcet numbers.
    EXPECT_EQ(f.ens_ident_etapes(), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.ens_ident_transitions(), (std::set<int>{0, 1}));

    tpen_fichier neg;
    neg.add_fin_etape(tpen_etape(2, 0, -5, -3));
    neg.add_fin_transition(tpen_transition(-1, -8, -4));
    // Negative coordinates fall to the floors 10 and 0, and step number 0 and grafcet number -4
    // leave both maxima at 0.
    EXPECT_EQ(neg.largueur_max(), 10);
    EXPECT_EQ(neg.hauteur_max(), 0);
    EXPECT_EQ(neg.identification_numero_etape_max(), 0);
    EXPECT_EQ(neg.identification_numero_transition_max(), 0);
}

TEST(ChartModelTest, TransitionQueriesAndTheirErrorLines) {
    tpen_fichier f;
    tpen_transition t(1, 2, 42);
    t.receptivite = "a.b";
    f.add_fin_transition(t);
    EXPECT_EQ(f.num_grafcet_transition(0), 42);
    EXPECT_EQ(f.receptivite_transition(0), "a.b");
    // 1 is past the single transition and -1 is before it. Each query writes its own two-line
    // message naming the ident and returns -1 or an empty string.
    for (int bad : {1, -1}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(f.num_grafcet_transition(bad), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "PROBLEME DANS L'UTILISATION DE 'num_grafcet_transition()':\nIDENT " +
                      std::to_string(bad) + " DEMANDE\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(f.receptivite_transition(bad), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "PROBLEME DANS L'UTILISATION DE 'receptivite_transition()':\nIDENT " +
                      std::to_string(bad) + " DEMANDE\n");
    }
}

TEST(ChartModelTest, RecordDefaults) {
    const tpen_action a;
    EXPECT_EQ(a.qualificatif, code_qualificatif::VIDE);
    EXPECT_EQ(a.convert_qualificatif(), "VIDE");
    EXPECT_EQ(a.ident_output, -1);
    EXPECT_EQ(a.condition, "1");
    // The arguments read as output ident, qualifier code and condition; code 7 prints as SD.
    const tpen_action b(3, 7, "x");
    EXPECT_EQ(b.ident_output, 3);
    EXPECT_EQ(b.convert_qualificatif(), "SD");

    const tpen_etape e;
    EXPECT_EQ(e.type_etape, code_etape::NS);
    EXPECT_EQ(e.convert_type(), "NS");
    EXPECT_EQ(e.nom_etape, "");
    // tpen_etape(type, number, x, y): number 0 becomes the name "0", and type 9 prints as SEIS.
    const tpen_etape e0(9, 0, 1, 2);
    EXPECT_EQ(e0.nom_etape, "0");
    EXPECT_EQ(e0.convert_type(), "SEIS");
    EXPECT_EQ(tpen_etape(2, 120, 0, 0).nom_etape, "120");

    const gt_declaration_variables d;
    EXPECT_EQ(d.typev(), "?");
    EXPECT_EQ(d.nom(), "?");
    EXPECT_TRUE(gt_declaration_variables("bool", "a") == gt_declaration_variables("bool", "a"));
    EXPECT_FALSE(gt_declaration_variables("event", "a") == gt_declaration_variables("bool", "a"));

    const lien_graphique_elem l;
    EXPECT_EQ(l.type_of_link(), 0);
    EXPECT_EQ(l.sens_of_link(), code_sens::sur_jonction);
    EXPECT_EQ(l.ident, -1);
    EXPECT_TRUE(l.my_line().my_coords().empty());
    // A new link starts as a convergence with no sub-links.
    const lien_graphique g;
    EXPECT_EQ(g.convergence, code_jonction::convergence);
    EXPECT_EQ(g.nombre_sousliens(), 0);
}

// The named codes stand for the ints that chart files, traces and exports
// carry; the texts are the ones written for them.
TEST(ChartModelTest, CodesKeepTheirStoredValuesAndTexts) {
    struct code { int nom, valeur; const char* texte; };
    const code types[] = {{code_etape::IS, 1, "IS"},   {code_etape::NS, 2, "NS"},
                          {code_etape::MS, 3, "MS"},   {code_etape::BMS, 4, "BMS"},
                          {code_etape::EMS, 5, "EMS"}, {code_etape::ES, 6, "ES"},
                          {code_etape::EIS, 7, "EIS"}, {code_etape::SES, 8, "SES"},
                          {code_etape::SEIS, 9, "SEIS"}};
    for (const code& c : types) {
        EXPECT_EQ(c.nom, c.valeur) << c.texte;
        tpen_etape e;
        e.type_etape = c.valeur;
        EXPECT_EQ(e.convert_type(), c.texte);
        // initiale is true only for IS, EIS and SEIS, the values 1, 7 and 9.
        EXPECT_EQ(code_etape::initiale(c.valeur), c.valeur == 1 || c.valeur == 7 || c.valeur == 9)
            << c.texte;
    }
    const code qualificatifs[] = {{code_qualificatif::N, 1, "N"},   {code_qualificatif::R, 2, "R"},
                                  {code_qualificatif::S, 3, "S"},   {code_qualificatif::P, 4, "P"},
                                  {code_qualificatif::L, 5, "L"},   {code_qualificatif::D, 6, "D"},
                                  {code_qualificatif::SD, 7, "SD"}, {code_qualificatif::DS, 8, "DS"},
                                  {code_qualificatif::SL, 9, "SL"}, {code_qualificatif::VIDE, 10, "VIDE"}};
    for (const code& c : qualificatifs) {
        EXPECT_EQ(c.nom, c.valeur) << c.texte;
        EXPECT_EQ(tpen_action(0, c.valeur, "1").convert_qualificatif(), c.texte);
    }
    // Outside the tables: NS and VIDE, as the writer puts them.
    for (int hors : {0, 10, -1}) {
        tpen_etape e;
        e.type_etape = hors;
        EXPECT_EQ(e.convert_type(), "NS");
        EXPECT_FALSE(code_etape::initiale(hors));
    }
    EXPECT_EQ(tpen_action(0, 0, "1").convert_qualificatif(), "VIDE");
    EXPECT_EQ(code_element::etape, 0);
    EXPECT_EQ(code_element::transition, 1);
    EXPECT_EQ(code_sens::sous_jonction, 2);
    EXPECT_EQ(code_sens::sur_jonction, 3);
    EXPECT_EQ(code_jonction::divergence, 0);
    EXPECT_EQ(code_jonction::convergence, 1);
}

TEST(ChartModelTest, LinkConstructorSetsSensFromKind) {
    const std::vector<lien_graphique_elem> subs = {
        lien_graphique_elem(1, 7, 0, tpe_graphique()), lien_graphique_elem(0, 3, 1, tpe_graphique()),
        lien_graphique_elem(0, 0, 2, tpe_graphique())};
    // Whatever sens is passed (7, 3 or 0), a divergence puts transitions above the junction and
    // steps below it. A convergence does the reverse, and idents are kept.
    const lien_graphique div(0, subs);
    EXPECT_EQ(div.liste_liens[0].sens, code_sens::sur_jonction);
    EXPECT_EQ(div.liste_liens[1].sens, code_sens::sous_jonction);
    EXPECT_EQ(div.liste_liens[2].sens, code_sens::sous_jonction);
    const lien_graphique conv(1, subs);
    EXPECT_EQ(conv.liste_liens[0].sens, code_sens::sous_jonction);
    EXPECT_EQ(conv.liste_liens[1].sens, code_sens::sur_jonction);
    EXPECT_EQ(conv.liste_liens[2].sens, code_sens::sur_jonction);
    EXPECT_EQ(conv.liste_liens[2].ident, 2);
}

TEST(ChartModelTest, CopyIsDeep) {
    tpen_fichier f;
    f.nom_module = "m";
    f.add_fin_etape(tpen_etape(1, 1, 3, 2, {tpen_action(0, 1, "1")}));
    f.add_fin_etape(tpen_etape(2, 2, 3, 8));
    f.add_fin_transition(tpen_transition(3, 5, 1));
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    tpen_fichier copy = f;
    // Removing step 0 from the copy also drops its link, leaving 1 of 2. The copy's step 0 is then
    // the former step 1, so the pushed action would show in f.table_etapes[1] if the tables were
    // shared.
    copy.sup_etape(0);
    copy.table_etapes[0].actions.push_back(tpen_action());
    copy.nom_module = "n";
    EXPECT_EQ(f.nom_module, "m");
    ASSERT_EQ(f.nb_etapes, 2);
    EXPECT_EQ(f.table_etapes[0].nom_etape, "1");
    EXPECT_TRUE(f.table_etapes[1].actions.empty());
    EXPECT_EQ(f.nb_liens, 2);
    // The original's links still name their steps, and its transition still lists step 0 upstream.
    EXPECT_EQ(f.table_liens[0].etapes_amont(), std::set<int>{0});
    EXPECT_EQ(f.table_liens[1].etapes_aval(), std::set<int>{1});
    EXPECT_EQ(f.table_transitions[0].etapes_amont, std::set<int>{0});
    EXPECT_EQ(copy.nb_liens, 1);
}

TEST(ChartModelTest, ListHelpers) {
    const std::list<int> li = {4, 5, 6};
    struct Case {
        int n;
        int value;
    };
    // read_number counts from 1; positions outside 1 to size give a value-initialised result, 0
    // for int and an empty string for std::string.
    for (const Case c : {Case{1, 4}, Case{3, 6}, Case{0, 0}, Case{4, 0}, Case{-2, 0}})
        EXPECT_EQ(read_number(li, c.n), c.value) << c.n;
    EXPECT_EQ(read_number(std::list<std::string>{"a"}, 2), "");

    std::list<int> r = {1, 2, 3};
    // replace_number also counts from 1: position 2 becomes 9, while 0 and 4 lie outside and are
    // ignored.
    replace_number(r, 2, 9);
    replace_number(r, 0, 9);
    replace_number(r, 4, 9);
    EXPECT_EQ(r, (std::list<int>{1, 9, 3}));

    EXPECT_EQ(array_convert(li), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(array_convert(std::list<int>{}).empty());
}

}  // namespace
