// Packing played states into words.
#include "verify/codage_etat.h"

#include <algorithm>

namespace {

// Reads `largeur` bits from `position`, across two words when the field straddles them: at
// position 60 with largeur 8, the 4 high bits of mots[0] are joined by the 4 low bits of mots[1]
// shifted up by 4.
std::uint64_t lire_bits(const std::uint64_t* mots, std::size_t position, unsigned largeur) {
    const std::size_t m = position / 64;
    const unsigned d = static_cast<unsigned>(position % 64);
    std::uint64_t v = mots[m] >> d;
    // Tested first so mots[m + 1] is touched only when the field goes past this word; d is then
    // never 0, so the shift is below 64.
    if (d + largeur > 64) v |= mots[m + 1] << (64 - d);
    // No mask for 64 bits, as shifting 1 by 64 is undefined.
    return largeur == 64 ? v : v & ((std::uint64_t{1} << largeur) - 1);
}

// Bits needed to hold valeur_max: 0 for 0, 3 for 5, at most 64.
unsigned largeur_pour(std::uint64_t valeur_max) {
    unsigned n = 0;
    while (n < 64 && (valeur_max >> n) != 0) ++n;
    return n;
}

}  // namespace

// Only ORs bits in, never clears them, so the words must start at zero, as coder makes them.
void codage_etat::poser_bits(std::uint64_t* mots, std::size_t position, unsigned largeur,
                             std::uint64_t v) {
    // Masked first so that high bits of v cannot spill into the fields that follow.
    if (largeur < 64) v &= (std::uint64_t{1} << largeur) - 1;
    const std::size_t m = position / 64;
    const unsigned d = static_cast<unsigned>(position % 64);
    mots[m] |= v << d;
    if (d + largeur > 64) mots[m + 1] |= v >> (64 - d);
}

// Lays the bits out in a fixed order: the steps from bit 0, then the stored memories, then the
// followed inputs, then for each temporisation a value bit and its clock.
codage_etat::codage_etat(const grafcet_jouable& grafcet, duree_ms unite)
    : g_(grafcet), unite_(unite) {
    std::vector<char> memorisee(grafcet.sorties.size(), 0);
    for (int s = 0; s < grafcet.nb_etapes(); ++s)
        for (const action_jeu& a : grafcet.actions(s))
            if (a.genre == action_jeu::MISE_A_1 || a.genre == action_jeu::MISE_A_0)
                memorisee[static_cast<std::size_t>(a.sortie)] = 1;
    // Collected by output index, so memoires_ is ascending with each output once, however many S
    // or R actions touch it.
    for (std::size_t o = 0; o < memorisee.size(); ++o)
        if (memorisee[o]) memoires_.push_back(static_cast<int>(o));
    for (std::size_t i = 0; i < grafcet.entrees.size(); ++i)
        if (!grafcet.temporisations_entree[i].empty()) entrees_.push_back(static_cast<int>(i));

    debut_memoires_ = grafcet.etapes.size();
    debut_entrees_ = debut_memoires_ + memoires_.size();
    // -1 marks an output or input that has no bit.
    position_memoire_.assign(grafcet.sorties.size(), -1);
    for (std::size_t k = 0; k < memoires_.size(); ++k)
        position_memoire_[static_cast<std::size_t>(memoires_[k])] = static_cast<std::ptrdiff_t>(debut_memoires_ + k);
    position_entree_.assign(grafcet.entrees.size(), -1);
    for (std::size_t k = 0; k < entrees_.size(); ++k)
        position_entree_[static_cast<std::size_t>(entrees_[k])] = static_cast<std::ptrdiff_t>(debut_entrees_ + k);
    std::size_t position = debut_entrees_ + entrees_.size();
    for (const temporisation_jeu& t : grafcet.temporisations) {
        // The clock is sized for the longer delay in units: t1 500, t2 2000 and unite 100 give 20
        // units, so 5 bits; unite 0 leaves the value bit alone.
        const duree_ms plus_long = std::max(t.t1, t.t2);
        const unsigned largeur =
            unite > 0 ? largeur_pour(static_cast<std::uint64_t>(plus_long / unite)) : 0;
        horloges_.push_back({position, largeur});
        position += 1 + largeur;
    }
    nb_bits_ = position;
    // At least one word, even when no bit is kept.
    nb_mots_ = std::max<std::size_t>(1, (position + 63) / 64);
}

void codage_etat::coder(const joueur_grafcet& j, std::uint64_t* mots) const {
    // Zeroed because poser_bits only ORs.
    std::fill(mots, mots + nb_mots_, 0);
    const std::size_t nb_etapes = g_.etapes.size();
    for (std::size_t s = 0; s < nb_etapes; ++s)
        if (j.active(static_cast<int>(s))) mots[s / 64] |= std::uint64_t{1} << (s % 64);
    for (std::size_t k = 0; k < memoires_.size(); ++k)
        if (j.memoire(memoires_[k])) poser_bits(mots, debut_memoires_ + k, 1, 1);
    for (std::size_t k = 0; k < entrees_.size(); ++k)
        if (j.entree(entrees_[k])) poser_bits(mots, debut_entrees_ + k, 1, 1);
    for (std::size_t k = 0; k < horloges_.size(); ++k) {
        const champ_horloge& h = horloges_[k];
        const int t = static_cast<int>(k);
        if (j.temporisation(t)) poser_bits(mots, h.position, 1, 1);
        const duree_ms echeance = j.echeance(t);
        // unite_ is divided by only when the clock has bits, which the constructor gives only for
        // a nonzero unit; a deadline of JAMAIS leaves the clock at 0.
        if (echeance != joueur_grafcet::JAMAIS && h.largeur > 0)
            poser_bits(mots, h.position + 1, h.largeur,
                       static_cast<std::uint64_t>((echeance - j.maintenant()) / unite_));
    }
}

void codage_etat::decoder(const std::uint64_t* mots, etat_jeu& e) const {
    // Outputs are not stored and come back as 0, as do memories and inputs that have no bit.
    e.actives.assign(g_.etapes.size(), 0);
    for (std::size_t s = 0; s < e.actives.size(); ++s) e.actives[s] = bit(mots, s) ? 1 : 0;
    e.memoires.assign(g_.sorties.size(), 0);
    for (std::size_t k = 0; k < memoires_.size(); ++k)
        e.memoires[static_cast<std::size_t>(memoires_[k])] = bit(mots, debut_memoires_ + k) ? 1 : 0;
    e.sorties.assign(g_.sorties.size(), 0);
    e.entrees.assign(g_.entrees.size(), 0);
    for (std::size_t k = 0; k < entrees_.size(); ++k)
        e.entrees[static_cast<std::size_t>(entrees_[k])] = bit(mots, debut_entrees_ + k) ? 1 : 0;
    e.valeurs_temporisations.assign(horloges_.size(), 0);
    // -1 marks a clock that is not counting; a stored 5 with unite 100 comes back as 500.
    e.restants.assign(horloges_.size(), -1);
    for (std::size_t k = 0; k < horloges_.size(); ++k) {
        const champ_horloge& h = horloges_[k];
        e.valeurs_temporisations[k] = bit(mots, h.position) ? 1 : 0;
        const std::uint64_t unites = h.largeur ? lire_bits(mots, h.position + 1, h.largeur) : 0;
        if (unites != 0) e.restants[k] = static_cast<duree_ms>(unites) * unite_;
    }
}

// True at the first clock field that is nonzero; a temporisation whose clock has no bits never
// counts as running.
bool codage_etat::horloge_en_marche(const std::uint64_t* mots) const {
    for (const champ_horloge& h : horloges_)
        if (h.largeur && lire_bits(mots, h.position + 1, h.largeur) != 0) return true;
    return false;
}
