// Playing a chart: instants, rounds, edges, outputs and emissions.
#include "sim/joueur_grafcet.h"

#include <algorithm>
#include <stdexcept>

// Each per-step, per-input, per-output and per-temporisation table is sized once from the chart.
// Every index used later comes from that chart and is not range-checked. vue_ gets one stamp per
// transition. pile_ is the scratch stack that every evaluer call shares; it is sized by
// profondeur_max().
joueur_grafcet::joueur_grafcet(const grafcet_jouable& grafcet)
    : g_(grafcet),
      active_(grafcet.etapes.size(), 0),
      rang_actif_(grafcet.etapes.size(), -1),
      devenue_active_(grafcet.etapes.size(), 0),
      devenue_inactive_(grafcet.etapes.size(), 0),
      valeurs_(grafcet.entrees.size(), 0),
      survenus_(grafcet.entrees.size(), 0),
      sorties_(grafcet.sorties.size(), 0),
      memoires_(grafcet.sorties.size(), 0),
      rang_memoire_(grafcet.sorties.size(), -1),
      valeurs_temporisations_(grafcet.temporisations.size(), 0),
      file_(static_cast<int>(grafcet.temporisations.size())),
      cible_(grafcet.etapes.size(), 0),
      vue_(static_cast<std::size_t>(grafcet.nb_transitions()), 0),
      pile_(grafcet.profondeur_max(), 0) {
    reinitialiser();
}

// Steps are removed from the back of actives_, so each desactiver call swaps nothing. Memories are
// cleared the same way through liste_memoires_.
void joueur_grafcet::reinitialiser() {
    while (!actives_.empty()) desactiver(actives_.back());
    // Inputs are zeroed without calling suivre. The temporisations that follow them are reset
    // directly at 32 and 33, so they stay consistent.
    std::fill(valeurs_.begin(), valeurs_.end(), 0);
    effacer_sorties();
    while (!liste_memoires_.empty()) poser_memoire(liste_memoires_.back(), false);
    file_.vider();
    std::fill(valeurs_temporisations_.begin(), valeurs_temporisations_.end(), 0);
    // The clock must be set back here because commencer_instant only moves maintenant_ forward,
    // taking the max with the time it is given.
    maintenant_ = 0;
    commencer_instant(changements_instant(), 0);
    // The round before round 0: the IS steps become active.
    devenues_.clear();
    for (int s : g_.initiales) {
        activer(s);
        devenue_active_[static_cast<std::size_t>(s)] = numero_tour_;
        devenues_.push_back(s);
        suivre_etape(s, true);
    }
    // emis_ was cleared by commencer_instant just above, so the IS steps' P actions appear among
    // instant 0's emitted events.
    emettre(devenues_);
    ++numero_tour_;
}

void joueur_grafcet::commencer_instant(const changements_instant& changements, duree_ms temps) {
    // The time never goes back and is capped. With maintenant_ at 500 and temps at 300, the
    // instant happens at 500.
    maintenant_ = std::max(maintenant_, std::min(temps, TEMPS_MAX));
    // Due changes are applied before the input changes at 60. That way a V changed by an input
    // starts counting from the new maintenant_.
    echoir_jusqu_a(maintenant_);
    horloge_ = false;
    // Only the events listed last instant are cleared, so the cost follows the events fired, not
    // the number of inputs.
    for (int i : liste_survenus_) survenus_[static_cast<std::size_t>(i)] = 0;
    liste_survenus_.clear();
    tick_ = false;
    emis_.clear();
    franchies_.clear();
    tours_ = 0;
    etat_ = FRANCHI;
    // The round skipped here matters when the previous instant ended INSTABLE. tour() does not
    // advance numero_tour_ on that outcome, so without this skip the last firing round would count
    // as the round before round 0.
    ++numero_tour_;
    ajouter_changements(changements);
}

// When nothing is counting, the call returns and leaves the current instant untouched. Every
// change due at the earliest time is applied by the same echoir_jusqu_a call, so simultaneous
// changes make one instant.
void joueur_grafcet::commencer_instant_horloge() {
    if (file_.vide()) return;
    commencer_instant(changements_instant(), file_.premiere());
    // horloge_ is set after the call because commencer_instant clears it.
    horloge_ = true;
}

void joueur_grafcet::ajouter_changements(const changements_instant& changements) {
    for (const auto& v : changements.valeurs) {
        char& valeur = valeurs_[static_cast<std::size_t>(v.first)];
        // An unchanged value is skipped on purpose. Calling suivre for a V that is already 1,
        // while its rise is still counting, would reprogram the change and restart the delay.
        if ((valeur != 0) == v.second) continue;
        valeur = v.second ? 1 : 0;
        const std::vector<int>& suivies =
            g_.temporisations_entree[static_cast<std::size_t>(v.first)];
        suivre(suivies.data(), suivies.data() + suivies.size(), v.second);
    }
    for (int i : changements.evenements) {
        // The survenus_ flag keeps each event once in liste_survenus_, even when it is listed
        // twice.
        if (survenus_[static_cast<std::size_t>(i)]) continue;
        survenus_[static_cast<std::size_t>(i)] = 1;
        liste_survenus_.push_back(i);
    }
    tick_ = tick_ || changements.tick;
}

joueur_grafcet::issue_tour joueur_grafcet::tour() {
    // Once the instant is over, every further call returns the same outcome without work.
    if (etat_ != FRANCHI) return etat_;
    chercher_franchissables(a_franchir_);
    if (a_franchir_.empty()) {
        // Outputs are computed only in a stable situation. After INSTABLE they keep the values of
        // the last stable one.
        calculer_sorties();
        ++numero_tour_;
        return etat_ = STABLE;
    }
    // The limit is on rounds that fire: an instant that is stable after
    // exactly LIMITE_TOURS rounds is stable.
    if (tours_ >= LIMITE_TOURS) return etat_ = INSTABLE;
    // The swap keeps both vectors' capacity. franchies_ now holds this round's transitions;
    // a_franchir_ holds the last round's, which the next search clears.
    franchies_.swap(a_franchir_);

    // Every firing transition at once: a step both upstream of one and
    // downstream of another stays active and has no edge.
    for (int t : franchies_)
        for (int s : g_.aval(t)) cible_[static_cast<std::size_t>(s)] = numero_tour_;
    // The cible_ stamps compared with numero_tour_ avoid clearing an array each round. Suppose
    // step 3 is upstream of firing t1 and downstream of firing t2. cible_[3] equals the round
    // number, so step 3 is not deactivated. At 111 it is found active, so it gets neither edge and
    // no P, S or R action.
    for (int t : franchies_)
        for (int s : g_.amont(t))
            if (active(s) && cible_[static_cast<std::size_t>(s)] != numero_tour_) {
                desactiver(s);
                devenue_inactive_[static_cast<std::size_t>(s)] = numero_tour_;
                suivre_etape(s, false);
            }
    // activer is reached only for inactive steps, so each step appears once in devenues_.
    devenues_.clear();
    for (int t : franchies_)
        for (int s : g_.aval(t))
            if (!active(s)) {
                activer(s);
                devenue_active_[static_cast<std::size_t>(s)] = numero_tour_;
                devenues_.push_back(s);
                suivre_etape(s, true);
            }
    // Sorting makes emettre run the actions in step table order, whatever order the transitions
    // listed their downstream steps in.
    std::sort(devenues_.begin(), devenues_.end());
    // Emission follows the updates, so action conditions read the situation after the round.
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

// If temps is earlier than maintenant(), commencer_instant keeps the current clock.
joueur_grafcet::issue_tour joueur_grafcet::jouer_jusqu_a(const changements_instant& changements,
                                                         duree_ms temps,
                                                         const suivi_instant& suivi) {
    finir_instant();
    // The comparison is strict. A change due exactly at temps is applied by commencer_instant's
    // echoir_jusqu_a inside the input instant. For example, a temporisation due at 1000 with temps
    // 1000 gives no timer instant of its own.
    while (prochaine_echeance() < temps) {
        commencer_instant_horloge();
        finir_instant();
        if (suivi) suivi(*this);
    }
    commencer_instant(changements, temps);
    return finir_instant();
}

void joueur_grafcet::attendre_jusqu_a(duree_ms temps, const suivi_instant& suivi) {
    // The cap comes first. JAMAIS exceeds TEMPS_MAX, so the loop ends once the queue is empty.
    temps = std::min(temps, TEMPS_MAX);
    finir_instant();
    while (prochaine_echeance() <= temps) {
        commencer_instant_horloge();
        finir_instant();
        if (suivi) suivi(*this);
    }
    // No instant begins here, so franchies(), evenements_emis() and tours() still describe the
    // last instant played.
    maintenant_ = std::max(maintenant_, temps);
}

// A copy is sorted because actives_ keeps no order.
std::vector<int> joueur_grafcet::etapes_actives() const {
    std::vector<int> etapes(actives_);
    std::sort(etapes.begin(), etapes.end());
    return etapes;
}

// The method is not const because each search advances recherche_ and writes vue_. It reads the
// same situation the next tour() would.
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

// s must be inactive. A second call would list it twice in actives_.
void joueur_grafcet::activer(int s) {
    active_[static_cast<std::size_t>(s)] = 1;
    rang_actif_[static_cast<std::size_t>(s)] = static_cast<int>(actives_.size());
    actives_.push_back(s);
}

// The step is removed in constant time by moving the last entry into its slot. For example, with
// actives_ [4,7,2], removing 4 gives [2,7] and rang_actif_[2] = 0. If s is itself the last entry,
// it overwrites itself and is popped. s must be active.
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
        // For a constant, index holds the value itself.
        case operande_jeu::CONSTANTE: return o.index != 0;
        case operande_jeu::ENTREE:
            if (!g_.entrees[i].evenement) return valeurs_[i] != 0;
            // Event inputs read 0 in action conditions and after round 0, so they can fire at most
            // the round-0 transitions.
            return dans_receptivite && tours_ == 0 && survenus_[i] != 0;
        case operande_jeu::TICK: return dans_receptivite && tours_ == 0 && tick_;
        case operande_jeu::ACTIVITE: return active_[i] != 0;
        case operande_jeu::FRONT_MONTANT:
            // numero_tour_ is the round about to run. A step activated in round n holds RE only
            // while round n+1 is evaluated.
            return dans_receptivite && devenue_active_[i] + 1 == numero_tour_;
        case operande_jeu::FRONT_DESCENDANT:
            return dans_receptivite && devenue_inactive_[i] + 1 == numero_tour_;
        // A temporisation is read in any round, in receptivities and conditions alike.
        case operande_jeu::TEMPORISATION: return valeurs_temporisations_[i] != 0;
    }
    return false;
}

// An empty part is absent, and holds.
bool joueur_grafcet::receptivite(int t) {
    // Receptivities pass true, so edges, events and the tick are visible. condition at 220 passes
    // false, so those read 0 there.
    const auto v = [this](const operande_jeu& o) { return valeur(o, true); };
    const programme_jeu evenement = g_.evenement(t);
    const programme_jeu booleen = g_.booleen(t);
    // The && stops early, so the boolean part is not evaluated when the event part is false. Both
    // parts use the same scratch stack in turn.
    return (evenement.vide() || evenement.evaluer(v, pile_.data())) &&
           (booleen.vide() || booleen.evaluer(v, pile_.data()));
}

bool joueur_grafcet::condition(const action_jeu& a) {
    return g_.condition(a).evaluer([this](const operande_jeu& o) { return valeur(o, false); },
                                   pile_.data());
}

// Looks only at the transitions below the active steps and at the source
// transitions, each once.
void joueur_grafcet::chercher_franchissables(std::vector<int>& franchissables) {
    franchissables.clear();
    // A fresh stamp turns vue_ into an empty seen-set without clearing it. A transition below
    // several active steps is therefore examined once.
    ++recherche_;
    const auto examiner = [&](int t) {
        std::uint64_t& vue = vue_[static_cast<std::size_t>(t)];
        if (vue == recherche_) return;
        vue = recherche_;
        // An inactive upstream step rejects the transition before its receptivity is evaluated.
        for (int s : g_.amont(t))
            if (!active(s)) return;
        if (receptivite(t)) franchissables.push_back(t);
    };
    for (int s : actives_)
        for (int t : g_.transitions_aval(s)) examiner(t);
    // Every transition in g_.sources is examined on every search, whatever steps are active.
    for (int t : g_.sources) examiner(t);
    // Table order makes the firing list independent of the order of actives_.
    std::sort(franchissables.begin(), franchissables.end());
}

// P, S and R actions of the steps that just became active, in table order,
// with the situation after the round. R wins over S on one output.
void joueur_grafcet::emettre(const std::vector<int>& devenues_actives) {
    mises_a_1_.clear();
    mises_a_0_.clear();
    for (int s : devenues_actives)
        for (const action_jeu& a : g_.actions(s)) {
            // N actions are skipped here because calculer_sorties reads them in stable situations.
            if (a.genre == action_jeu::CONTINUE || !condition(a)) continue;
            // Emissions are appended with no deduplication. A P action reached twice in one round
            // emits twice.
            if (a.genre == action_jeu::IMPULSION)
                emis_.push_back(a.sortie);
            else
                (a.genre == action_jeu::MISE_A_1 ? mises_a_1_ : mises_a_0_).push_back(a.sortie);
        }
    // R wins over S because all sets are applied before any reset. An S then an R on the same
    // output in one round leaves its memory at 0.
    for (int o : mises_a_1_) poser_memoire(o, true);
    for (int o : mises_a_0_) poser_memoire(o, false);
}

void joueur_grafcet::effacer_sorties() {
    // Clearing goes through the list, so the cost is the number of outputs at 1.
    for (int o : liste_sorties_) sorties_[static_cast<std::size_t>(o)] = 0;
    liste_sorties_.clear();
}

void joueur_grafcet::calculer_sorties() {
    effacer_sorties();
    const auto mettre_a_1 = [this](int o) {
        if (sorties_[static_cast<std::size_t>(o)]) return;
        sorties_[static_cast<std::size_t>(o)] = 1;
        liste_sorties_.push_back(o);
    };
    for (int o : liste_memoires_) mettre_a_1(o);
    for (int s : actives_)
        for (const action_jeu& a : g_.actions(s))
            if (a.genre == action_jeu::CONTINUE && !sortie(a.sortie) && condition(a))
                mettre_a_1(a.sortie);
}

void joueur_grafcet::poser_memoire(int o, bool valeur) {
    const std::size_t i = static_cast<std::size_t>(o);
    // Setting a memory to the value it already has leaves the list untouched, so each output
    // appears at most once in liste_memoires_.
    if ((memoires_[i] != 0) == valeur) return;
    memoires_[i] = valeur ? 1 : 0;
    if (valeur) {
        rang_memoire_[i] = static_cast<int>(liste_memoires_.size());
        liste_memoires_.push_back(o);
        return;
    }
    const int rang = rang_memoire_[i];
    const int derniere = liste_memoires_.back();
    liste_memoires_[static_cast<std::size_t>(rang)] = derniere;
    rang_memoire_[static_cast<std::size_t>(derniere)] = rang;
    liste_memoires_.pop_back();
    rang_memoire_[i] = -1;
}

// ---- temporisations

void joueur_grafcet::suivre_etape(int s, bool active) {
    // The temporisations whose V is the activity of step s.
    const plage_jeu<int> suivies = g_.temporisations_etape(s);
    suivre(suivies.begin(), suivies.end(), active);
}

// V becomes `valeur` now. A change that V undoes before it is due is
// cancelled; a change with no delay is made at once.
void joueur_grafcet::suivre(const int* debut, const int* fin, bool valeur) {
    for (const int* p = debut; p != fin; ++p) {
        const int k = *p;
        const temporisation_jeu& t = g_.temporisations[static_cast<std::size_t>(k)];
        char& q = valeurs_temporisations_[static_cast<std::size_t>(k)];
        // A rise waits t1 and a fall waits t2.
        const duree_ms delai = valeur ? t.t1 : t.t2;
        // For example, with t1 = 500, V rises at 0 and a change is programmed for 500. V falls at
        // 200 while q is still 0, so q == valeur. The change is cancelled and q stays 0.
        if ((q != 0) == valeur) {
            file_.annuler(k);  // V came back before the change it had started
        } else if (delai == 0) {
            // Any programmed change of k is dropped because the value is set now.
            file_.annuler(k);
            q = valeur ? 1 : 0;
        } else {
            // maintenant_ is already the current instant's time, so the delay counts from it.
            file_.programmer(k, maintenant_ + delai);
        }
    }
}

// Every change due up to `temps` is made.
void joueur_grafcet::echoir_jusqu_a(duree_ms temps) {
    // Changes are programmed only toward the opposite of q, so each one that comes due flips the
    // value. Changes due at the same time are all applied before the instant's rounds.
    while (!file_.vide() && file_.premiere() <= temps) {
        char& q = valeurs_temporisations_[static_cast<std::size_t>(file_.retirer_premiere())];
        q = q ? 0 : 1;
    }
}

// ---- states

etat_jeu joueur_grafcet::etat() const {
    etat_jeu e;
    e.actives = active_;
    e.entrees = valeurs_;
    e.memoires = memoires_;
    e.sorties = sorties_;
    e.valeurs_temporisations = valeurs_temporisations_;
    e.restants.resize(valeurs_temporisations_.size());
    for (std::size_t k = 0; k < e.restants.size(); ++k) {
        const int t = static_cast<int>(k);
        // The time left is relative to now. A change due at 1500 when the clock reads 1200 is
        // stored as 300, and -1 marks a temporisation that is not counting.
        e.restants[k] = file_.programmee(t) ? file_.echeance(t) - maintenant_ : -1;
    }
    return e;
}

void joueur_grafcet::restaurer(const etat_jeu& e) {
    // Only the sizes are checked against this chart, not the contents.
    if (e.actives.size() != active_.size() || e.entrees.size() != valeurs_.size() ||
        e.memoires.size() != memoires_.size() || e.sorties.size() != sorties_.size() ||
        e.valeurs_temporisations.size() != valeurs_temporisations_.size() ||
        e.restants.size() != valeurs_temporisations_.size())
        throw std::invalid_argument("joueur_grafcet::restaurer: a state of another chart");
    while (!actives_.empty()) desactiver(actives_.back());
    for (std::size_t s = 0; s < e.actives.size(); ++s)
        if (e.actives[s]) activer(static_cast<int>(s));
    // Inputs are copied without suivre, so no temporisation restarts. Their counting comes from
    // restants instead.
    valeurs_ = e.entrees;
    // Each output goes through poser_memoire, so liste_memoires_ and rang_memoire_ are rebuilt
    // consistently.
    for (std::size_t o = 0; o < e.memoires.size(); ++o) poser_memoire(static_cast<int>(o), e.memoires[o] != 0);
    effacer_sorties();
    // The saved outputs are restored as they were, not recomputed.
    for (std::size_t o = 0; o < e.sorties.size(); ++o)
        if (e.sorties[o]) {
            sorties_[o] = 1;
            liste_sorties_.push_back(static_cast<int>(o));
        }
    valeurs_temporisations_ = e.valeurs_temporisations;
    file_.vider();
    // With the clock at 0, each time left becomes the absolute due time. A time left of 0 is
    // applied at once by the echoir_jusqu_a call inside commencer_instant at 371.
    maintenant_ = 0;
    for (std::size_t k = 0; k < e.restants.size(); ++k)
        if (e.restants[k] >= 0) file_.programmer(static_cast<int>(k), e.restants[k]);
    // Between instants: the next one sees no edge and no event of the past.
    commencer_instant(changements_instant(), 0);
    // STABLE makes tour() return at once. Changes then need a new commencer_instant, since
    // pret_a_changer() is false.
    etat_ = STABLE;
}
