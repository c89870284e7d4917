// The links of moved elements, and the move of one element.
#include "spatial/liens_a_suivre.h"

#include <algorithm>

#include "model/reroutage_partiel.h"

std::vector<int> liens_a_suivre(const tpen_fichier& f, const index_spatial& index,
                                const std::vector<int>& etapes, const std::vector<int>& transitions) {
    std::vector<int> liens;
    // Marks links already taken, so a link met through several elements is listed once; it is
    // sized by the link table, so every index the index yields must be below its size.
    std::vector<char> pris(f.table_liens.size(), 0);
    auto ajoute = [&](table_graphe t, int i) {
        index.pour_liens_de(t, i, [&](int k) {
            if (!pris[static_cast<std::size_t>(k)]) {
                pris[static_cast<std::size_t>(k)] = 1;
                liens.push_back(k);
            }
        });
    };
    for (int t : transitions) ajoute(table_graphe::transitions, t);
    for (int i : etapes) {
        ajoute(table_graphe::etapes, i);
        const tpen_etape& e = f.table_etapes[static_cast<std::size_t>(i)];
        // A step also brings the links of every transition above and below it.
        for (const ensemble_indices* v : {&e.transitions_amont, &e.transitions_aval})
            for (int t : *v) ajoute(table_graphe::transitions, t);
    }
    // Collection order follows the inputs; sorting gives increasing order whatever order the steps
    // and transitions came in.
    std::sort(liens.begin(), liens.end());
    return liens;
}

namespace {

template <class Element>
void place(tpen_fichier& f, const index_spatial& index, std::vector<Element>& table,
           table_graphe t, int i, int x, int y) {
    // An out-of-range index moves nothing and leaves no journal entry.
    if (!valid_index(i, table.size())) return;
    const std::vector<int> liens = t == table_graphe::etapes
                                       ? liens_a_suivre(f, index, {i}, {})
                                       : liens_a_suivre(f, index, {}, {i});
    // The journal, when there is one, is told before x and y change; the links collected above are
    // re-routed only after both are set.
    if (f.journal()) f.journal()->avant_deplacement(t, i);
    table[static_cast<std::size_t>(i)].x = x;
    table[static_cast<std::size_t>(i)].y = y;
    update_deplacements_liens(f, liens);
}

}  // namespace

void deplace_element(tpen_fichier& f, const index_spatial& index, table_graphe t, int i, int x,
                     int y) {
    // Any other table_graphe value moves nothing.
    if (t == table_graphe::etapes)
        place(f, index, f.table_etapes, t, i, x, y);
    else if (t == table_graphe::transitions)
        place(f, index, f.table_transitions, t, i, x, y);
}
