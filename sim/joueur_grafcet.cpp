// Playing a chart: instants, rounds, edges, outputs and emissions.
#include "sim/joueur_grafcet.h"

#include <algorithm>

joueur_grafcet::joueur_grafcet(const grafcet_jouable& grafcet)
    : g_(grafcet),
      active_(grafcet.etapes.size(), 0),
      rang_actif_(grafcet.etapes.size(), -1),
      devenue_active_(grafcet.etapes.size(), 0),
      devenue_inactive_(grafcet.etapes.size(), 0),
      valeurs_(grafcet.entrees.size(), 0),
      survenus_(grafcet.entrees.size(), 0),
      sorties_(grafcet.sorties.size(), 0),
      cible_(grafcet.etapes.size(), 0),
      vue_(grafcet.transitions.size(), 0) {
    reinitialiser();
}

void joueur_grafcet::reinitialiser() {
    while (!actives_.empty()) desactiver(actives_.back());
    std::fill(valeurs_.begin(), valeurs_.end(), 0);
    effacer_sorties();
    commencer_instant(changements_instant());
    // The round before round 0: the IS steps become active.
    devenues_.clear();
    for (int s : g_.initiales) {
        activer(s);
        devenue_active_[static_cast<std::size_t>(s)] = numero_tour_;
        devenues_.push_back(s);
    }
    emettre(devenues_);
    ++numero_tour_;
}

void joueur_grafcet::commencer_instant(const changements_instant& changements) {
    for (int i : liste_survenus_) survenus_[static_cast<std::size_t>(i)] = 0;
    liste_survenus_.clear();
    tick_ = false;
    emis_.clear();
    franchies_.clear();
    tours_ = 0;
    etat_ = FRANCHI;
    ++numero_tour_;
    ajouter_changements(changements);
}

void joueur_grafcet::ajouter_changements(const changements_instant& changements) {
    for (const auto& v : changements.valeurs)
        valeurs_[static_cast<std::size_t>(v.first)] = v.second;
    for (int i : changements.evenements) {
        if (survenus_[static_cast<std::size_t>(i)]) continue;
        survenus_[static_cast<std::size_t>(i)] = 1;
        liste_survenus_.push_back(i);
    }
    tick_ = tick_ || changements.tick;
}

joueur_grafcet::issue_tour joueur_grafcet::tour() {
    if (etat_ != FRANCHI) return etat_;
    chercher_franchissables(a_franchir_);
    if (a_franchir_.empty()) {
        calculer_sorties();
        ++numero_tour_;
        return etat_ = STABLE;
    }
    // The limit is on rounds that fire: an instant that is stable after
    // exactly LIMITE_TOURS rounds is stable.
    if (tours_ >= LIMITE_TOURS) return etat_ = INSTABLE;
    franchies_.swap(a_franchir_);

    // Every firing transition at once: a step both upstream of one and
    // downstream of another stays active and has no edge.
    for (int t : franchies_)
        for (int s : g_.transitions[static_cast<std::size_t>(t)].aval)
            cible_[static_cast<std::size_t>(s)] = numero_tour_;
    for (int t : franchies_)
        for (int s : g_.transitions[static_cast<std::size_t>(t)].amont)
            if (active(s) && cible_[static_cast<std::size_t>(s)] != numero_tour_) {
                desactiver(s);
                devenue_inactive_[static_cast<std::size_t>(s)] = numero_tour_;
            }
    devenues_.clear();
    for (int t : franchies_)
        for (int s : g_.transitions[static_cast<std::size_t>(t)].aval)
            if (!active(s)) {
                activer(s);
                devenue_active_[static_cast<std::size_t>(s)] = numero_tour_;
                devenues_.push_back(s);
            }
    std::sort(devenues_.begin(), devenues_.end());
    emettre(devenues_);
    ++tours_;
    ++numero_tour_;
    return FRANCHI;
}

joueur_grafcet::issue_tour joueur_grafcet::finir_instant() {
    issue_tour issue;
    while ((issue = tour()) == FRANCHI) {
    }
    return issue;
}

std::vector<int> joueur_grafcet::etapes_actives() const {
    std::vector<int> etapes(actives_);
    std::sort(etapes.begin(), etapes.end());
    return etapes;
}

std::vector<int> joueur_grafcet::franchissables() {
    std::vector<int> transitions;
    if (!fini()) chercher_franchissables(transitions);
    return transitions;
}

std::vector<int> joueur_grafcet::sorties_a_1() const {
    std::vector<int> sorties(liste_sorties_);
    std::sort(sorties.begin(), sorties.end());
    return sorties;
}

void joueur_grafcet::activer(int s) {
    active_[static_cast<std::size_t>(s)] = 1;
    rang_actif_[static_cast<std::size_t>(s)] = static_cast<int>(actives_.size());
    actives_.push_back(s);
}

void joueur_grafcet::desactiver(int s) {
    const int rang = rang_actif_[static_cast<std::size_t>(s)];
    const int derniere = actives_.back();
    actives_[static_cast<std::size_t>(rang)] = derniere;
    rang_actif_[static_cast<std::size_t>(derniere)] = rang;
    actives_.pop_back();
    rang_actif_[static_cast<std::size_t>(s)] = -1;
    active_[static_cast<std::size_t>(s)] = 0;
}

// Events, the tick and edges are read in receptivities only; events and the
// tick in round 0 only.
bool joueur_grafcet::valeur(const operande_jeu& o, bool dans_receptivite) const {
    const std::size_t i = static_cast<std::size_t>(o.index);
    switch (o.genre) {
        case operande_jeu::CONSTANTE: return o.index != 0;
        case operande_jeu::ENTREE:
            if (!g_.entrees[i].evenement) return valeurs_[i] != 0;
            return dans_receptivite && tours_ == 0 && survenus_[i] != 0;
        case operande_jeu::TICK: return dans_receptivite && tours_ == 0 && tick_;
        case operande_jeu::ACTIVITE: return active_[i] != 0;
        case operande_jeu::FRONT_MONTANT:
            return dans_receptivite && devenue_active_[i] + 1 == numero_tour_;
        case operande_jeu::FRONT_DESCENDANT:
            return dans_receptivite && devenue_inactive_[i] + 1 == numero_tour_;
    }
    return false;
}

bool joueur_grafcet::receptivite(const transition_jeu& t) {
    const auto v = [this](const operande_jeu& o) { return valeur(o, true); };
    return (!t.a_evenement || t.evenement.evaluer(v, pile_)) &&
           (!t.a_booleen || t.booleen.evaluer(v, pile_));
}

bool joueur_grafcet::condition(const action_jeu& a) {
    return a.condition.evaluer([this](const operande_jeu& o) { return valeur(o, false); }, pile_);
}

// Looks only at the transitions below the active steps and at the source
// transitions, each once.
void joueur_grafcet::chercher_franchissables(std::vector<int>& franchissables) {
    franchissables.clear();
    ++recherche_;
    const auto examiner = [&](int t) {
        std::uint64_t& vue = vue_[static_cast<std::size_t>(t)];
        if (vue == recherche_) return;
        vue = recherche_;
        const transition_jeu& tr = g_.transitions[static_cast<std::size_t>(t)];
        for (int s : tr.amont)
            if (!active(s)) return;
        if (receptivite(tr)) franchissables.push_back(t);
    };
    for (int s : actives_)
        for (int k = g_.debut_aval[static_cast<std::size_t>(s)];
             k < g_.debut_aval[static_cast<std::size_t>(s) + 1]; ++k)
            examiner(g_.aval_de[static_cast<std::size_t>(k)]);
    for (int t : g_.sources) examiner(t);
    std::sort(franchissables.begin(), franchissables.end());
}

// P actions of the steps that just became active, in table order, with the
// situation after the round.
void joueur_grafcet::emettre(const std::vector<int>& devenues_actives) {
    for (int s : devenues_actives)
        for (const action_jeu& a : g_.actions[static_cast<std::size_t>(s)])
            if (a.impulsion && condition(a)) emis_.push_back(a.sortie);
}

void joueur_grafcet::effacer_sorties() {
    for (int o : liste_sorties_) sorties_[static_cast<std::size_t>(o)] = 0;
    liste_sorties_.clear();
}

void joueur_grafcet::calculer_sorties() {
    effacer_sorties();
    for (int s : actives_)
        for (const action_jeu& a : g_.actions[static_cast<std::size_t>(s)]) {
            const std::size_t o = static_cast<std::size_t>(a.sortie);
            if (a.impulsion || sorties_[o] || !condition(a)) continue;
            sorties_[o] = 1;
            liste_sorties_.push_back(a.sortie);
        }
}
