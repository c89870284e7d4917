// Breadth-first exploration of a chart's stable states.
#include "verify/exploration.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "sim/joueur_grafcet.h"
#include "support/flat_index.h"
#include "verify/codage_etat.h"
#include "verify/composantes.h"

namespace {

// A packed state, seen where it is stored.
struct vue_etat {
    const std::uint64_t* mots;
    std::size_t n;
    bool operator==(const vue_etat& o) const {
        for (std::size_t k = 0; k < n; ++k)
            if (mots[k] != o.mots[k]) return false;
        return true;
    }
};

struct hachage_vue {
    std::size_t operator()(const vue_etat& v) const {
        std::uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (std::size_t k = 0; k < v.n; ++k) {
            h ^= v.mots[k];
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 32;
        }
        return static_cast<std::size_t>(h);
    }
};

// Packed states stored one after the other, each found again by its words.
class ensemble_etats {
public:
    explicit ensemble_etats(std::size_t w) : w_(w), index_(1024, a_la_place{&mots_, w}) {}
    // The index reads the states through a pointer to their vector.
    ensemble_etats(const ensemble_etats&) = delete;
    ensemble_etats& operator=(const ensemble_etats&) = delete;

    std::size_t taille() const { return mots_.size() / w_; }
    const std::uint64_t* etat(std::size_t k) const { return mots_.data() + k * w_; }
    // The number of the state `mots` holds, or -1 when it was not met.
    long trouver(const std::uint64_t* mots) const { return index_.find(vue_etat{mots, w_}); }
    // The number of the state `mots` holds, which is added when it is new
    // (`nouveau` then says so).
    std::size_t inserer(const std::uint64_t* mots, bool& nouveau) {
        const int n = static_cast<int>(taille());
        const int k = index_.insert(vue_etat{mots, w_}, n);
        nouveau = k == n;
        if (nouveau) mots_.insert(mots_.end(), mots, mots + w_);
        return static_cast<std::size_t>(k);
    }
    std::size_t octets() const { return mots_.capacity() * sizeof(std::uint64_t) + index_.bytes(); }

private:
    struct a_la_place {
        const std::vector<std::uint64_t>* mots;
        std::size_t n;
        vue_etat operator()(int k) const { return {mots->data() + static_cast<std::size_t>(k) * n, n}; }
    };
    std::size_t w_;
    std::vector<std::uint64_t> mots_;
    kvq::flat_index<vue_etat, a_la_place, hachage_vue> index_;
};

// What each instant of a part does from the part's state in the state being
// explored: its words after the instant, or unstable. The results of the
// states of a part met before are kept while they take little room.
struct resultats_partie {
    const composante* c;
    ensemble_etats vues;                 // the part's states met
    std::vector<std::uint64_t> apres;    // per state met, per instant: the words after
    std::vector<char> instables;         // per state met, per instant
    std::vector<std::uint64_t> apres_courant;  // when they are not kept
    std::vector<char> instables_courant;
    // Those of the state being explored.
    const std::uint64_t* ligne = nullptr;
    const char* instable = nullptr;
    bool horloge = false;

    resultats_partie(const composante& part, std::size_t w) : c(&part), vues(w) {}
};

// Room for the results kept, for all parts together.
constexpr std::size_t OCTETS_RESULTATS_MAX = std::size_t{128} << 20;

class explorateur {
public:
    explorateur(const grafcet_jouable& g, const parametres_exploration& p)
        : g_(g), p_(p), coups_(coups_instant::du_grafcet(g)), code_(g, coups_.unite()),
          joueur_(g), w_(code_.nb_mots()), etats_(w_),
          etape_vue_(g.etapes.size(), 0), transition_vue_(static_cast<std::size_t>(g.nb_transitions()), 0),
          a_voir_(g.etapes.size() + static_cast<std::size_t>(g.nb_transitions())) {
        r_.assertions.resize(g.assertions.size());
        constats_.resize(g.assertions.size());
        r_.entrees_variees = static_cast<int>(coups_.entrees().size());
        courant_.resize(w_);
        candidat_.resize(w_);
        cle_.resize(w_);
        rang_entree_.assign(g.entrees.size(), -1);
        for (std::size_t k = 0; k < coups_.entrees().size(); ++k)
            rang_entree_[static_cast<std::size_t>(coups_.entrees()[k])] = static_cast<int>(k);
        lit_entrees_.assign(g.assertions.size(), 0);
        for (std::size_t k = 0; k < g.assertions.size(); ++k)
            g.assertions[k].pour_chaque_operande([&](const operande_jeu& o) {
                if (o.genre == operande_jeu::ENTREE && rang_entree_[static_cast<std::size_t>(o.index)] >= 0)
                    lit_entrees_[k] = 1;
            });
        assertions_lisent_entrees_ =
            std::find(lit_entrees_.begin(), lit_entrees_.end(), 1) != lit_entrees_.end();
    }

    resultat_exploration lancer() {
        if (coups_.trop_d_entrees()) {
            r_.issue = resultat_exploration::TROP_D_ENTREES;
            return r_;
        }
        composantes_ = composantes_independantes(g_, code_, coups_);
        for (const composante& c : composantes_) parties_.emplace_back(c, w_);
        garder_ = composantes_.size() > 1;
        demarrer();
        if (r_.issue == resultat_exploration::COMPLETE && etats_.taille() > 0) parcourir();
        conclure();
        return r_;
    }

private:
    // Where a property was found broken: the instant `coup` played from
    // state `etat` (etat < 0: at start-up).
    struct constat {
        bool trouve = false;
        long etat = -1;
        std::uint64_t coup = 0;
    };

    void noter(char& vue) {
        if (!vue) {
            vue = 1;
            --a_voir_;
        }
    }

    // Runs the rounds of the current instant, noting what they fire.
    joueur_grafcet::issue_tour tours() {
        for (;;) {
            const joueur_grafcet::issue_tour issue = joueur_.tour();
            if (issue != joueur_grafcet::FRANCHI) return issue;
            if (a_voir_ == 0) continue;
            for (int t : joueur_.franchies()) {
                noter(transition_vue_[static_cast<std::size_t>(t)]);
                for (int s : g_.aval(t))
                    noter(etape_vue_[static_cast<std::size_t>(s)]);
            }
        }
    }

    // The value of assertion k in the stable situation `mots` holds, with
    // the varied inputs' values `valeurs`.
    bool assertion_vraie(std::size_t k, const std::uint64_t* mots, std::uint64_t valeurs) {
        return g_.assertions[k].evaluer(
            [&](const operande_jeu& o) {
                switch (o.genre) {
                    case operande_jeu::CONSTANTE: return o.index != 0;
                    case operande_jeu::ENTREE: {
                        const int rang = rang_entree_[static_cast<std::size_t>(o.index)];
                        return rang >= 0 && ((valeurs >> rang) & 1u) != 0;
                    }
                    case operande_jeu::ACTIVITE:
                        return codage_etat::bit(mots, static_cast<std::size_t>(o.index));
                    case operande_jeu::TEMPORISATION:
                        return codage_etat::bit(mots, code_.position_temporisation(o.index));
                    case operande_jeu::TICK:
                    case operande_jeu::FRONT_MONTANT:
                    case operande_jeu::FRONT_DESCENDANT: return false;
                }
                return false;
            },
            pile_);
    }

    // Evaluates the assertions not yet broken whose reading of inputs is
    // `lisent_entrees`; a broken one is noted as found by (etat, coup).
    void evaluer(bool lisent_entrees, const std::uint64_t* mots, long etat, std::uint64_t coup) {
        for (std::size_t k = 0; k < constats_.size(); ++k) {
            if (constats_[k].trouve || (lit_entrees_[k] != 0) != lisent_entrees) continue;
            if (!assertion_vraie(k, mots, coups_.valeurs(coup))) constats_[k] = {true, etat, coup};
        }
    }

    // Start-up, with every input at 0: the first state.
    void demarrer() {
        joueur_.reinitialiser();
        for (int s : g_.initiales) noter(etape_vue_[static_cast<std::size_t>(s)]);
        if (tours() == joueur_grafcet::INSTABLE) {
            instable_ = {true, -1, 0};
            return;
        }
        code_.coder(joueur_, candidat_.data());
        evaluer(true, candidat_.data(), -1, 0);
        evaluer(false, candidat_.data(), -1, 0);
        bool nouveau = false;
        etats_.inserer(candidat_.data(), nouveau);
        parents_.push_back(-1);
    }

    // Plays instant `coup` of `coups` from the state `mots` holds, with the
    // whole chart's player; false when it is unstable.
    bool jouer(const coups_instant& coups, const std::uint64_t* mots, std::uint64_t coup) {
        code_.decoder(mots, etat_);
        joueur_.restaurer(etat_);
        coups.decrire(coup, instant_);
        joueur_.commencer_instant(instant_.changements, instant_.delai);
        return tours() != joueur_grafcet::INSTABLE;
    }

    // The results of part p's instants from its state in courant_.
    void preparer(resultats_partie& p) {
        const composante& c = *p.c;
        for (std::size_t k = 0; k < w_; ++k) cle_[k] = courant_[k] & c.masque[k];
        p.horloge = code_.horloge_en_marche(cle_.data());
        const std::uint64_t nombre = c.coups.nombre(true);
        if (garder_) {
            const long rang = p.vues.trouver(cle_.data());
            if (rang >= 0) {
                p.ligne = p.apres.data() + static_cast<std::size_t>(rang) * nombre * w_;
                p.instable = p.instables.data() + static_cast<std::size_t>(rang) * nombre;
                return;
            }
        }
        const bool garder = garder_ && octets_resultats_ < OCTETS_RESULTATS_MAX;
        std::vector<std::uint64_t>& apres = garder ? p.apres : p.apres_courant;
        std::vector<char>& instables = garder ? p.instables : p.instables_courant;
        if (!garder) {
            apres.clear();
            instables.clear();
        }
        const std::size_t debut = apres.size();
        const std::size_t debut_instables = instables.size();
        apres.resize(debut + nombre * w_, 0);
        instables.resize(debut_instables + nombre, 0);
        const std::uint64_t joues = c.coups.nombre(p.horloge);
        for (std::uint64_t l = 0; l < joues; ++l) {
            // A part of many inputs plays long: a cancel is heard within it.
            if ((l & 0xFFF) == 0xFFF && annulee()) return;
            if (!jouer(c.coups, cle_.data(), l)) {
                instables[debut_instables + l] = 1;
                continue;
            }
            std::uint64_t* mots = apres.data() + debut + l * w_;
            code_.coder(joueur_, mots);
            for (std::size_t k = 0; k < w_; ++k) mots[k] &= c.masque[k];
        }
        if (garder) {
            bool nouveau = false;
            p.vues.inserer(cle_.data(), nouveau);
            octets_resultats_ += nombre * (w_ * sizeof(std::uint64_t) + 1);
        }
        p.ligne = apres.data() + debut;
        p.instable = instables.data() + debut_instables;
    }

    // The instant of part p that instant `coup` of the chart plays.
    std::uint64_t coup_de_partie(const resultats_partie& p, std::uint64_t coup) const {
        const composante& c = *p.c;
        if (c.tout) return coup;
        const std::uint64_t valeurs = coups_.valeurs(coup);
        std::uint64_t v = 0;
        for (std::size_t k = 0; k < c.rangs_entrees.size(); ++k)
            v |= ((valeurs >> c.rangs_entrees[k]) & 1u) << k;
        return c.coups.numero(v, c.choix[coups_.choix(coup)], coups_.delai(coup) && p.horloge);
    }

    void parcourir() {
        std::size_t fin_niveau = 1;
        int profondeur = 0;
        for (std::size_t i = 0; i < etats_.taille(); ++i) {
            if (i == fin_niveau) {
                ++profondeur;
                fin_niveau = etats_.taille();
            }
            if (!suivre(i, profondeur)) return;
            std::copy_n(etats_.etat(i), w_, courant_.begin());
            for (resultats_partie& p : parties_) preparer(p);
            if (annulee()) {
                r_.issue = resultat_exploration::ANNULEE;
                return;
            }
            const std::uint64_t nombre = coups_.nombre(code_.horloge_en_marche(courant_.data()));
            const long etat = static_cast<long>(i);
            for (std::uint64_t coup = 0; coup < nombre; ++coup) {
                if ((coup & 0xFFFF) == 0xFFFF && annulee()) {
                    r_.issue = resultat_exploration::ANNULEE;
                    return;
                }
                std::fill(candidat_.begin(), candidat_.end(), 0);
                bool instable = false;
                for (const resultats_partie& p : parties_) {
                    const std::uint64_t l = coup_de_partie(p, coup);
                    if (p.instable[l]) {
                        instable = true;
                        break;
                    }
                    const std::uint64_t* mots = p.ligne + l * w_;
                    for (std::size_t k = 0; k < w_; ++k) candidat_[k] |= mots[k];
                }
                if (instable) {
                    if (!instable_.trouve) instable_ = {true, etat, coup};
                    continue;
                }
                if (assertions_lisent_entrees_) evaluer(true, candidat_.data(), etat, coup);
                if (etats_.taille() >= p_.max_etats) {
                    // Full: a state not yet met ends the exploration.
                    if (etats_.trouver(candidat_.data()) >= 0) continue;
                    r_.issue = resultat_exploration::LIMITE;
                    return;
                }
                bool nouveau = false;
                etats_.inserer(candidat_.data(), nouveau);
                if (!nouveau) continue;
                parents_.push_back(static_cast<int>(etat));
                evaluer(false, candidat_.data(), etat, coup);
            }
        }
    }

    bool annulee() const {
        return p_.annulation && p_.annulation->load(std::memory_order_relaxed);
    }

    // Reports progress; false when the exploration is cancelled.
    bool suivre(std::size_t explores, int profondeur) {
        if (annulee()) {
            r_.issue = resultat_exploration::ANNULEE;
            return false;
        }
        if (p_.progression && explores % 1024 == 0)
            p_.progression({etats_.taille(), explores, profondeur});
        return true;
    }

    // The instant from state `parent` that reaches state `enfant`, played by
    // the whole chart's player.
    std::uint64_t coup_vers(std::size_t parent, std::size_t enfant) {
        const std::uint64_t* mots_parent = etats_.etat(parent);
        const vue_etat cible{etats_.etat(enfant), w_};
        const std::uint64_t nombre = coups_.nombre(code_.horloge_en_marche(mots_parent));
        for (std::uint64_t coup = 0; coup < nombre; ++coup) {
            if (!jouer(coups_, mots_parent, coup)) continue;
            code_.coder(joueur_, candidat_.data());
            if (vue_etat{candidat_.data(), w_} == cible) return coup;
        }
        throw std::logic_error("explorer: a state cannot be reached again from its parent");
    }

    // The shortest scenario of a property found broken.
    violation scenario(const constat& c) {
        violation v;
        if (!c.trouve) return v;
        v.trouvee = true;
        if (c.etat < 0) return v;
        std::vector<std::size_t> chemin;
        for (long e = c.etat; e >= 0; e = parents_[static_cast<std::size_t>(e)])
            chemin.push_back(static_cast<std::size_t>(e));
        std::reverse(chemin.begin(), chemin.end());
        for (std::size_t k = 1; k < chemin.size(); ++k) {
            coups_.decrire(coup_vers(chemin[k - 1], chemin[k]), instant_);
            v.instants.push_back(instant_);
        }
        coups_.decrire(c.coup, instant_);
        v.instants.push_back(instant_);
        return v;
    }

    void conclure() {
        r_.etats = etats_.taille();
        std::size_t octets = etats_.octets() + parents_.capacity() * sizeof(int);
        for (const resultats_partie& p : parties_)
            octets += p.vues.octets() + p.apres.capacity() * sizeof(std::uint64_t) + p.instables.capacity();
        if (r_.etats) r_.octets_par_etat = octets / r_.etats;
        for (std::size_t k = 0; k < constats_.size(); ++k) r_.assertions[k] = scenario(constats_[k]);
        r_.instable = scenario(instable_);
        for (std::size_t s = 0; s < etape_vue_.size(); ++s)
            if (!etape_vue_[s]) r_.etapes_inaccessibles.push_back(static_cast<int>(s));
        for (std::size_t t = 0; t < transition_vue_.size(); ++t)
            if (!transition_vue_[t]) r_.transitions_mortes.push_back(static_cast<int>(t));
    }

    const grafcet_jouable& g_;
    const parametres_exploration& p_;
    const coups_instant coups_;
    const codage_etat code_;
    joueur_grafcet joueur_;
    const std::size_t w_;  // words per state

    ensemble_etats etats_;      // in the order found
    std::vector<int> parents_;  // the state each was first reached from
    std::vector<composante> composantes_;
    std::deque<resultats_partie> parties_;  // never moved: each holds a state set
    bool garder_ = false;  // whether parts keep their results
    std::size_t octets_resultats_ = 0;

    std::vector<char> etape_vue_, transition_vue_;
    std::size_t a_voir_;  // steps and transitions not yet seen active or fired
    std::vector<int> rang_entree_;   // per input, its rank among the varied ones or -1
    std::vector<char> lit_entrees_;  // per assertion
    bool assertions_lisent_entrees_ = false;
    std::vector<constat> constats_;  // per assertion
    constat instable_;

    std::vector<std::uint64_t> courant_, candidat_, cle_;
    etat_jeu etat_;
    coups_instant::instant instant_;
    std::vector<char> pile_;
    resultat_exploration r_;
};

}  // namespace

resultat_exploration explorer(const grafcet_jouable& grafcet,
                              const parametres_exploration& parametres) {
    return explorateur(grafcet, parametres).lancer();
}
