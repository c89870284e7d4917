// Playing a chart by hand.
#include "sim/seance_jeu.h"

#include <utility>

std::unique_ptr<seance_jeu> seance_jeu::ouvrir(const tpen_fichier& chart, std::string& refus,
                                               std::vector<std::string>& avertissements) {
    // A null compilation result means the chart cannot be played, so no session is made.
    std::unique_ptr<grafcet_jouable> grafcet =
        grafcet_jouable::compiler(chart, refus, avertissements);
    if (!grafcet) return nullptr;
    return std::unique_ptr<seance_jeu>(new seance_jeu(std::move(grafcet)));
}

seance_jeu::seance_jeu(std::unique_ptr<grafcet_jouable> grafcet)
    : grafcet_(std::move(grafcet)), joueur_(*grafcet_) {}

void seance_jeu::reinitialiser() {
    joueur_.reinitialiser();
    // The counter goes back with the player, so the next change again finds instant 0 and ends it
    // first.
    numero_instant_ = 0;
}

void seance_jeu::changer_entree(int entree, bool valeur) {
    changements_instant c;
    c.valeurs.emplace_back(entree, valeur);
    changer(c);
}

void seance_jeu::declencher(int entree) {
    changements_instant c;
    c.evenements.push_back(entree);
    changer(c);
}

void seance_jeu::declencher_tick() {
    changements_instant c;
    c.tick = true;
    changer(c);
}

void seance_jeu::changer(const changements_instant& changements) {
    // A change joins the current instant only from instant 1 on, and only while the player accepts
    // changes. Right after ouvrir, numero_instant_ is 0, so a first changer_entree runs start-up
    // out, begins instant 1 with that input and brings the counter to 1.
    if (joueur_.pret_a_changer() && numero_instant_ > 0) {
        joueur_.ajouter_changements(changements);
        return;
    }
    // An instant is never left halfway: its rounds run out first.
    joueur_.finir_instant();
    joueur_.commencer_instant(changements);
    ++numero_instant_;
}

std::vector<int> seance_jeu::franchissables() {
    if (!joueur_.fini()) return joueur_.franchissables();
    // Worked out on a copy: the session itself begins no instant here.
    joueur_grafcet suivant(joueur_);
    suivant.commencer_instant(changements_instant());
    return suivant.franchissables();
}

joueur_grafcet::issue_tour seance_jeu::tour() {
    // Going through changer counts the new empty instant in numero_instant_.
    if (joueur_.fini()) changer(changements_instant());
    return joueur_.tour();
}

joueur_grafcet::issue_tour seance_jeu::instant() {
    if (joueur_.fini()) changer(changements_instant());
    return joueur_.finir_instant();
}

joueur_grafcet::issue_tour seance_jeu::jouer_ligne(const changements_instant& changements,
                                                   duree_ms temps) {
    // The callback counts each instant jouer_jusqu_a reports on the way; the increment after it
    // counts the line's own instant.
    const joueur_grafcet::issue_tour issue = joueur_.jouer_jusqu_a(
        changements, temps, [this](const joueur_grafcet&) { ++numero_instant_; });
    ++numero_instant_;
    return issue;
}

void seance_jeu::attendre(duree_ms duree) {
    if (duree <= 0) return;
    // The test is now > TEMPS_MAX - duree, so the sum is never formed when it would pass
    // TEMPS_MAX; at TEMPS_MAX - 100 with duree 500 the target is TEMPS_MAX.
    const duree_ms cible = joueur_.maintenant() > joueur_grafcet::TEMPS_MAX - duree
                               ? joueur_grafcet::TEMPS_MAX
                               : joueur_.maintenant() + duree;
    joueur_.attendre_jusqu_a(cible, [this](const joueur_grafcet&) { ++numero_instant_; });
}

duree_ms seance_jeu::restant_transition(int t) const {
    duree_ms restant = -1;
    // Keeps the least time left among the temporisation operands that have a due time; -1 stands
    // for none found yet, so due times of now + 300 and now + 1200 give 300.
    const auto voir = [&](const operande_jeu& o) {
        if (o.genre != operande_jeu::TEMPORISATION) return;
        const duree_ms e = joueur_.echeance(o.index);
        if (e == joueur_grafcet::JAMAIS) return;
        const duree_ms r = e - joueur_.maintenant();
        if (restant < 0 || r < restant) restant = r;
    };
    // Both of t's expressions are scanned, the event one and the bool one.
    grafcet_->evenement(t).pour_chaque_operande(voir);
    grafcet_->booleen(t).pour_chaque_operande(voir);
    return restant;
}
