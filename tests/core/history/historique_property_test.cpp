// Random gestures, as the editor makes them, with random undos and redos in
// between: after every step the chart writes exactly the bytes it wrote at
// that point of its history, and the editor's counters are those of then.
// Charts start empty, built at random, read from the fixtures and examples,
// or odd in ways a file allows (stray sub-links, references that are not
// mirrored, links without a transition, long polylines, actions on outputs
// that do not exist).
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gtfile/gt_reader.h"
#include "history/historique.h"
#include "model/gt_norm.h"
#include "tests/test_support.h"

namespace {

// Everything of the chart: the file it writes, the counts, and the sub-links'
// sens, which the file does not hold.
std::string etat(const tpen_fichier& f) {
    std::ostringstream o;
    f.put_gt(o, f.nom_module, f.ens_ident_etapes(), f.ens_ident_transitions());
    o << "counts " << f.nb_etapes << ' ' << f.nb_transitions << ' ' << f.nb_liens << ' '
      << f.nb_inputs << ' ' << f.nb_outputs << ' ' << f.nb_assertions << "\nsens";
    for (const auto& l : f.table_liens)
        for (const auto& e : l.liste_liens) o << ' ' << e.sens;
    return o.str();
}

std::string compteurs_texte(const compteurs_edition& c) {
    return std::to_string(c.num_etape_max) + "/" + std::to_string(c.num_transition_max) + "/" +
           std::to_string(c.prochain_est_etape);
}

class random_editor {
public:
    random_editor(tpen_fichier& chart, unsigned seed) : f(chart), h(chart), rng(seed) {
        c.num_etape_max = f.identification_numero_etape_max();
        c.num_transition_max = f.identification_numero_transition_max();
        points.push_back({etat(f), compteurs_texte(c)});
    }

    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // One gesture, an undo or a redo; then the chart is checked against the
    // point of history it is at. What went wrong, "" when nothing did.
    std::string step(int k) {
        const int choice = pick(20);
        std::string what;
        if (choice < 3) {
            what = "undo";
            if (!h.annule(c)) return check(k, what);
            --position;
        } else if (choice < 5) {
            what = "redo";
            if (!h.retablit(c)) return check(k, what);
            ++position;
        } else {
            h.debut_geste(c);
            what = geste();
            h.fin_geste(c);
            if (h.position() != position) {
                // A new step: the undone ones are gone.
                if (h.position() != position + 1 || h.peut_retablir())
                    return "step " + std::to_string(k) + " " + what + ": the history did not take one step";
                ++position;
                points.resize(position);
                points.push_back({etat(f), compteurs_texte(c)});
            }
        }
        return check(k, what);
    }

    std::size_t steps_recorded() const { return h.nombre_pas(); }

private:
    tpen_fichier& f;
    historique h;
    std::mt19937 rng;
    compteurs_edition c;
    std::size_t position = 0;
    std::vector<std::pair<std::string, std::string>> points;

    std::string check(int k, const std::string& what) {
        if (h.position() != position) return "step " + std::to_string(k) + " " + what + ": position";
        if (etat(f) != points[position].first)
            return "step " + std::to_string(k) + " " + what + ": the chart is not the one of then\n" +
                   etat(f) + "\n--- expected\n" + points[position].first;
        if (compteurs_texte(c) != points[position].second)
            return "step " + std::to_string(k) + " " + what + ": counters " + compteurs_texte(c) +
                   ", expected " + points[position].second;
        return "";
    }

    int any(int n) { return pick(n + 2) - 1; }  // now and then one beyond the table
    int cell() { return pick(8); }
    long unit() { return 10L * pick(30) - 20; }

    // What the editor does for one gesture, through the same operations.
    std::string geste() {
        const int ns = f.nb_etapes, nt = f.nb_transitions, nl = f.nb_liens;
        switch (pick(16)) {
        case 0:  // Ins click on free sheet
            if (c.prochain_est_etape) {
                f.add_fin_etape(tpen_etape(2, static_cast<unsigned long>(++c.num_etape_max), cell(), cell()));
                c.prochain_est_etape = 0;
            } else {
                f.add_fin_transition(tpen_transition(cell(), cell(), ++c.num_transition_max));
                c.prochain_est_etape = 1;
            }
            return "insert";
        case 1:
            f.add_etape_transition_link(any(ns), any(nt));
            return "link step to transition";
        case 2:
            f.add_transition_etape_link(any(nt), any(ns));
            return "link transition to step";
        case 3:  // Mov drag of a step: several pointer events
        case 4: {
            const int i = pick(ns);
            for (int e = pick(4); e >= 0; --e) f.deplace_etape(i, cell(), cell());
            return "move step";
        }
        case 5: {
            const int i = pick(nt);
            for (int e = pick(4); e >= 0; --e) f.deplace_transition(i, cell(), cell());
            return "move transition";
        }
        case 6: {
            const int k = pick(nl);
            for (int e = pick(4); e >= 0; --e) f.deplace_jonction(k, unit(), unit());
            return "move junction";
        }
        case 7: {
            const int k = pick(nl);
            const int sub = nl ? pick(f.table_liens[k].nombre_sousliens() + 1) : 0;
            for (int e = pick(4); e >= 0; --e) f.deplace_segment(k, sub, pick(5) + 1, unit(), unit());
            return "move segment";
        }
        case 8:
            f.sup_etape(any(ns));
            return "delete step";
        case 9:
            f.sup_transition(any(nt));
            return "delete transition";
        case 10:
            f.sup_lien(any(nl), pick(4));
            return "delete link";
        case 11: {  // step dialog Ok
            if (ns == 0) return "step dialog on nothing";
            const int i = pick(ns);
            tpen_etape e = f.table_etapes[i];
            e.type_etape = pick(9) + 1;
            if (pick(2)) e.nom_etape = std::to_string(pick(50));
            e.actions.clear();
            for (int a = pick(3); a > 0; --a)
                e.actions.push_back(tpen_action(pick(f.nb_outputs + 1) - 1, pick(2) ? 1 : 4, pick(2) ? "1" : "a"));
            f.remplace_etape(i, e);
            return "step dialog";
        }
        case 12: {  // transition dialog Ok
            if (nt == 0) return "transition dialog on nothing";
            const int i = pick(nt);
            tpen_transition t = f.table_transitions[i];
            t.receptivite = pick(2) ? "a * b" : "go:1";
            f.remplace_transition(i, t);
            return "transition dialog";
        }
        case 13: {  // outputs dialog Ok: some kept, some gone, some new, in another order
            std::vector<gt_declaration_variables> outs;
            for (const auto& o : f.table_outputs)
                if (pick(3)) outs.insert(outs.begin() + pick(static_cast<int>(outs.size()) + 1), o);
            if (pick(2)) outs.push_back(gt_declaration_variables(pick(2) ? "bool" : "event", "o" + std::to_string(pick(5))));
            f.remplace_outputs(outs);
            return "outputs dialog";
        }
        case 14:
            switch (pick(3)) {
            case 0: f.remplace_inputs({gt_declaration_variables("bool", "i" + std::to_string(pick(3)))}); break;
            case 1: f.remplace_assertions(pick(2) ? std::vector<std::string>{} : std::vector<std::string>{"a + b"}); break;
            default: f.remplace_nom_module(pick(2) ? "tank" : "pump"); break;
            }
            return "declarations or name";
        default:
            return "nothing";  // a press that changes nothing
        }
    }
};

void run(tpen_fichier chart, unsigned seed, int steps, const std::string& name) {
    random_editor r(chart, seed);
    testing::internal::CaptureStderr();  // out-of-range lines are expected here
    std::string failure;
    for (int k = 0; k < steps && failure.empty(); ++k) failure = r.step(k);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(failure, "") << name << " seed " << seed;
    EXPECT_GT(r.steps_recorded(), 0u) << name << " seed " << seed;
}

std::unique_ptr<tpen_fichier> read_chart(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream trace;
    testing::internal::CaptureStderr();
    auto chart = read_gt_stream(in, trace, 0);
    testing::internal::GetCapturedStderr();
    return chart;
}

// A chart as a file may leave it: references that are not mirrored, stray
// step and transition sub-links, a link without a transition sub-link, a
// long polyline, a sub-link naming a missing step, actions on no output or
// on outputs that do not exist.
tpen_fichier odd_chart(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    tpen_fichier f("odd", {{"bool", "a"}}, {{"bool", "m"}, {"event", "e"}});
    for (int k = 0; k < 6; ++k) {
        tpen_etape e(2, static_cast<unsigned long>(k + 1), pick(6), pick(12),
                     {tpen_action(pick(4) - 1, 1, "1"), tpen_action(pick(2), 4, "a")});
        f.add_fin_etape(e);
        f.add_fin_transition(tpen_transition(pick(6), pick(12), k + 1));
    }
    for (int k = 0; k < 10; ++k) {
        if (pick(2))
            f.add_etape_transition_link(pick(6), pick(6));
        else
            f.add_transition_etape_link(pick(6), pick(6));
    }
    for (int k = 0; k < 3; ++k) {
        f.table_transitions[static_cast<std::size_t>(pick(6))].etapes_amont.insert(pick(6));
        f.table_transitions[static_cast<std::size_t>(pick(6))].etapes_aval.insert(pick(6));
        f.table_etapes[static_cast<std::size_t>(pick(6))].transitions_aval.insert(pick(6));
        f.table_etapes[static_cast<std::size_t>(pick(6))].transitions_amont.insert(pick(6));
    }
    lien_graphique stray(1, {lien_graphique_elem(0, 3, pick(6), tpe_graphique({20, 40, 20, 60}))});
    f.table_liens.push_back(stray);
    lien_graphique longue(0, {lien_graphique_elem(1, 3, pick(6), tpe_graphique({40, 90, 40, 80})),
                              lien_graphique_elem(0, 2, pick(6), tpe_graphique({40, 90, 40, 100, 20, 100, 20, 20, 40, 20, 40, 40})),
                              lien_graphique_elem(0, 2, 9, tpe_graphique({60, 90, 60, 120}))});
    f.table_liens.push_back(longue);
    if (!f.table_liens.empty()) {
        lien_graphique& l = f.table_liens[0];
        l.liste_liens.push_back(lien_graphique_elem(0, 3, pick(6), tpe_graphique({0, 0, 0, 10, 20, 10})));
        // A stray transition sub-link first: the link's own stays the last.
        l.liste_liens.insert(l.liste_liens.begin(),
                             lien_graphique_elem(1, 2, pick(6), tpe_graphique({0, 0, 0, 20})));
    }
    f.nb_liens = static_cast<int>(f.table_liens.size());
    return f;
}

TEST(HistoryPropertyTest, EmptyChartsGrowAndShrink) {
    for (unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u}) run(tpen_fichier(), seed, 500, "empty");
}

TEST(HistoryPropertyTest, OddChartsAsFilesAllow) {
    for (unsigned seed = 100; seed < 130; ++seed) run(odd_chart(seed), seed, 60, "odd");
}

TEST(HistoryPropertyTest, ChartsReadFromFiles) {
    const std::vector<std::string> files = {
        kvq_test::fixture("dangling_step_references.gt"), kvq_test::fixture("pdf_parallel_branches.gt"),
        kvq_test::fixture("check_errors.gt"), kvq_test::fixture("negative_numbers.gt"),
        kvq_test::source_file("examples/tank.gt"), kvq_test::source_file("examples/demo.gt")};
    for (const std::string& path : files) {
        auto chart = read_chart(path);
        ASSERT_TRUE(chart) << path;
        for (unsigned seed : {1u, 2u, 3u}) run(*chart, seed, 300, path);
    }
}

}  // namespace
