// Where the chart's steps, transitions and links lie, kept in step with the
// chart: what lies at or near a point, what lies in a rectangle, and which
// links join a step or a transition. Motion, hit tests, drawing and moves
// then cost what is near the pointer, on the sheet or moved, not the size
// of the chart.
//
// The index listens to the chart's journal (passing every notice on to the
// journal that was attached before it, such as the undo history): an
// element about to change is marked, and takes its new place at the next
// look-up. Elements erased or put back leave or take their places at once,
// whether the editor erases them or undo and redo take them out and put them
// back: the history tells its records' changes through the chart's journal
// as it applies them. Each element has a number of the index's own that
// stays its own while it is in its table, and the grid, the marks and the
// link lists hold those numbers: an erasure or insertion changes only the
// table between the chart's indices and those numbers (a tight pass over
// the indices from the first one changed), not the buckets nor the lists.
// The whole index is built again after a change of a table's size that was
// not announced, a sequence of notices it cannot follow, or when the
// numbers of elements that left outgrow those of the elements present.
//
// A new index is built when first needed, not when the chart is read: until
// then a look-up with dans() reads every element, so that a chart just
// opened is painted without waiting for the build. prepare() builds it, as
// do liens_de() and the editor's second hit test.
#ifndef KVQ_SPATIAL_INDEX_SPATIAL_H
#define KVQ_SPATIAL_INDEX_SPATIAL_H

#include <vector>

#include "model/gt_journal.h"
#include "model/gt_norm.h"
#include "spatial/etendue_elements.h"
#include "spatial/grille_cases.h"

class index_spatial : public journal_modifications {
public:
    // Listens to the chart from now on, until destroyed; the journal it
    // replaces gets every notice after it and is attached again at the end.
    explicit index_spatial(tpen_fichier& f);
    ~index_spatial() override;
    index_spatial(const index_spatial&) = delete;
    index_spatial& operator=(const index_spatial&) = delete;

    // The elements of the table whose box (etendue_elements.h) meets the
    // rectangle, in increasing order.
    std::vector<int> dans(table_graphe t, const boite_liens& r) const;
    // Builds the index if it was never built, and brings it up to date.
    void prepare() const { a_jour(); }
    // True until the first build: dans() then reads every element.
    bool jamais_construit() const { return constructions_ == 0 && a_refaire; }
    // The links with a sub-link to step or transition i (t etapes or
    // transitions), each once, in no particular order; none for an index
    // out of the table. Valid until the next call.
    const std::vector<int>& liens_de(table_graphe t, int i) const;
    // Calls f(k) for each of those links, without making a list of them.
    template <class F>
    void pour_liens_de(table_graphe t, int i, F&& f) const;
    // The whole index is built again at the next look-up.
    void invalide() { a_refaire = true; }
    // How many times the whole index was built so far.
    unsigned long constructions() const { return constructions_; }

    // ---- what the chart's journal hears
    void avant_modification(table_graphe table, int index) override;
    void avant_deplacement(table_graphe table, int index) override;
    void apres_ajout(table_graphe table) override;
    void apres_ajouts(table_graphe table, int premier) override;
    void avant_suppression(table_graphe table, int index) override;
    void avant_renumerotation(table_graphe table, int k) override;
    void avant_modification(en_tete partie) override;
    void avant_suppressions(table_graphe table, const std::vector<int>& indices) override;
    void avant_renumerotations(table_graphe table, const std::vector<int>& indices) override;
    void avant_insertion(table_graphe table, int index) override;
    void avant_insertions(table_graphe table, const std::vector<int>& indices) override;
    void avant_releve(table_graphe table, int k) override;
    void avant_releves(table_graphe table, const std::vector<int>& indices) override;

private:
    tpen_fichier& graphe;
    journal_modifications* suivant;  // the journal attached before, or none

    // Everything below is a cache of the chart, brought up to date by a_jour.
    mutable bool a_refaire = true;
    mutable unsigned long constructions_ = 0;
    // Per table, the index's own number (id) of each element, and the index
    // in the chart's table of each id (-1 once its element left). Ids are
    // never given twice until the index is built again.
    struct numeros {
        std::vector<int> id_de;
        std::vector<int> index_de;
    };
    mutable numeros numeros_[3];
    // Per table, the grid of the elements by id.
    mutable grille_cases grilles[3];
    // Per table, the ids of the elements changed since the last look-up,
    // and a mark per id.
    mutable std::vector<int> en_attente[3];
    mutable std::vector<char> attend[3];
    // Per step id and per transition id, the ids of their links, in no order.
    mutable std::vector<std::vector<int>> liens_par_element[2];
    // A link's element: 0 for steps, 1 for transitions, and its id.
    struct element_lie {
        int table;
        int id;
        bool operator==(const element_lie& o) const { return table == o.table && id == o.id; }
    };
    // A link keeps its place in its elements' lists while it changes; what
    // it was filed under is kept aside, so that the lists change only when
    // its elements did: per link id, where that starts in `anciens` (-1
    // when nothing is kept), which holds a count (as `table`), then as many
    // elements.
    mutable std::vector<int> anciens_de;
    mutable std::vector<element_lie> anciens;
    mutable std::vector<element_lie> elements_;  // room for one link's elements
    mutable std::vector<int> liens_;             // what liens_de gives
    // Marks of the elements already given by one look-up, by id.
    mutable std::vector<unsigned> vus;
    mutable unsigned tour = 0;

    static std::size_t rang(table_graphe t) { return static_cast<std::size_t>(t); }
    std::size_t taille(table_graphe t) const {
        return t == table_graphe::etapes        ? graphe.table_etapes.size()
               : t == table_graphe::transitions ? graphe.table_transitions.size()
                                                : graphe.table_liens.size();
    }
    boite_liens boite(table_graphe t, int i) const;
    // Brings the index up to date; nothing to do costs a few comparisons,
    // so that a look-up per element of a gesture costs no more.
    void a_jour() const {
        if (a_refaire || !en_attente[0].empty() || !en_attente[1].empty() || !en_attente[2].empty() ||
            attendu[0] != attente::rien || attendu[1] != attente::rien || attendu[2] != attente::rien ||
            numeros_[0].id_de.size() != graphe.table_etapes.size() ||
            numeros_[1].id_de.size() != graphe.table_transitions.size() ||
            numeros_[2].id_de.size() != graphe.table_liens.size())
            met_a_jour();
    }
    void met_a_jour() const;
    void reconstruit() const;
    // The elements link k (an index) names now, by id, into elements_.
    void elements_du_lien(int k) const;
    // Link `id` is added to or taken out of the lists of the elements.
    void classe(int id, const element_lie* debut, const element_lie* fin, bool ajoute) const;
    // Pending link `id`, at index k, takes its place in the lists of the
    // elements it names now, leaving those it was filed under if they differ.
    void reclasse(int id, int k) const;
    // Element i of the table is about to change: it is looked at again at
    // the next look-up.
    void sort(table_graphe t, int i);
    void ajoutes(table_graphe t, std::size_t premier);
    // A new id of the table, for an element that waits for the next look-up.
    int nouvel_id(table_graphe t);

    // Between elements leaving a table and the references to that table
    // following them, and between references raised and their elements
    // coming back, the index and the references count differently: what
    // remains to come, per table.
    enum class attente { rien, renumerotation, insertion };
    mutable attente attendu[3] = {attente::rien, attente::rien, attente::rien};
    mutable std::vector<int> indices_attendus[3];
    // The elements at `indices` (increasing) leave the table: those after
    // them go down.
    void efface(table_graphe t, const std::vector<int>& indices);
    // Elements come at `indices` (increasing, their new places): those
    // after them go up, and the new ones are read at the next look-up.
    void insere_places(table_graphe t, const std::vector<int>& indices);
    // What the index does on the notices of the same names.
    void renumerotees(table_graphe t, const std::vector<int>& indices);
    void releves(table_graphe t, const std::vector<int>& indices);
    void insertions(table_graphe t, const std::vector<int>& indices);
    // A step or transition index named by a link, as the index counts it;
    // -1 for an element that left.
    int selon_index(int type_lien, int ident) const;
};

template <class F>
void index_spatial::pour_liens_de(table_graphe t, int i, F&& f) const {
    if (t == table_graphe::liens) return;
    a_jour();
    const numeros& n = numeros_[rang(t)];
    if (!valid_index(i, n.id_de.size())) return;
    const std::vector<int>& index_liens = numeros_[rang(table_graphe::liens)].index_de;
    for (int k : liens_par_element[rang(t)][static_cast<std::size_t>(n.id_de[static_cast<std::size_t>(i)])])
        f(index_liens[static_cast<std::size_t>(k)]);
}

#endif
