// The instants that may follow a stable state, numbered: any values of some
// bool inputs, with at most one of some event inputs or the tick fired or
// none, at the same time or one time unit g later.
//
// For a whole chart (du_grafcet) only what can change what is observed is
// varied: a bool input that no receptivity, temporisation, S or R condition
// or assertion reads, an event that no receptivity reads, and the tick when
// no receptivity reads it are left alone, since their values change
// nothing that the exploration looks at.
#ifndef KVQ_VERIFY_COUPS_INSTANT_H
#define KVQ_VERIFY_COUPS_INSTANT_H

#include <cstdint>
#include <vector>

#include "sim/grafcet_jouable.h"
#include "sim/joueur_grafcet.h"

// What an expression reads of the inputs: per input whether it reads it as
// a bool input or as an event (`receptivite` set: events count in
// receptivities only), and whether it reads the tick.
struct lectures_entrees {
    std::vector<char> booleennes, evenements;
    bool tick = false;

    explicit lectures_entrees(const grafcet_jouable& grafcet)
        : booleennes(grafcet.entrees.size(), 0), evenements(grafcet.entrees.size(), 0) {}
    void lire(const grafcet_jouable& grafcet, const programme_jeu& e, bool receptivite);
};

class coups_instant {
public:
    // The largest number of bool inputs varied: 2^LIMITE_ENTREES value sets
    // per instant already make an exploration that no one waits for.
    static constexpr int LIMITE_ENTREES = 24;

    // Varies `lues`' bool inputs and events, in table order; time passes by
    // `unite` (0: it never passes).
    coups_instant(const grafcet_jouable& grafcet, const lectures_entrees& lues, duree_ms unite);
    // What the exploration of a chart compiled with its assertions varies.
    static coups_instant du_grafcet(const grafcet_jouable& grafcet);

    // The time unit g: the greatest common divisor of the temporisations'
    // delays, 0 when there is none.
    static duree_ms unite_du_grafcet(const grafcet_jouable& grafcet);
    duree_ms unite() const { return unite_; }
    // The bool inputs varied and the events that may be fired, in table order.
    const std::vector<int>& entrees() const { return entrees_; }
    const std::vector<int>& evenements() const { return evenements_; }
    bool tick() const { return tick_; }
    bool trop_d_entrees() const { return static_cast<int>(entrees_.size()) > LIMITE_ENTREES; }

    // How many instants there are when time may pass (a clock is running)
    // or not. The numbers below nombre(false) are those at the same time.
    std::uint64_t nombre(bool temps_qui_passe) const {
        return (temps_qui_passe && unite_ > 0 ? 2 : 1) * par_delai_;
    }
    // The parts of instant `coup`: the values of the bool inputs (bit k for
    // entrees()[k]), the choice of event (0 none, then the tick when it is
    // varied, then evenements() in order) and whether time passes.
    std::uint64_t valeurs(std::uint64_t coup) const { return coup & masque_valeurs_; }
    std::uint64_t choix(std::uint64_t coup) const { return (coup >> entrees_.size()) % nb_choix_; }
    bool delai(std::uint64_t coup) const { return coup >= par_delai_; }
    std::uint64_t nb_choix() const { return nb_choix_; }
    // The instant of those parts.
    std::uint64_t numero(std::uint64_t valeurs, std::uint64_t choix, bool delai) const {
        return (delai ? par_delai_ : 0) + (choix << entrees_.size()) + valeurs;
    }

    // What instant `coup` changes, and how long after the previous one it
    // comes (0 or unite()).
    struct instant {
        changements_instant changements;
        duree_ms delai = 0;
    };
    // Fills `i` for `coup` (below nombre(true)); `i` is reused from one call
    // to the next.
    void decrire(std::uint64_t coup, instant& i) const;

private:
    duree_ms unite_ = 0;
    std::vector<int> entrees_;
    std::vector<int> evenements_;
    bool tick_ = false;
    std::uint64_t nb_choix_ = 1;  // none, the tick, each event
    std::uint64_t masque_valeurs_ = 0;
    std::uint64_t par_delai_ = 1;
};

#endif
