// The state of a played chart packed into a few 64-bit words, for storing
// millions of them: one bit per step, per stored-output memory and per bool
// input that a temporisation follows, and per temporisation its value and
// its clock as the number of time units g left before it changes (0 when it
// is not counting). Only what decides how the chart goes on is kept: the
// bool outputs follow from the rest, and every other input is set again by
// each instant explored.
#ifndef KVQ_VERIFY_CODAGE_ETAT_H
#define KVQ_VERIFY_CODAGE_ETAT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/etat_jeu.h"
#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"

class codage_etat {
public:
    // `unite` is the time unit g, a divisor of every delay of the chart's
    // temporisations (0 when it has none).
    codage_etat(const grafcet_jouable& grafcet, duree_ms unite);

    std::size_t nb_mots() const { return nb_mots_; }
    std::size_t nb_bits() const { return nb_bits_; }

    // Writes the player's state, between two instants, into mots[0, nb_mots()).
    void coder(const joueur_grafcet& joueur, std::uint64_t* mots) const;
    // The player's state that `mots` holds, for joueur_grafcet::restaurer;
    // `etat`'s vectors are reused.
    void decoder(const std::uint64_t* mots, etat_jeu& etat) const;
    // Whether a temporisation is counting in the state `mots` holds.
    bool horloge_en_marche(const std::uint64_t* mots) const;

    // Where each thing is kept: step s at bit s; the memory of output o and
    // the value of bool input i, -1 when they are not kept; temporisation k's
    // value, followed by its clock's bits.
    std::ptrdiff_t position_memoire(int o) const { return position_memoire_[static_cast<std::size_t>(o)]; }
    std::ptrdiff_t position_entree(int i) const { return position_entree_[static_cast<std::size_t>(i)]; }
    std::size_t position_temporisation(int k) const { return horloges_[static_cast<std::size_t>(k)].position; }
    unsigned largeur_horloge(int k) const { return horloges_[static_cast<std::size_t>(k)].largeur; }

    static bool bit(const std::uint64_t* mots, std::size_t position) {
        return (mots[position / 64] >> (position % 64)) & 1u;
    }
    // ORs the `largeur` low bits of `valeur` into the bits from `position` on.
    static void poser_bits(std::uint64_t* mots, std::size_t position, unsigned largeur,
                           std::uint64_t valeur);

private:
    struct champ_horloge {
        std::size_t position;  // the value bit; the clock's bits follow it
        unsigned largeur;      // bits of the clock
    };

    const grafcet_jouable& g_;
    duree_ms unite_;
    std::vector<int> memoires_;  // outputs set or reset by S or R actions
    std::vector<int> entrees_;   // bool inputs followed by temporisations
    std::vector<champ_horloge> horloges_;  // one per temporisation
    std::vector<std::ptrdiff_t> position_memoire_, position_entree_;
    std::size_t debut_memoires_ = 0, debut_entrees_ = 0;
    std::size_t nb_bits_ = 0, nb_mots_ = 0;
};

#endif
