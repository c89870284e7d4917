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
// the indices after them moving down or up (one pass over the index, no
// rebuilding), whether the editor erases them or undo and redo take them
// out and put them back: the history tells its records' changes through
// the chart's journal as it applies them. The whole index is built again
// after a change of a table's size that was not announced or a sequence of
// notices it cannot follow.
//
// A new index is built when first needed, not when the chart is read: until
// then a look-up with dans() reads every element, so that a chart just
// opened is painted without waiting for the build. prepare() builds it, as
// do liens_de() and the editor's first hit test.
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
    // The links with a sub-link to step or transition i (t etapes or
    // transitions), each once, in no particular order; none for an index
    // out of the table. Valid until the next change of the chart.
    const std::vector<int>& liens_de(table_graphe t, int i) const;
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
    mutable grille_cases grilles[3];
    // Per table, the elements changed since the last look-up.
    mutable std::vector<int> en_attente[3];
    mutable std::vector<char> attend[3];
    // The links of every step and every transition, in no order.
    mutable std::vector<std::vector<int>> liens_par_element[2];
    // Marks of the elements already given by one look-up.
    mutable std::vector<unsigned> vus;
    mutable unsigned tour = 0;

    std::size_t taille(table_graphe t) const;
    boite_liens boite(table_graphe t, int i) const;
    void a_jour() const;
    void reconstruit() const;
    void insere(table_graphe t, int i) const;
    // Element i of the table is about to change: it is looked at again at
    // the next look-up.
    void sort(table_graphe t, int i);
    // The links of the link's elements, with link k added or taken away.
    void relie(int k, bool ajoute) const;
    void ajoutes(table_graphe t, std::size_t premier);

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

#endif
