// What a chart tells whoever keeps the history of its changes: every change
// made through the chart's editing operations is announced before it is
// made (an append just after), with what it touches, so that the listener
// can keep what is needed to take the change back. Undo and redo tell the
// same listeners what they change, element by element, through the same
// notices and the four that put elements back into a table.
#ifndef KVQ_MODEL_GT_JOURNAL_H
#define KVQ_MODEL_GT_JOURNAL_H

#include <vector>

// The chart's tables of indexed elements.
enum class table_graphe { etapes, transitions, liens };

// The chart's declarations and name.
enum class en_tete { inputs, outputs, assertions, nom_module };

class journal_modifications {
public:
    virtual ~journal_modifications() = default;
    // Element `index` of the table is about to change in place.
    virtual void avant_modification(table_graphe table, int index) = 0;
    // Only the grid position of a step or a transition is about to change.
    virtual void avant_deplacement(table_graphe table, int index) = 0;
    // An element was just appended at the end of the table.
    virtual void apres_ajout(table_graphe table) = 0;
    // Elements were just appended together: those from index `premier` to
    // the end of the table.
    virtual void apres_ajouts(table_graphe table, int premier) = 0;
    // Element `index` is about to leave the table; the listener may take
    // its value, nothing reads it before it goes.
    virtual void avant_suppression(table_graphe table, int index) = 0;
    // Element k of the table is gone: every reference above k to an element
    // of that table is about to be lowered by one. The holders of references
    // to k itself have been announced as changing first.
    virtual void avant_renumerotation(table_graphe table, int k) = 0;
    // A declaration table or the name is about to change.
    virtual void avant_modification(en_tete partie) = 0;
    // The elements at `indices` (increasing) are about to leave the table
    // together; the listener may take their values, nothing reads them
    // before they go.
    virtual void avant_suppressions(table_graphe table, const std::vector<int>& indices) = 0;
    // The elements at `indices` (increasing) are gone: every reference to an
    // element of that table is about to be lowered by the number of them
    // below it. No reference names one of them any more.
    virtual void avant_renumerotations(table_graphe table, const std::vector<int>& indices) = 0;

    // ---- told by undo and redo alone
    // Element `index` is about to come back into the table at `index`, the
    // elements from there up moving up by one. When references to the table
    // come back with it, their raise (avant_releve) was told first.
    virtual void avant_insertion(table_graphe table, int index) = 0;
    // Elements are about to come back into the table together, at `indices`
    // (increasing, the places they will hold), the others moving up past them.
    virtual void avant_insertions(table_graphe table, const std::vector<int>& indices) = 0;
    // Element k of the table is to come back (its insertion is told later
    // in the same undo): every reference at or above k is about to be
    // raised by one. The inverse of avant_renumerotation.
    virtual void avant_releve(table_graphe table, int k) = 0;
    // The elements at `indices` (increasing, the places they will hold) are
    // to come back: every reference is about to be raised by the number of
    // them at or below its new place. The inverse of avant_renumerotations.
    virtual void avant_releves(table_graphe table, const std::vector<int>& indices) = 0;
};

#endif
