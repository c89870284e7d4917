// An ordered set of distinct ints held in one sorted array: the first two
// values sit inside the object, more go to one heap block. The set behaves
// as a std::set<int> for the members the chart uses and iterates in the same
// increasing order. Moving one costs a copy of 16 bytes, and the values of a
// set are contiguous, so a table of elements holding such sets is moved,
// shifted and renumbered without visiting scattered tree nodes.
#ifndef KVQ_SUPPORT_ENSEMBLE_INDICES_H
#define KVQ_SUPPORT_ENSEMBLE_INDICES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <set>
#include <utility>

class ensemble_indices {
public:
    using value_type = int;
    using key_type = int;
    using size_type = std::size_t;
    using const_iterator = const int*;
    using iterator = const_iterator;  // values are never changed through an iterator
    using const_reference = const int&;
    using reference = const int&;

    ensemble_indices() noexcept {}
    ensemble_indices(std::initializer_list<int> valeurs) {
        for (int v : valeurs) insert(v);
    }
    // The same values as a std::set<int>, already in order.
    ensemble_indices(const std::set<int>& s) {  // NOLINT: implicit, as a set literal is
        reserve(s.size());
        for (int v : s) donnees()[taille_++] = v;
    }
    ensemble_indices(const ensemble_indices& o) {
        reserve(o.taille_);
        std::memcpy(donnees(), o.donnees(), o.taille_ * sizeof(int));
        taille_ = o.taille_;
    }
    ensemble_indices(ensemble_indices&& o) noexcept { prend(o); }
    ensemble_indices& operator=(const ensemble_indices& o) {
        if (this != &o) {
            taille_ = 0;
            reserve(o.taille_);
            std::memcpy(donnees(), o.donnees(), o.taille_ * sizeof(int));
            taille_ = o.taille_;
        }
        return *this;
    }
    ensemble_indices& operator=(ensemble_indices&& o) noexcept {
        if (this != &o) {
            libere();
            prend(o);
        }
        return *this;
    }
    ~ensemble_indices() { libere(); }

    const_iterator begin() const noexcept { return donnees(); }
    const_iterator end() const noexcept { return donnees() + taille_; }
    size_type size() const noexcept { return taille_; }
    bool empty() const noexcept { return taille_ == 0; }
    // The values the heap block has room for; 0 while they sit in the object.
    size_type capacite_tas() const noexcept { return sur_tas() ? capacite_ : 0; }

    const_iterator lower_bound(int v) const { return std::lower_bound(begin(), end(), v); }
    const_iterator find(int v) const {
        const_iterator p = lower_bound(v);
        return p != end() && *p == v ? p : end();
    }
    size_type count(int v) const { return find(v) != end() ? 1 : 0; }

    std::pair<iterator, bool> insert(int v) {
        const int* p = lower_bound(v);
        if (p != end() && *p == v) return {p, false};
        return {insere_a(static_cast<std::size_t>(p - begin()), v), true};
    }
    // Values inserted in increasing order with end() as the hint are appended.
    iterator insert(const_iterator indice, int v) {
        if (indice == end() && (taille_ == 0 || end()[-1] < v))
            return insere_a(taille_, v);
        return insert(v).first;
    }
    size_type erase(int v) {
        const_iterator p = find(v);
        if (p == end()) return 0;
        erase(p);
        return 1;
    }
    iterator erase(const_iterator p) {
        int* d = donnees();
        const std::size_t i = static_cast<std::size_t>(p - d);
        std::memmove(d + i, d + i + 1, (taille_ - i - 1) * sizeof(int));
        --taille_;
        return d + i;
    }
    void clear() noexcept { taille_ = 0; }

    // Element k of the referenced table left it (delta -1): k itself is
    // dropped and every value above k goes down by one. Delta +1 undoes it:
    // every value from k on goes up by one. The order never changes.
    void decale(int k, int delta) {
        if (taille_ == 0 || end()[-1] < k) return;
        int* d = donnees();
        std::size_t i = static_cast<std::size_t>(lower_bound(k) - d);
        if (delta < 0 && d[i] == k) erase(d + i);
        for (; i < taille_; ++i) d[i] += delta;
    }

    friend bool operator==(const ensemble_indices& a, const ensemble_indices& b) {
        return a.taille_ == b.taille_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const ensemble_indices& a, const ensemble_indices& b) {
        return !(a == b);
    }
    friend bool operator==(const ensemble_indices& a, const std::set<int>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const std::set<int>& a, const ensemble_indices& b) { return b == a; }
    friend bool operator!=(const ensemble_indices& a, const std::set<int>& b) { return !(a == b); }
    friend bool operator!=(const std::set<int>& a, const ensemble_indices& b) { return !(b == a); }
    // As {0, 2}.
    friend std::ostream& operator<<(std::ostream& out, const ensemble_indices& s) {
        out << '{';
        for (const int* p = s.begin(); p != s.end(); ++p) out << (p == s.begin() ? "" : ", ") << *p;
        return out << '}';
    }

private:
    static constexpr std::uint32_t dans_objet = 2;

    union {
        int local_[dans_objet] = {0, 0};
        int* tas_;
    };
    std::uint32_t taille_ = 0;
    std::uint32_t capacite_ = dans_objet;

    bool sur_tas() const noexcept { return capacite_ > dans_objet; }
    int* donnees() noexcept { return sur_tas() ? tas_ : local_; }
    const int* donnees() const noexcept { return sur_tas() ? tas_ : local_; }

    void libere() noexcept {
        if (sur_tas()) delete[] tas_;
        capacite_ = dans_objet;
        taille_ = 0;
    }
    // Takes o's values and leaves o empty.
    void prend(ensemble_indices& o) noexcept {
        taille_ = o.taille_;
        capacite_ = o.capacite_;
        if (o.sur_tas())
            tas_ = o.tas_;
        else
            std::memcpy(local_, o.local_, sizeof(local_));
        o.capacite_ = dans_objet;
        o.taille_ = 0;
    }
    // Room for n values; the values held stay.
    void reserve(std::size_t n) {
        if (n <= capacite_) return;
        int* bloc = new int[n];
        std::memcpy(bloc, donnees(), taille_ * sizeof(int));
        if (sur_tas()) delete[] tas_;
        tas_ = bloc;
        capacite_ = static_cast<std::uint32_t>(n);
    }
    int* insere_a(std::size_t i, int v) {
        if (taille_ == capacite_) reserve(2 * static_cast<std::size_t>(capacite_));
        int* d = donnees();
        std::memmove(d + i + 1, d + i, (taille_ - i) * sizeof(int));
        d[i] = v;
        ++taille_;
        return d + i;
    }
};

#endif
