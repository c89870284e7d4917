// Operands of played expressions.
#include "sim/vocabulaire_jeu.h"

#include <utility>

vocabulaire_jeu::vocabulaire_jeu(const std::vector<std::string>& entrees,
                                 const std::vector<std::string>& etapes,
                                 std::vector<char> evenements)
    : entrees_(entrees.size(), texte_at{&entrees}),
      etapes_(etapes.size(), texte_at{&etapes}),
      evenements_(std::move(evenements)) {
    for (std::size_t k = 0; k < entrees.size(); ++k)
        entrees_.insert(entrees[k], static_cast<int>(k));
    for (std::size_t k = 0; k < etapes.size(); ++k) etapes_.insert(etapes[k], static_cast<int>(k));
}

bool vocabulaire_jeu::trouver(std::string_view tok, operande_jeu& o) const {
    // Inputs are tried first, so an input whose name is also a constant or the tick word resolves
    // as the input.
    const int e = entree(tok);
    if (e >= 0) {
        o = {operande_jeu::ENTREE, e};
        return true;
    }
    bool vrai = false;
    if (est_constante(tok, vrai)) {
        o = {operande_jeu::CONSTANTE, vrai ? 1 : 0};
        return true;
    }
    if (tok == mot_tick) {
        o = {operande_jeu::TICK, 0};
        return true;
    }
    // With a table set, a token holding '/' is read only as a temporisation; it never falls back
    // to a step variable.
    if (table_ && tok.find('/') != std::string_view::npos) return trouver_temporisation(tok, o);
    reference_etape r;
    if (!decoupe_variable_etape(tok, r)) return false;
    const int s = etape(r.numero);
    if (s < 0) return false;
    o = {r.genre == variable_etape::activite        ? operande_jeu::ACTIVITE
         : r.genre == variable_etape::front_montant ? operande_jeu::FRONT_MONTANT
                                                    : operande_jeu::FRONT_DESCENDANT,
         s};
    return true;
}

bool vocabulaire_jeu::variable_temporisable(std::string_view v, operande_jeu& o) const {
    const int e = entree(v);
    if (e >= 0) {
        // Inputs past the end of evenements_ count as bool, so an empty vector lets every input be
        // a V.
        const bool evenement =
            static_cast<std::size_t>(e) < evenements_.size() && evenements_[static_cast<std::size_t>(e)];
        if (evenement) return false;
        o = {operande_jeu::ENTREE, e};
        return true;
    }
    reference_etape r;
    // Only a step's activity may be a V; its rising and falling edges are refused.
    if (!decoupe_variable_etape(v, r) || r.genre != variable_etape::activite) return false;
    const int s = etape(r.numero);
    if (s < 0) return false;
    o = {operande_jeu::ACTIVITE, s};
    return true;
}

bool vocabulaire_jeu::trouver_temporisation(std::string_view tok, operande_jeu& o) const {
    operande_jeu variable;
    temporisation_lue lue;
    const auto est_variable = [&](std::string_view v) { return variable_temporisable(v, variable); };
    if (!lire_temporisation(tok, est_variable, lue)) return false;
    // lire_temporisation tries the forms in turn: resolve the V it kept.
    variable_temporisable(lue.variable, variable);
    // The key holds V's kind and index with t1 and t2, not the text, so two spellings of the same
    // temporisation share one entry, whose texte is the first one met.
    const cle_temporisation cle{variable.genre, variable.index, lue.t1, lue.t2};
    auto it = index_temporisations_.find(cle);
    if (it == index_temporisations_.end()) {
        // The new index is the table's size before the push that follows, so it names that entry;
        // the map is mutable because trouver is const.
        it = index_temporisations_.emplace(cle, static_cast<int>(table_->size())).first;
        table_->push_back({std::string(tok), variable, lue.t1, lue.t2});
    }
    o = {operande_jeu::TEMPORISATION, it->second};
    return true;
}
