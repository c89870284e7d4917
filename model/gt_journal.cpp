// The primitive changes of the chart, each announced to the attached
// journal before it is made (an append just after), and the renumbering of
// references after an element left its table.
#include <algorithm>
#include <utility>
#include <vector>

#include "model/gt_norm.h"

// The journal hears of the change before the reference is handed out, so it can keep the step as
// it was; any write through the returned reference counts as that change. The index is not checked
// here, so callers such as remplace_etape check it first.
tpen_etape& tpen_fichier::etape_a_modifier(int i) {
    if (journal()) journal()->avant_modification(table_graphe::etapes, i);
    return table_etapes[static_cast<std::size_t>(i)];
}

tpen_transition& tpen_fichier::transition_a_modifier(int i) {
    if (journal()) journal()->avant_modification(table_graphe::transitions, i);
    return table_transitions[static_cast<std::size_t>(i)];
}

// Same order as for steps: the notice comes before the link can be written through the reference.
lien_graphique& tpen_fichier::lien_a_modifier(int i) {
    if (journal()) journal()->avant_modification(table_graphe::liens, i);
    return table_liens[static_cast<std::size_t>(i)];
}

// The notice comes after the push because apres_ajout takes no index: the new link is simply the
// last one. The returned reference stays valid only until the table next grows.
lien_graphique& tpen_fichier::add_fin_lien(lien_graphique l) {
    table_liens.push_back(std::move(l));
    nb_liens = table_size(table_liens);
    if (journal()) journal()->apres_ajout(table_graphe::liens);
    return table_liens.back();
}

namespace {

// Moves the elements to the end of the table; the index of the first one.
template <class Element>
int ajoute_tous(std::vector<Element>& table, std::vector<Element>& elements) {
    // Taken before any push, this is the index the first moved element gets. For example, a table
    // of 5 and 3 elements gives 5, and the new elements land at 5, 6 and 7; `elements` is left
    // holding moved-from values.
    const int premier = static_cast<int>(table.size());
    table.reserve(table.size() + elements.size());
    for (Element& e : elements) table.push_back(std::move(e));
    return premier;
}

}  // namespace

void tpen_fichier::add_fin_etapes(std::vector<tpen_etape> etapes) {
    // An empty batch returns at once, so the journal never gets an apres_ajouts whose premier
    // equals the table size with nothing after it.
    if (etapes.empty()) return;
    const int premier = ajoute_tous(table_etapes, etapes);
    nb_etapes = table_size(table_etapes);
    if (journal()) journal()->apres_ajouts(table_graphe::etapes, premier);
}

void tpen_fichier::add_fin_transitions(std::vector<tpen_transition> transitions) {
    if (transitions.empty()) return;
    const int premier = ajoute_tous(table_transitions, transitions);
    nb_transitions = table_size(table_transitions);
    if (journal()) journal()->apres_ajouts(table_graphe::transitions, premier);
}

void tpen_fichier::add_fin_liens(std::vector<lien_graphique> liens) {
    if (liens.empty()) return;
    const int premier = ajoute_tous(table_liens, liens);
    nb_liens = table_size(table_liens);
    if (journal()) journal()->apres_ajouts(table_graphe::liens, premier);
}

// The notice comes before the erase so the listener can take the step's value. References to later
// steps are not touched here; renumerote_apres_suppression lowers them once the step is gone.
void tpen_fichier::efface_etape(int i) {
    if (journal()) journal()->avant_suppression(table_graphe::etapes, i);
    table_etapes.erase(table_etapes.begin() + i);
    nb_etapes = table_size(table_etapes);
}

void tpen_fichier::efface_transition(int i) {
    if (journal()) journal()->avant_suppression(table_graphe::transitions, i);
    table_transitions.erase(table_transitions.begin() + i);
    nb_transitions = table_size(table_transitions);
}

void tpen_fichier::efface_lien(int i) {
    if (journal()) journal()->avant_suppression(table_graphe::liens, i);
    table_liens.erase(table_liens.begin() + i);
    nb_liens = table_size(table_liens);
}

namespace {

// The kind of sub-link that names an element of the table.
int type_souslien(table_graphe table) {
    // Only the steps table maps to step sub-links; every other table gives the transition code.
    return table == table_graphe::etapes ? code_element::etape : code_element::transition;
}

// True when some sub-link of the given type names element k.
bool nomme(const lien_graphique& l, int type, int k) {
    for (const auto& e : l.liste_liens)
        if (e.type_lien == type && e.ident == k) return true;
    return false;
}

// The sets of a table's elements that hold references to the other table:
// one pass over the table, each set renumbered where it lies.
template <class Element>
void decale_ensembles(std::vector<Element>& table, ensemble_indices Element::*amont,
                      ensemble_indices Element::*aval, int k, int delta) {
    // The two member pointers pick the upstream and downstream sets, so steps and transitions
    // share this one loop.
    for (Element& e : table) {
        (e.*amont).decale(k, delta);
        (e.*aval).decale(k, delta);
    }
}

}  // namespace

void tpen_fichier::renumerote_apres_suppression(table_graphe table, int k) {
    // The holders are searched only when a journal is attached. Their notices all come before
    // avant_renumerotation, which is the order that notice promises.
    if (journal_modifications* j = journal()) {
        // The renumbering loses references to k itself: their holders are
        // announced whole.
        if (table == table_graphe::etapes) {
            // For a removed step, every transition that lists k upstream or downstream is
            // announced as changing.
            for (std::size_t t = 0; t < table_transitions.size(); ++t) {
                const tpen_transition& tr = table_transitions[t];
                if (tr.etapes_amont.count(k) || tr.etapes_aval.count(k))
                    j->avant_modification(table_graphe::transitions, static_cast<int>(t));
            }
        } else {
            for (std::size_t s = 0; s < table_etapes.size(); ++s) {
                const tpen_etape& e = table_etapes[s];
                if (e.transitions_amont.count(k) || e.transitions_aval.count(k))
                    j->avant_modification(table_graphe::etapes, static_cast<int>(s));
            }
        }
        // Links with a sub-link naming k are announced as well, because renumbering changes what
        // that sub-link points at.
        for (std::size_t l = 0; l < table_liens.size(); ++l)
            if (nomme(table_liens[l], type_souslien(table), k))
                j->avant_modification(table_graphe::liens, static_cast<int>(l));
        j->avant_renumerotation(table, k);
    }
    // The shift runs only after every notice, so the listener sees each holder before it is
    // renumbered.
    decale_references(table, k, -1);
}

void tpen_fichier::decale_references(table_graphe table, int k, int delta) {
    if (table == table_graphe::liens) return;  // nothing names a link by its index
    if (table == table_graphe::etapes)
        decale_ensembles(table_transitions, &tpen_transition::etapes_amont,
                         &tpen_transition::etapes_aval, k, delta);
    else
        decale_ensembles(table_etapes, &tpen_etape::transitions_amont,
                         &tpen_etape::transitions_aval, k, delta);
    const int type = type_souslien(table);
    const std::size_t nl = table_liens.size();
    for (std::size_t i = 0; i < nl; ++i) {
        // This is a GCC/Clang hint that loads the sub-link array of the link eight ahead. It does
        // not change any result, and the guard keeps the index in range.
        if (i + 8 < nl) __builtin_prefetch(table_liens[i + 8].liste_liens.data());
        lien_graphique& l = table_liens[i];
        // When lowering, decrement_identification lowers by one each ident of this type above k
        // and leaves k itself unchanged.
        if (delta < 0) {
            l.decrement_identification(type, k);
            continue;
        }
        // When raising, each ident at or above k goes up by one. For example, with k = 3, 3
        // becomes 4 and 5 becomes 6, while 2 stays; this is the room an element coming back at k
        // needs.
        for (auto& e : l.liste_liens)
            if (e.type_lien == type && e.ident >= k) ++e.ident;
    }
}

namespace {

// The renumbering of references after the elements at `retires` (increasing)
// left their table together, and its inverse.
class renumerotation_groupee {
public:
    // Example: retires {2, 5, 6} gives ecarts {2, 4, 4}. Old index 7 is lowered to 4, and
    // releve(4) finds three gaps at or below 4, giving 7 back.
    explicit renumerotation_groupee(const std::vector<int>& retires) : retires_(retires) {
        // The j-th removed index less j is the first reference that comes
        // back above it: raising r adds the number of those at or below r.
        ecarts_.reserve(retires.size());
        for (std::size_t j = 0; j < retires.size(); ++j)
            ecarts_.push_back(retires[j] - static_cast<int>(j));
    }
    // binary_search needs retires_ in increasing order.
    bool retire(int r) const { return std::binary_search(retires_.begin(), retires_.end(), r); }
    // lower_bound counts the removed indices strictly below r. For example, r = 7 with {2, 5, 6}
    // has 3 below it and becomes 4; r = 4 has 1 below it and becomes 3.
    int abaisse(int r) const {
        return r - static_cast<int>(std::lower_bound(retires_.begin(), retires_.end(), r) -
                                    retires_.begin());
    }
    // upper_bound counts the gaps at or below r. With gaps {2, 4, 4}, r = 3 gives 4, r = 4 gives
    // 7, and r = 1 stays 1.
    int releve(int r) const {
        return r + static_cast<int>(std::upper_bound(ecarts_.begin(), ecarts_.end(), r) -
                                    ecarts_.begin());
    }

private:
    // This is a reference, so the caller's vector must outlive the object; decale_references
    // builds it on its own parameter for the length of the call.
    const std::vector<int>& retires_;
    std::vector<int> ecarts_;
};

// A set renumbered by an increasing map; lowering drops a removed index.
void renumerote_ensemble(ensemble_indices& s, const renumerotation_groupee& r, bool en_arriere) {
    // Empty sets are skipped rather than rebuilt.
    if (s.empty()) return;
    ensemble_indices n;
    // Both maps keep order, so the new values come out increasing and each one is inserted at the
    // end.
    for (int v : s) {
        // Raising keeps every value. Lowering drops the removed indices, since no reference may
        // still name a removed element.
        if (en_arriere)
            n.insert(n.end(), r.releve(v));
        else if (!r.retire(v))
            n.insert(n.end(), r.abaisse(v));
    }
    s = std::move(n);
}

template <class Element>
void renumerote_ensembles(std::vector<Element>& table, ensemble_indices Element::*amont,
                          ensemble_indices Element::*aval, const renumerotation_groupee& r,
                          bool en_arriere) {
    for (Element& e : table) {
        renumerote_ensemble(e.*amont, r, en_arriere);
        renumerote_ensemble(e.*aval, r, en_arriere);
    }
}

// Keeps the elements whose index is not in `indices` (increasing), in order.
template <class Element>
void compacte(std::vector<Element>& table, const std::vector<int>& indices) {
    // Two cursors run together: j follows `indices` as i walks the table, so `indices` must be
    // increasing and in range. For example, a table of 5 with indices {1, 3} moves elements 0, 2
    // and 4 to 0, 1 and 2, then shrinks the table to 3.
    std::size_t ecrit = 0, j = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (j < indices.size() && static_cast<std::size_t>(indices[j]) == i) {
            ++j;
            continue;
        }
        // Until the first removed index is passed, each element is already in its place, so it is
        // not moved onto itself.
        if (ecrit != i) table[ecrit] = std::move(table[i]);
        ++ecrit;
    }
    // Shrinking drops the moved-from tail.
    table.resize(ecrit);
}

}  // namespace

// The whole batch gets one notice before compaction. References are left as they are;
// renumerote_apres_suppressions lowers them afterwards.
void tpen_fichier::efface_elements(table_graphe table, const std::vector<int>& indices) {
    if (indices.empty()) return;
    if (journal()) journal()->avant_suppressions(table, indices);
    switch (table) {
    case table_graphe::etapes:
        compacte(table_etapes, indices);
        nb_etapes = table_size(table_etapes);
        break;
    case table_graphe::transitions:
        compacte(table_transitions, indices);
        nb_transitions = table_size(table_transitions);
        break;
    case table_graphe::liens:
        compacte(table_liens, indices);
        nb_liens = table_size(table_liens);
        break;
    }
}

// Links are never named by index, so removing links needs no renumbering and sends no notice.
void tpen_fichier::renumerote_apres_suppressions(table_graphe table, const std::vector<int>& indices) {
    if (indices.empty() || table == table_graphe::liens) return;
    if (journal()) journal()->avant_renumerotations(table, indices);
    decale_references(table, indices, false);
}

// With en_arriere false, references are lowered past the removed indices; with true, releve raises
// them back, the inverse mapping.
void tpen_fichier::decale_references(table_graphe table, const std::vector<int>& indices,
                                     bool en_arriere) {
    if (indices.empty() || table == table_graphe::liens) return;
    const renumerotation_groupee r(indices);
    if (table == table_graphe::etapes)
        renumerote_ensembles(table_transitions, &tpen_transition::etapes_amont,
                             &tpen_transition::etapes_aval, r, en_arriere);
    else
        renumerote_ensembles(table_etapes, &tpen_etape::transitions_amont,
                             &tpen_etape::transitions_aval, r, en_arriere);
    // Every sub-link of the matching type is remapped through the same map as the sets, so links
    // and sets stay in agreement.
    const int type = type_souslien(table);
    for (lien_graphique& l : table_liens)
        for (lien_graphique_elem& e : l.liste_liens)
            if (e.type_lien == type) e.ident = en_arriere ? r.releve(e.ident) : r.abaisse(e.ident);
}
