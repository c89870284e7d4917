// Splitting a chart into parts that evolve apart.
#include "verify/composantes.h"

#include <map>
#include <numeric>

namespace {

// Union-find over node indices; each node starts as its own root, and joindre hangs a's root under
// b's root, with no rank kept.
class partition {
public:
    explicit partition(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    int racine(int x) {
        // Path halving: each step points x at its grandparent and moves there.
        while (parent_[static_cast<std::size_t>(x)] != x)
            x = parent_[static_cast<std::size_t>(x)] =
                parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(x)])];
        return x;
    }
    void joindre(int a, int b) { parent_[static_cast<std::size_t>(racine(a))] = racine(b); }

private:
    std::vector<int> parent_;
};

// True for event inputs, TICK and the two edge operands; false for every other kind.
bool operande_qui_retombe(const operande_jeu& o, const grafcet_jouable& g) {
    switch (o.genre) {
        case operande_jeu::ENTREE: return g.entrees[static_cast<std::size_t>(o.index)].evenement;
        case operande_jeu::TICK:
        case operande_jeu::FRONT_MONTANT:
        case operande_jeu::FRONT_DESCENDANT: return true;
        default: return false;
    }
}

// Whether the rounds of each part are those it plays alone (see the header).
bool separable(const grafcet_jouable& g) {
    // Any source, or a transition whose event or boolean expression reads one of those operands
    // negated, keeps the chart as one part.
    if (!g.sources.empty()) return false;
    bool oui = true;
    const auto voir = [&](const operande_jeu& o, bool nie) {
        if (nie && operande_qui_retombe(o, g)) oui = false;
    };
    for (int t = 0; t < g.nb_transitions(); ++t) {
        g.evenement(t).pour_chaque_operande_signe(voir);
        g.booleen(t).pour_chaque_operande_signe(voir);
    }
    return oui;
}

bool memorisante(const action_jeu& a) {
    return a.genre == action_jeu::MISE_A_1 || a.genre == action_jeu::MISE_A_0;
}

// Nodes: the steps, then the temporisations.
partition relier(const grafcet_jouable& g) {
    const int n = g.nb_etapes();
    partition p(g.etapes.size() + g.temporisations.size());
    const auto joindre_lu = [&](int noeud, const programme_jeu& e) {
        e.pour_chaque_operande([&](const operande_jeu& o) {
            if (o.genre == operande_jeu::ACTIVITE || o.genre == operande_jeu::FRONT_MONTANT ||
                o.genre == operande_jeu::FRONT_DESCENDANT)
                p.joindre(noeud, o.index);
            else if (o.genre == operande_jeu::TEMPORISATION)
                p.joindre(noeud, n + o.index);
        });
    };
    for (int t = 0; t < g.nb_transitions(); ++t) {
        const int premiere = g.amont(t).front();
        for (int s : g.amont(t)) p.joindre(premiere, s);
        for (int s : g.aval(t)) p.joindre(premiere, s);
        joindre_lu(premiere, g.evenement(t));
        joindre_lu(premiere, g.booleen(t));
    }
    // Temporisations on the same input, and steps with S or R actions on the same output, are
    // joined through the first one seen, which emplace keeps: temporisations 2 and 5 on input 3
    // give 3→2, then node n+5 joins n+2.
    std::map<int, int> temporisation_de_l_entree, etape_de_la_sortie;
    for (int k = 0; k < static_cast<int>(g.temporisations.size()); ++k) {
        const operande_jeu& v = g.temporisations[static_cast<std::size_t>(k)].variable;
        // Any other kind of variable is keyed by its index as an input.
        if (v.genre == operande_jeu::ACTIVITE)
            p.joindre(n + k, v.index);
        else
            p.joindre(n + k, n + temporisation_de_l_entree.emplace(v.index, k).first->second);
    }
    for (int s = 0; s < n; ++s)
        for (const action_jeu& a : g.actions(s))
            if (memorisante(a)) {
                joindre_lu(s, g.condition(a));
                p.joindre(s, etape_de_la_sortie.emplace(a.sortie, s).first->second);
            }
    return p;
}

// One part: every kept bit in its mask, every input rank in order, choice k mapped to k, and its
// last field true where the split parts get false.
composante tout_le_grafcet(const codage_etat& code, const coups_instant& du_grafcet) {
    composante c{std::vector<std::uint64_t>(code.nb_mots(), 0), du_grafcet, {}, {}, true};
    for (std::size_t b = 0; b < code.nb_bits(); ++b) codage_etat::poser_bits(c.masque.data(), b, 1, 1);
    for (std::size_t k = 0; k < du_grafcet.entrees().size(); ++k)
        c.rangs_entrees.push_back(static_cast<int>(k));
    for (std::uint64_t k = 0; k < du_grafcet.nb_choix(); ++k) c.choix.push_back(k);
    return c;
}

}  // namespace

std::vector<composante> composantes_independantes(const grafcet_jouable& g, const codage_etat& code,
                                                  const coups_instant& du_grafcet) {
    // The whole chart is returned as one part when it is not separable, or below when fewer than
    // two roots remain.
    if (!separable(g)) return {tout_le_grafcet(code, du_grafcet)};
    partition p = relier(g);
    const int n = g.nb_etapes();
    const int nb_noeuds = n + static_cast<int>(g.temporisations.size());
    std::map<int, std::size_t> rang_de_racine;
    // Roots are ranked in order of first appearance, as the size is read before the insert and a
    // root seen before is not inserted again: roots 0, 0, 2, 0, 2 give 0→0 and 2→1.
    for (int x = 0; x < nb_noeuds; ++x) rang_de_racine.emplace(p.racine(x), rang_de_racine.size());
    if (rang_de_racine.size() < 2) return {tout_le_grafcet(code, du_grafcet)};
    const auto part = [&](int noeud) { return rang_de_racine.at(p.racine(noeud)); };

    // What each part keeps and reads.
    const std::size_t nb = rang_de_racine.size();
    std::vector<std::vector<std::uint64_t>> masques(nb, std::vector<std::uint64_t>(code.nb_mots(), 0));
    std::vector<lectures_entrees> lues(nb, lectures_entrees(g));
    // A step's part keeps its bit and the memory bits of its S and R outputs, which the
    // constructor always places, and reads their conditions.
    for (int s = 0; s < n; ++s) {
        const std::size_t c = part(s);
        codage_etat::poser_bits(masques[c].data(), static_cast<std::size_t>(s), 1, 1);
        for (const action_jeu& a : g.actions(s))
            if (memorisante(a)) {
                codage_etat::poser_bits(masques[c].data(),
                                        static_cast<std::size_t>(code.position_memoire(a.sortie)), 1, 1);
                lues[c].lire(g, g.condition(a), false);
            }
    }
    // A transition's reads go to the part of its first upstream step, the node that relier joined
    // them to.
    for (int t = 0; t < g.nb_transitions(); ++t) {
        lectures_entrees& l = lues[part(g.amont(t).front())];
        l.lire(g, g.evenement(t), true);
        l.lire(g, g.booleen(t), true);
    }
    for (int k = 0; k < static_cast<int>(g.temporisations.size()); ++k) {
        const std::size_t c = part(n + k);
        // All 1 + largeur bits are set; poser_bits cuts the all-ones value to that width.
        codage_etat::poser_bits(masques[c].data(), code.position_temporisation(k),
                                1 + code.largeur_horloge(k), ~std::uint64_t{0});
        const operande_jeu& v = g.temporisations[static_cast<std::size_t>(k)].variable;
        if (v.genre == operande_jeu::ENTREE) {
            lues[c].booleennes[static_cast<std::size_t>(v.index)] = 1;
            codage_etat::poser_bits(masques[c].data(),
                                    static_cast<std::size_t>(code.position_entree(v.index)), 1, 1);
        }
    }

    // Their instants as parts of the chart's.
    std::vector<int> rang_global(g.entrees.size(), -1);
    // Maps an input index to its rank among the chart's inputs; -1 for an input not listed.
    for (std::size_t k = 0; k < du_grafcet.entrees().size(); ++k)
        rang_global[static_cast<std::size_t>(du_grafcet.entrees()[k])] = static_cast<int>(k);
    std::vector<composante> parts;
    for (std::size_t c = 0; c < nb; ++c) {
        composante part_c{masques[c], coups_instant(g, lues[c], du_grafcet.unite()), {}, {}, false};
        const coups_instant& coups = part_c.coups;
        for (int i : coups.entrees()) part_c.rangs_entrees.push_back(rang_global[static_cast<std::size_t>(i)]);
        // Entries are pushed in the order 0, then the tick if the chart has one, then each chart
        // event, each giving the part's own choice number, 0 when the part does not see it: a
        // chart with a tick and events e1, e2, and a part without a tick seeing only e2, give 0,
        // 0, 0, 1.
        part_c.choix.push_back(0);
        if (du_grafcet.tick()) part_c.choix.push_back(coups.tick() ? 1 : 0);
        for (int e : du_grafcet.evenements()) {
            std::uint64_t choix = 0;
            for (std::size_t k = 0; k < coups.evenements().size(); ++k)
                if (coups.evenements()[k] == e) choix = 1 + (coups.tick() ? 1 : 0) + k;
            part_c.choix.push_back(choix);
        }
        parts.push_back(std::move(part_c));
    }
    return parts;
}
