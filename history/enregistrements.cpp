/*
 * Builds the undo records of a chart (tpen_fichier). Each record holds what one change replaced
 * and exchanges it with the chart on every bascule, so the same object undoes and then redoes.
 * image swaps a whole element and position only its x and y; presence, presences and ajouts move
 * elements between a table and the record; the renumbering records pass a direction to the chart's
 * decale_references; en_tete_avant swaps one header part. annonce tells the journal which indices
 * a bascule is about to touch, and octets estimates the memory a record holds through bloc and the
 * tas overloads.
 */
#include "history/enregistrements.h"

#include <string>
#include <utility>
#include <vector>

// Rounds n bytes plus 8 up to a multiple of 16, with 32 as the least. For n = 1, 24 is masked down
// to 16 and then raised to 32; for n = 40, 63 is masked down to 48. A request of 0 costs nothing.
std::size_t bloc(std::size_t n) {
    if (n == 0) return 0;
    const std::size_t b = (n + 8 + 15) & ~static_cast<std::size_t>(15);
    return b < 32 ? 32 : b;
}

namespace {

// ---------------------------------------------------------------- heap sizes

std::size_t tas(const std::string& s) {
    // Short texts live inside the string object.
    return s.capacity() > 15 ? bloc(s.capacity() + 1) : 0;
}

std::size_t tas(const ensemble_indices& s) {
    // Two values live inside the set object, more in one block.
    return bloc(s.capacite_tas() * sizeof(int));
}

// Declared ahead so that tas_tableau and the element overloads can call one another whatever their
// order below.
std::size_t tas(const tpen_action& a);
std::size_t tas(const lien_graphique_elem& l);
std::size_t tas(const gt_declaration_variables& d);
std::size_t tas(const tpen_etape& e);
std::size_t tas(const tpen_transition& t);
std::size_t tas(const lien_graphique& l);

// Counts the vector's capacity, not its size, since reserved slots are allocated too, then adds
// each element's own heap blocks.
template <class T>
std::size_t tas_tableau(const std::vector<T>& v) {
    std::size_t n = bloc(v.capacity() * sizeof(T));
    for (const T& e : v) n += tas(e);
    return n;
}

std::size_t tas(const tpen_action& a) { return tas(a.condition); }

std::size_t tas(const tpen_etape& e) {
    return tas(e.nom_etape) + tas_tableau(e.actions) + tas(e.transitions_amont) +
           tas(e.transitions_aval);
}

std::size_t tas(const tpen_transition& t) {
    return tas(t.receptivite) + tas(t.etapes_amont) + tas(t.etapes_aval);
}

// For a link element, only its coordinate buffer is counted.
std::size_t tas(const lien_graphique_elem& l) { return bloc(l.ligne.coords.capacity() * sizeof(long)); }

std::size_t tas(const lien_graphique& l) { return tas_tableau(l.liste_liens); }

std::size_t tas(const gt_declaration_variables& d) { return tas(d.type_var) + tas(d.nom_var); }

// ---------------------------------------------------------------- tables

template <class T>
std::vector<T>& table_de(tpen_fichier& f);
template <>
std::vector<tpen_etape>& table_de(tpen_fichier& f) { return f.table_etapes; }
template <>
std::vector<tpen_transition>& table_de(tpen_fichier& f) { return f.table_transitions; }
template <>
std::vector<lien_graphique>& table_de(tpen_fichier& f) { return f.table_liens; }

// The const form reuses the non-const specialisations; the cast only lets it reach them, and
// nothing is written through it here.
template <class T>
const std::vector<T>& table_de(const tpen_fichier& f) {
    return table_de<T>(const_cast<tpen_fichier&>(f));
}

// Maps each element type to the table_graphe value the journal is told about.
template <class T>
table_graphe table_enum();
template <>
table_graphe table_enum<tpen_etape>() { return table_graphe::etapes; }
template <>
table_graphe table_enum<tpen_transition>() { return table_graphe::transitions; }
template <>
table_graphe table_enum<lien_graphique>() { return table_graphe::liens; }

// The counts follow the tables.
void recompte(tpen_fichier& f) {
    // Called after every insertion or erasure, so that the three counts match the vectors' sizes.
    f.nb_etapes = static_cast<int>(f.table_etapes.size());
    f.nb_transitions = static_cast<int>(f.table_transitions.size());
    f.nb_liens = static_cast<int>(f.table_liens.size());
}

// ---------------------------------------------------------------- records

template <class T>
class image final : public enregistrement {
public:
    // Copies the element at index when the record is made; that copy is the state the change
    // replaces.
    image(const tpen_fichier& f, int i) : index(i), valeur(table_de<T>(f)[static_cast<std::size_t>(i)]) {}
    // One swap both restores the saved value and keeps the one it replaces, so the next bascule
    // redoes the change; the direction flag is not needed.
    void bascule(tpen_fichier& f, bool) override {
        std::swap(table_de<T>(f)[static_cast<std::size_t>(index)], valeur);
    }
    // True when the element now equals the saved copy, that is, when the change left it as it was.
    bool sans_effet(const tpen_fichier& f) const override {
        return table_de<T>(f)[static_cast<std::size_t>(index)] == valeur;
    }
    std::size_t octets() const override { return bloc(sizeof(*this)) + tas(valeur); }
    void annonce(journal_modifications& j, bool) const override {
        j.avant_modification(table_enum<T>(), index);
    }

private:
    int index;
    T valeur;
};

template <class T>
class position final : public enregistrement {
public:
    // Only the coordinates are kept and swapped, so a move costs a fixed-size record whatever the
    // element holds.
    position(const tpen_fichier& f, int i) : index(i) {
        const T& e = table_de<T>(f)[static_cast<std::size_t>(i)];
        x = e.x;
        y = e.y;
    }
    void bascule(tpen_fichier& f, bool) override {
        T& e = table_de<T>(f)[static_cast<std::size_t>(index)];
        std::swap(e.x, x);
        std::swap(e.y, y);
    }
    bool sans_effet(const tpen_fichier& f) const override {
        const T& e = table_de<T>(f)[static_cast<std::size_t>(index)];
        return e.x == x && e.y == y;
    }
    std::size_t octets() const override { return bloc(sizeof(*this)); }
    void annonce(journal_modifications& j, bool) const override {
        j.avant_deplacement(table_enum<T>(), index);
    }

private:
    int index;
    int x = 0;
    int y = 0;
};

// An element that is in the table at `index` or kept here, in turn.
template <class T>
class presence final : public enregistrement {
public:
    // With present true, the element is in the table and valeur is empty; with present false,
    // valeur holds the element and bascule inserts it at index.
    presence(int i, bool present, T v = T()) : index(i), dedans(present), valeur(std::move(v)) {}
    void bascule(tpen_fichier& f, bool) override {
        std::vector<T>& t = table_de<T>(f);
        const auto place = t.begin() + index;
        // Taking out moves the element into valeur before the erase. Putting back inserts it and
        // leaves a default value behind, so octets stops counting its heap.
        if (dedans) {
            valeur = std::move(*place);
            t.erase(place);
        } else {
            t.insert(place, std::move(valeur));
            valeur = T();
        }
        dedans = !dedans;
        recompte(f);
    }
    // Always false: an insertion or a removal changes the table in every case.
    bool sans_effet(const tpen_fichier&) const override { return false; }
    std::size_t octets() const override { return bloc(sizeof(*this)) + tas(valeur); }
    void annonce(journal_modifications& j, bool) const override {
        if (dedans)
            j.avant_suppression(table_enum<T>(), index);
        else
            j.avant_insertion(table_enum<T>(), index);
    }

private:
    int index;
    bool dedans;
    T valeur;
};

// Elements that are in the table at increasing indices, or kept here, in
// turn: taken out together and put back together, each pass one walk over
// the table.
template <class T>
class presences final : public enregistrement {
public:
    // Moves the elements at the listed indices into valeurs, and the record starts with dedans
    // false; the indices must be increasing for the walks in bascule.
    presences(std::vector<T>& t, const std::vector<int>& i) : indices(i) {
        valeurs.reserve(indices.size());
        for (int k : indices) valeurs.push_back(std::move(t[static_cast<std::size_t>(k)]));
    }
    void bascule(tpen_fichier& f, bool) override {
        std::vector<T>& t = table_de<T>(f);
        if (dedans) {
            valeurs.reserve(indices.size());
            for (int k : indices) valeurs.push_back(std::move(t[static_cast<std::size_t>(k)]));
            // One pass compacts the table: every element not listed is moved down to slot ecrit,
            // and listed ones are skipped. With t = A B C D E and indices 1, 3, valeurs gets B D
            // and the table becomes A C E.
            std::size_t ecrit = 0, j = 0;
            for (std::size_t i = 0; i < t.size(); ++i) {
                if (j < indices.size() && static_cast<std::size_t>(indices[j]) == i) {
                    ++j;
                    continue;
                }
                if (ecrit != i) t[ecrit] = std::move(t[i]);
                ++ecrit;
            }
            t.resize(ecrit);
        } else {
            // From the end, so that every element moves once; those below
            // the first index stay where they are.
            const std::size_t ancienne = t.size();
            t.resize(ancienne + indices.size());
            std::size_t lu = ancienne, j = indices.size();
            // Continuing that example: the table grows to 5 and lu = 3. At i = 4, E comes from
            // slot 2; i = 3 takes D; i = 2 takes C from slot 1; i = 1 takes B. The loop stops with
            // j = 0, and A stays in slot 0.
            for (std::size_t i = t.size(); j > 0;) {
                --i;
                if (static_cast<std::size_t>(indices[j - 1]) == i)
                    t[i] = std::move(valeurs[--j]);
                else
                    t[i] = std::move(t[--lu]);
            }
            // Asks to release the buffer, whose capacity octets would otherwise keep counting
            // while the elements are back in the table.
            valeurs.clear();
            valeurs.shrink_to_fit();
        }
        dedans = !dedans;
        recompte(f);
    }
    bool sans_effet(const tpen_fichier&) const override { return false; }
    std::size_t octets() const override {
        return bloc(sizeof(*this)) + bloc(indices.capacity() * sizeof(int)) + tas_tableau(valeurs);
    }
    void annonce(journal_modifications& j, bool) const override {
        if (dedans)
            j.avant_suppressions(table_enum<T>(), indices);
        else
            j.avant_insertions(table_enum<T>(), indices);
    }

private:
    std::vector<int> indices;
    bool dedans = false;     // whether the elements are in the table
    std::vector<T> valeurs;  // the elements while they are out of it
};

// The elements appended at the end of the table from index `premier`, in
// the table or kept here, in turn.
template <class T>
class ajouts final : public enregistrement {
public:
    // premier is where the appended elements begin and nombre is their count; the record starts
    // with them in the table (dedans true).
    ajouts(int p, int n) : premier(p), nombre(n) {}
    void bascule(tpen_fichier& f, bool) override {
        std::vector<T>& t = table_de<T>(f);
        const auto debut = t.begin() + premier;
        if (dedans) {
            // Everything from premier to the end is moved out, so these are the record's elements
            // only while the table still ends where they ended.
            valeurs.assign(std::make_move_iterator(debut), std::make_move_iterator(t.end()));
            t.erase(debut, t.end());
        } else {
            t.insert(t.end(), std::make_move_iterator(valeurs.begin()),
                     std::make_move_iterator(valeurs.end()));
            valeurs.clear();
            valeurs.shrink_to_fit();
        }
        dedans = !dedans;
        recompte(f);
    }
    bool sans_effet(const tpen_fichier&) const override { return false; }
    std::size_t octets() const override { return bloc(sizeof(*this)) + tas_tableau(valeurs); }
    void annonce(journal_modifications& j, bool) const override {
        // Undone, the table ends where it ended when the elements came.
        std::vector<int> indices(static_cast<std::size_t>(nombre));
        // For premier = 4 and nombre = 2, the journal hears of indices 4 and 5.
        for (int i = 0; i < nombre; ++i) indices[static_cast<std::size_t>(i)] = premier + i;
        if (dedans)
            j.avant_suppressions(table_enum<T>(), indices);
        else
            j.avant_insertions(table_enum<T>(), indices);
    }

private:
    int premier;
    int nombre;
    bool dedans = true;
    std::vector<T> valeurs;
};

class renumerotation_multiple final : public enregistrement {
public:
    renumerotation_multiple(table_graphe t, const std::vector<int>& i) : table(t), indices(i) {}
    // The direction is passed to the chart, which does the renumbering; annonce names a backward
    // pass as relevés and a forward pass as renumérotations.
    void bascule(tpen_fichier& f, bool en_arriere) override {
        f.decale_references(table, indices, en_arriere);
    }
    bool sans_effet(const tpen_fichier&) const override { return false; }
    std::size_t octets() const override {
        return bloc(sizeof(*this)) + bloc(indices.capacity() * sizeof(int));
    }
    void annonce(journal_modifications& j, bool en_arriere) const override {
        if (en_arriere)
            j.avant_releves(table, indices);
        else
            j.avant_renumerotations(table, indices);
    }

private:
    table_graphe table;
    std::vector<int> indices;
};

class renumerotation_references final : public enregistrement {
public:
    renumerotation_references(table_graphe t, int k) : table(t), index(k) {}
    void bascule(tpen_fichier& f, bool en_arriere) override {
        // Passes -1 going forward and +1 going backward to decale_references for index k.
        f.decale_references(table, index, en_arriere ? +1 : -1);
    }
    bool sans_effet(const tpen_fichier&) const override { return false; }
    std::size_t octets() const override { return bloc(sizeof(*this)); }
    void annonce(journal_modifications& j, bool en_arriere) const override {
        if (en_arriere)
            j.avant_releve(table, index);
        else
            j.avant_renumerotation(table, index);
    }

private:
    table_graphe table;
    int index;
};

class en_tete_avant final : public enregistrement {
public:
    // Copies only the chosen part; the other members stay empty, and since bloc(0) is 0 they add
    // nothing to octets beyond the object itself.
    en_tete_avant(const tpen_fichier& f, en_tete p) : partie(p) {
        switch (partie) {
        case en_tete::inputs: signaux = f.table_inputs; break;
        case en_tete::outputs: signaux = f.table_outputs; break;
        case en_tete::assertions: textes = f.table_assertions; break;
        case en_tete::nom_module: nom = f.nom_module; break;
        }
    }
    // Each swap restores the saved part and keeps the current one; the matching count is reset
    // from the table's new size.
    void bascule(tpen_fichier& f, bool) override {
        switch (partie) {
        case en_tete::inputs:
            std::swap(f.table_inputs, signaux);
            f.nb_inputs = static_cast<int>(f.table_inputs.size());
            break;
        case en_tete::outputs:
            std::swap(f.table_outputs, signaux);
            f.nb_outputs = static_cast<int>(f.table_outputs.size());
            break;
        case en_tete::assertions:
            std::swap(f.table_assertions, textes);
            f.nb_assertions = static_cast<int>(f.table_assertions.size());
            break;
        case en_tete::nom_module: std::swap(f.nom_module, nom); break;
        }
    }
    bool sans_effet(const tpen_fichier& f) const override {
        switch (partie) {
        case en_tete::inputs: return f.table_inputs == signaux;
        case en_tete::outputs: return f.table_outputs == signaux;
        case en_tete::assertions: return f.table_assertions == textes;
        case en_tete::nom_module: return f.nom_module == nom;
        }
        // Reached only with a value outside the four listed parts.
        return false;
    }
    std::size_t octets() const override {
        return bloc(sizeof(*this)) + tas_tableau(signaux) + tas_tableau(textes) + tas(nom);
    }
    void annonce(journal_modifications& j, bool) const override { j.avant_modification(partie); }

private:
    en_tete partie;
    std::vector<gt_declaration_variables> signaux;
    std::vector<std::string> textes;
    std::string nom;
};

// One record class for each kind of element.
template <template <class> class R, class... A>
std::unique_ptr<enregistrement> selon_table(table_graphe table, A&&... a) {
    // Picks the record's element type from the table; a value outside the three listed gives
    // nullptr.
    switch (table) {
    case table_graphe::etapes: return std::make_unique<R<tpen_etape>>(std::forward<A>(a)...);
    case table_graphe::transitions:
        return std::make_unique<R<tpen_transition>>(std::forward<A>(a)...);
    case table_graphe::liens: return std::make_unique<R<lien_graphique>>(std::forward<A>(a)...);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<enregistrement> image_element(const tpen_fichier& f, table_graphe table, int index) {
    return selon_table<image>(table, f, index);
}

std::unique_ptr<enregistrement> position_element(const tpen_fichier& f, table_graphe table,
                                                 int index) {
    // Any table other than etapes gives a transition record, so only steps and transitions have
    // position records.
    if (table == table_graphe::etapes) return std::make_unique<position<tpen_etape>>(f, index);
    return std::make_unique<position<tpen_transition>>(f, index);
}

std::unique_ptr<enregistrement> ajout_element(table_graphe table, int index) {
    // The element already sits at index, so the record starts present and keeps nothing; its first
    // bascule removes the element.
    return selon_table<presence>(table, index, true);
}

std::unique_ptr<enregistrement> suppression_element(tpen_fichier& f, table_graphe table, int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    switch (table) {
    case table_graphe::etapes:
        // The element is moved out of its slot into the record, which starts absent; the slot
        // itself stays in the table, moved from.
        return std::make_unique<presence<tpen_etape>>(index, false, std::move(f.table_etapes[i]));
    case table_graphe::transitions:
        return std::make_unique<presence<tpen_transition>>(index, false,
                                                           std::move(f.table_transitions[i]));
    case table_graphe::liens:
        return std::make_unique<presence<lien_graphique>>(index, false, std::move(f.table_liens[i]));
    }
    return nullptr;
}

std::unique_ptr<enregistrement> ajout_elements(table_graphe table, int premier, int nombre) {
    return selon_table<ajouts>(table, premier, nombre);
}

std::unique_ptr<enregistrement> suppression_elements(tpen_fichier& f, table_graphe table,
                                                     const std::vector<int>& indices) {
    switch (table) {
    case table_graphe::etapes:
        // The listed elements are moved out into the record; their slots stay in the table, moved
        // from.
        return std::make_unique<presences<tpen_etape>>(f.table_etapes, indices);
    case table_graphe::transitions:
        return std::make_unique<presences<tpen_transition>>(f.table_transitions, indices);
    case table_graphe::liens:
        return std::make_unique<presences<lien_graphique>>(f.table_liens, indices);
    }
    return nullptr;
}

std::unique_ptr<enregistrement> renumerotation_groupee(table_graphe table,
                                                       const std::vector<int>& indices) {
    return std::make_unique<renumerotation_multiple>(table, indices);
}

// k is the index whose references the chart shifts.
std::unique_ptr<enregistrement> renumerotation(table_graphe table, int k) {
    return std::make_unique<renumerotation_references>(table, k);
}

std::unique_ptr<enregistrement> image_en_tete(const tpen_fichier& f, en_tete partie) {
    // Made before the header part changes, so the record holds the part's old value.
    return std::make_unique<en_tete_avant>(f, partie);
}
