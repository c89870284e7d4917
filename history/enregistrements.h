// The records a step of the undo history is made of. Each one holds what one
// primitive change of the chart replaced; applying it exchanges that with
// the chart, so that the same call made again puts the change back: undo
// applies a step's records last to first, redo first to last.
#ifndef KVQ_HISTORY_ENREGISTREMENTS_H
#define KVQ_HISTORY_ENREGISTREMENTS_H

#include <cstddef>
#include <memory>
#include <vector>

#include "model/gt_journal.h"
#include "model/gt_norm.h"

class enregistrement {
public:
    virtual ~enregistrement() = default;
    // Exchanges what the record holds with the chart; `en_arriere` is true
    // for an undo, false for a redo.
    virtual void bascule(tpen_fichier& f, bool en_arriere) = 0;
    // Whether the chart already holds what the record would put back.
    // Records that add, erase or renumber elements never say so.
    virtual bool sans_effet(const tpen_fichier& f) const = 0;
    // The heap bytes the record keeps, its own object included.
    virtual std::size_t octets() const = 0;
    // Tells another listener of the chart what bascule(f, en_arriere) is
    // about to change, in the journal's terms, so that it keeps in step with
    // undo and redo element by element: an element changed in place or
    // moved as such, elements leaving or coming back at their indices, and
    // references lowered or raised after them.
    virtual void annonce(journal_modifications& j, bool en_arriere) const = 0;
};

// Element `index` of the table as it is now, before it changes in place.
std::unique_ptr<enregistrement> image_element(const tpen_fichier& f, table_graphe table, int index);
// Only the grid position of a step or a transition, before it changes.
std::unique_ptr<enregistrement> position_element(const tpen_fichier& f, table_graphe table,
                                                 int index);
// The `nombre` elements from `premier` to the end of the table, just
// appended together: undone, they leave it.
std::unique_ptr<enregistrement> ajout_elements(table_graphe table, int premier, int nombre);
// Element `index`, just appended: undone, it leaves the table.
std::unique_ptr<enregistrement> ajout_element(table_graphe table, int index);
// Element `index`, about to leave the table, taken out of it (left empty
// for the erasure): undone, it comes back there.
std::unique_ptr<enregistrement> suppression_element(tpen_fichier& f, table_graphe table, int index);
// The elements at `indices` (increasing), about to leave the table
// together, taken out of it: undone, they come back there.
std::unique_ptr<enregistrement> suppression_elements(tpen_fichier& f, table_graphe table,
                                                     const std::vector<int>& indices);
// The references lowered after the elements at `indices` left the table.
std::unique_ptr<enregistrement> renumerotation_groupee(table_graphe table,
                                                       const std::vector<int>& indices);
// The references above k lowered after element k of the table left it.
std::unique_ptr<enregistrement> renumerotation(table_graphe table, int k);
// A declaration table or the name, before it changes.
std::unique_ptr<enregistrement> image_en_tete(const tpen_fichier& f, en_tete partie);

// Bytes the allocator takes for a request of n bytes (glibc on 64 bits:
// 8 bytes of header, 16-byte steps, 32 at least); 0 for no request.
std::size_t bloc(std::size_t n);

#endif
