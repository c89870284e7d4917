// The queue of temporisation changes.
#include "sim/file_echeances.h"

// A negative n gives no room; every temporisation starts at -1, not counting.
file_echeances::file_echeances(int n) : position_(static_cast<std::size_t>(n < 0 ? 0 : n), -1) {}

void file_echeances::vider() {
    // Only the temporisations still in the heap are reset, so emptying costs the number counting,
    // not the number declared.
    for (const entree& e : tas_) position_[static_cast<std::size_t>(e.k)] = -1;
    tas_.clear();
}

int file_echeances::retirer_premiere() {
    // The root is the earliest change; the queue must not be empty here.
    const int k = tas_.front().k;
    oter(0);
    return k;
}

void file_echeances::programmer(int k, duree_ms temps) {
    const int p = position_[static_cast<std::size_t>(k)];
    // Not yet counting: the entry is appended, recorded by poser, then raised to its rank.
    if (p < 0) {
        tas_.push_back({temps, k});
        poser(tas_.size() - 1, tas_.back());
        monter(tas_.size() - 1);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(p);
    const duree_ms avant_changement = tas_[i].temps;
    tas_[i].temps = temps;
    // An earlier time can only belong nearer the root, a later or equal one only nearer the
    // leaves.
    if (temps < avant_changement)
        monter(i);
    else
        descendre(i);
}

void file_echeances::annuler(int k) {
    const int p = position_[static_cast<std::size_t>(k)];
    if (p >= 0) oter(static_cast<std::size_t>(p));
}

void file_echeances::poser(std::size_t i, const entree& e) {
    tas_[i] = e;
    // Every heap write goes through here, which keeps position_ the inverse of tas_.
    position_[static_cast<std::size_t>(e.k)] = static_cast<int>(i);
}

void file_echeances::monter(std::size_t i) {
    const entree e = tas_[i];
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!avant(e, tas_[parent])) break;
        poser(i, tas_[parent]);
        i = parent;
    }
    poser(i, e);
}

void file_echeances::descendre(std::size_t i) {
    const entree e = tas_[i];
    const std::size_t n = tas_.size();
    for (;;) {
        std::size_t enfant = 2 * i + 1;
        if (enfant >= n) break;
        // The earlier child by avant is the one compared, so the heap order holds once it moves
        // up.
        if (enfant + 1 < n && avant(tas_[enfant + 1], tas_[enfant])) ++enfant;
        if (!avant(tas_[enfant], e)) break;
        poser(i, tas_[enfant]);
        i = enfant;
    }
    poser(i, e);
}

// Removes the entry at i: the last entry takes its place and moves up or
// down to where it belongs.
void file_echeances::oter(std::size_t i) {
    position_[static_cast<std::size_t>(tas_[i].k)] = -1;
    const entree derniere = tas_.back();
    tas_.pop_back();
    if (i == tas_.size()) return;
    poser(i, derniere);
    monter(i);
    // monter may have moved the replacement, so its place is read again from position_; at most
    // one of the two calls moves it.
    descendre(static_cast<std::size_t>(position_[static_cast<std::size_t>(derniere.k)]));
}
