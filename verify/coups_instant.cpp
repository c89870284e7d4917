// Which inputs, events and delays the exploration varies.
#include "verify/coups_instant.h"

#include <numeric>

void lectures_entrees::lire(const grafcet_jouable& g, const programme_jeu& e, bool receptivite) {
    e.pour_chaque_operande([&](const operande_jeu& o) {
        const std::size_t i = static_cast<std::size_t>(o.index);
        if (o.genre == operande_jeu::ENTREE) {
            if (!g.entrees[i].evenement)
                booleennes[i] = 1;
            else if (receptivite)
                evenements[i] = 1;
        } else if (o.genre == operande_jeu::TICK && receptivite) {
            tick = true;
        }
    });
}

// gcd starts at 0 because gcd(0, d) is d. Delays of 300 and 500 give 100. Delays that are not
// positive are skipped, so a chart without positive delays gets 0, meaning time never passes.
duree_ms coups_instant::unite_du_grafcet(const grafcet_jouable& g) {
    duree_ms unite = 0;
    for (const temporisation_jeu& t : g.temporisations)
        for (duree_ms d : {t.t1, t.t2})
            if (d > 0) unite = std::gcd(unite, d);
    return unite;
}

coups_instant coups_instant::du_grafcet(const grafcet_jouable& g) {
    lectures_entrees lues(g);
    for (int t = 0; t < g.nb_transitions(); ++t) {
        // A transition's event part and bool part are both read as receptivities, so both may add
        // events and the tick.
        lues.lire(g, g.evenement(t), true);
        lues.lire(g, g.booleen(t), true);
    }
    for (int s = 0; s < g.nb_etapes(); ++s)
        for (const action_jeu& a : g.actions(s))
            if (a.genre == action_jeu::MISE_A_1 || a.genre == action_jeu::MISE_A_0)
                lues.lire(g, g.condition(a), false);
    // An input that drives a temporisation is varied even when no expression reads it.
    for (const temporisation_jeu& t : g.temporisations)
        if (t.variable.genre == operande_jeu::ENTREE)
            lues.booleennes[static_cast<std::size_t>(t.variable.index)] = 1;
    for (const expression_jeu& a : g.assertions) lues.lire(g, a.programme(), false);
    return coups_instant(g, lues, unite_du_grafcet(g));
}

coups_instant::coups_instant(const grafcet_jouable& g, const lectures_entrees& lues, duree_ms unite)
    : unite_(unite), tick_(lues.tick) {
    for (std::size_t i = 0; i < g.entrees.size(); ++i) {
        if (lues.booleennes[i]) entrees_.push_back(static_cast<int>(i));
        if (lues.evenements[i]) evenements_.push_back(static_cast<int>(i));
    }
    // The choices are none, then the tick when it is read, then each event. With the tick and two
    // events that makes 4.
    nb_choix_ = 1 + (tick_ ? 1 : 0) + evenements_.size();
    // Past the limit, n is taken as 0 so the shift stays in range. The exploration then stops with
    // TROP_D_ENTREES instead.
    const std::size_t n = trop_d_entrees() ? 0 : entrees_.size();
    masque_valeurs_ = (std::uint64_t{1} << n) - 1;
    // Three inputs and 4 choices give 32 instants at the same time, numbered 0 to 31. The delayed
    // ones follow as 32 to 63.
    par_delai_ = nb_choix_ << n;
}

void coups_instant::decrire(std::uint64_t coup, instant& i) const {
    const std::size_t n = entrees_.size();
    const std::uint64_t v = valeurs(coup);
    const std::uint64_t c = choix(coup);
    i.delai = delai(coup) ? unite_ : 0;
    i.changements.valeurs.resize(n);
    // Bit k of v is the value of entrees_[k].
    for (std::size_t k = 0; k < n; ++k) i.changements.valeurs[k] = {entrees_[k], (v >> k) & 1u};
    i.changements.evenements.clear();
    i.changements.tick = false;
    // When the tick is varied, choice 1 is the tick and choice 2 is evenements_[0].
    if (c == 0) return;
    if (tick_ && c == 1)
        i.changements.tick = true;
    else
        i.changements.evenements.push_back(evenements_[c - 1 - (tick_ ? 1 : 0)]);
}
