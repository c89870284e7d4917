// Chart records: defaults, queries, their error lines, deep copies, the list
// helpers and the link constructor's sens rule.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "model/gt_norm.h"

namespace {

TEST(ChartModelTest, EmptyChart) {
    tpen_fichier f;
    EXPECT_EQ(f.identification_numero_etape_max(), 0);
    EXPECT_EQ(f.identification_numero_transition_max(), 0);
    EXPECT_EQ(f.largueur_max(), 10);
    EXPECT_EQ(f.hauteur_max(), 0);
    EXPECT_TRUE(f.ens_ident_etapes().empty());
    EXPECT_TRUE(f.ens_ident_transitions().empty());
    EXPECT_EQ(f.mon_nom_module(), "");
}

TEST(ChartModelTest, MaximaAndIndexSets) {
    tpen_fichier f;
    for (const char* name : {"3", "12", "", "7"}) {
        tpen_etape e;
        e.nom_etape = name;
        e.x = 4;
        e.y = 9;
        f.add_fin_etape(e);
    }
    f.add_fin_transition(tpen_transition(15, 2, 4));
    f.add_fin_transition(tpen_transition(1, 11, 2));
    EXPECT_EQ(f.identification_numero_etape_max(), 12);
    EXPECT_EQ(f.identification_numero_transition_max(), 4);
    EXPECT_EQ(f.largueur_max(), 25);
    EXPECT_EQ(f.hauteur_max(), 11);
    EXPECT_EQ(f.ens_ident_etapes(), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.ens_ident_transitions(), (std::set<int>{0, 1}));

    tpen_fichier neg;
    neg.add_fin_etape(tpen_etape(2, 0, -5, -3));
    neg.add_fin_transition(tpen_transition(-1, -8, -4));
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
    EXPECT_EQ(a.qualificatif, 10);
    EXPECT_EQ(a.convert_qualificatif(), "VIDE");
    EXPECT_EQ(a.ident_output, -1);
    EXPECT_EQ(a.condition, "1");
    const tpen_action b(3, 7, "x");
    EXPECT_EQ(b.ident_output, 3);
    EXPECT_EQ(b.convert_qualificatif(), "SD");

    const tpen_etape e;
    EXPECT_EQ(e.type_etape, 2);
    EXPECT_EQ(e.convert_type(), "NS");
    EXPECT_EQ(e.nom_etape, "");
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
    EXPECT_EQ(l.sens_of_link(), 3);
    EXPECT_EQ(l.ident, -1);
    EXPECT_TRUE(l.my_line().my_coords().empty());
    const lien_graphique g;
    EXPECT_EQ(g.convergence, 1);
    EXPECT_EQ(g.nombre_sousliens(), 0);
}

TEST(ChartModelTest, LinkConstructorSetsSensFromKind) {
    const std::vector<lien_graphique_elem> subs = {
        lien_graphique_elem(1, 7, 0, tpe_graphique()), lien_graphique_elem(0, 3, 1, tpe_graphique()),
        lien_graphique_elem(0, 0, 2, tpe_graphique())};
    const lien_graphique div(0, subs);
    EXPECT_EQ(div.liste_liens[0].sens, 3);
    EXPECT_EQ(div.liste_liens[1].sens, 2);
    EXPECT_EQ(div.liste_liens[2].sens, 2);
    const lien_graphique conv(1, subs);
    EXPECT_EQ(conv.liste_liens[0].sens, 2);
    EXPECT_EQ(conv.liste_liens[1].sens, 3);
    EXPECT_EQ(conv.liste_liens[2].sens, 3);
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
    copy.sup_etape(0);
    copy.table_etapes[0].actions.push_back(tpen_action());
    copy.nom_module = "n";
    EXPECT_EQ(f.nom_module, "m");
    ASSERT_EQ(f.nb_etapes, 2);
    EXPECT_EQ(f.table_etapes[0].nom_etape, "1");
    EXPECT_TRUE(f.table_etapes[1].actions.empty());
    EXPECT_EQ(f.nb_liens, 2);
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
    for (const Case c : {Case{1, 4}, Case{3, 6}, Case{0, 0}, Case{4, 0}, Case{-2, 0}})
        EXPECT_EQ(read_number(li, c.n), c.value) << c.n;
    EXPECT_EQ(read_number(std::list<std::string>{"a"}, 2), "");

    std::list<int> r = {1, 2, 3};
    replace_number(r, 2, 9);
    replace_number(r, 0, 9);
    replace_number(r, 4, 9);
    EXPECT_EQ(r, (std::list<int>{1, 9, 3}));

    EXPECT_EQ(array_convert(li), (std::vector<int>{4, 5, 6}));
    EXPECT_TRUE(array_convert(std::list<int>{}).empty());
}

}  // namespace
