// The temporisations that are counting, ordered by the time at which each
// will change value: a binary heap indexed by temporisation, holding at most
// one entry per temporisation. Programming, moving, cancelling a change and
// taking the first one each cost O(log n) in the number counting; nothing
// ever scans all temporisations.
#ifndef KVQ_SIM_FILE_ECHEANCES_H
#define KVQ_SIM_FILE_ECHEANCES_H

#include <cstddef>
#include <vector>

#include "check/receptivity_vocabulary.h"

class file_echeances {
public:
    // Room for temporisations 0 to n - 1, none counting.
    explicit file_echeances(int n = 0);

    void vider();
    bool vide() const { return tas_.empty(); }
    std::size_t taille() const { return tas_.size(); }

    // The first change: its time and its temporisation. Only when !vide().
    duree_ms premiere() const { return tas_.front().temps; }
    int premiere_temporisation() const { return tas_.front().k; }
    // Takes the first change out of the queue; its temporisation.
    int retirer_premiere();

    // Temporisation k changes at `temps`, whether or not it was counting.
    void programmer(int k, duree_ms temps);
    // Temporisation k no longer changes.
    void annuler(int k);
    bool programmee(int k) const { return position_[static_cast<std::size_t>(k)] >= 0; }
    // When temporisation k changes; only when programmee(k).
    duree_ms echeance(int k) const {
        return tas_[static_cast<std::size_t>(position_[static_cast<std::size_t>(k)])].temps;
    }

private:
    struct entree {
        duree_ms temps;
        int k;
    };
    // Earlier first; at one time, by temporisation, so the order is total.
    static bool avant(const entree& a, const entree& b) {
        return a.temps < b.temps || (a.temps == b.temps && a.k < b.k);
    }
    void poser(std::size_t i, const entree& e);
    void monter(std::size_t i);
    void descendre(std::size_t i);
    void oter(std::size_t i);

    std::vector<entree> tas_;
    std::vector<int> position_;  // each temporisation's place in tas_, -1 when not counting
};

#endif
