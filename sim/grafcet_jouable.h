// A chart made ready to be played: its receptivities and action conditions
// compiled once, its transitions indexed by their upstream steps. Building it
// checks that the chart can be played and says why not; the chart itself is
// only read.
#ifndef KVQ_SIM_GRAFCET_JOUABLE_H
#define KVQ_SIM_GRAFCET_JOUABLE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/gt_norm.h"
#include "sim/expression_jeu.h"

struct signal_jeu {
    std::string nom;
    bool evenement = false;  // an event input or output, else a bool one
};

// A range over one of a compiled chart's flat arrays.
template <class T>
struct plage_jeu {
    const T* debut_;
    const T* fin_;
    const T* begin() const { return debut_; }
    const T* end() const { return fin_; }
    std::size_t size() const { return static_cast<std::size_t>(fin_ - debut_); }
    bool empty() const { return debut_ == fin_; }
    const T& front() const { return *debut_; }
};

// A played action: N holds a bool output in stable situations, P emits an
// event output when its step becomes active, S and R set and reset a bool
// output's memory when their step becomes active. The other qualifiers are
// not played. Its condition is grafcet_jouable::condition(action).
struct action_jeu {
    enum genre_t : std::uint8_t { CONTINUE, IMPULSION, MISE_A_1, MISE_A_0 };
    genre_t genre = CONTINUE;
    int sortie = 0;  // index in the outputs
    std::uint32_t code = 0, fin_code = 0;  // where the condition lies in the shared code
};

class grafcet_jouable {
public:
    // Compiles `chart`; nullptr with the reason in `refus` when it cannot be
    // played. Actions that are kept but not played each add a line to
    // `avertissements`. With `avec_assertions`, the chart's assertions are
    // compiled too (into `assertions`), and an assertion that is not a valid
    // expression is a reason; the temporisations they read are then kept by
    // the player like those of receptivities.
    static std::unique_ptr<grafcet_jouable> compiler(const tpen_fichier& chart, std::string& refus,
                                                     std::vector<std::string>& avertissements,
                                                     bool avec_assertions = false);

    std::vector<signal_jeu> entrees;
    std::vector<signal_jeu> sorties;
    std::vector<std::string> etapes;  // step numbers, in table order
    std::vector<int> initiales;       // the IS steps, in table order
    std::vector<int> sources;         // transitions without upstream steps
    std::vector<expression_jeu> assertions;  // in table order, when asked for

    // Every distinct temporisation of the played expressions, and those that
    // follow each input (those that follow a step: temporisations_etape).
    std::vector<temporisation_jeu> temporisations;
    std::vector<std::vector<int>> temporisations_entree;
    bool a_temporisations() const { return !temporisations.empty(); }

    int nb_etapes() const { return static_cast<int>(etapes.size()); }
    int nb_transitions() const { return static_cast<int>(transitions_.size()); }

    // ---- step s
    // Its played actions, in table order.
    plage_jeu<action_jeu> actions(int s) const {
        const etape_plate* e = &etapes_plates_[static_cast<std::size_t>(s)];
        return {actions_.data() + e[0].actions, actions_.data() + e[1].actions};
    }
    // The transitions it enables, in table order.
    plage_jeu<int> transitions_aval(int s) const {
        const etape_plate* e = &etapes_plates_[static_cast<std::size_t>(s)];
        return {aval_de_.data() + e[0].transitions_aval, aval_de_.data() + e[1].transitions_aval};
    }
    // The temporisations that follow its activity.
    plage_jeu<int> temporisations_etape(int s) const {
        const etape_plate* e = &etapes_plates_[static_cast<std::size_t>(s)];
        return {temporisations_etape_.data() + e[0].temporisations,
                temporisations_etape_.data() + e[1].temporisations};
    }

    // ---- transition t
    int numero(int t) const { return numeros_[static_cast<std::size_t>(t)]; }  // num_grafcet
    plage_jeu<int> amont(int t) const {
        const transition_plate& p = transitions_[static_cast<std::size_t>(t)];
        return {etapes_liees_.data() + p.etapes, etapes_liees_.data() + p.fin_amont};
    }
    plage_jeu<int> aval(int t) const {
        const transition_plate& p = transitions_[static_cast<std::size_t>(t)];
        return {etapes_liees_.data() + p.fin_amont, etapes_liees_.data() + p.fin_aval};
    }
    // Its receptivity's event part (empty without ":") and boolean part
    // (empty when nothing follows ":").
    programme_jeu evenement(int t) const {
        const transition_plate& p = transitions_[static_cast<std::size_t>(t)];
        return {code_.data() + p.code, code_.data() + p.fin_evenement};
    }
    programme_jeu booleen(int t) const {
        const transition_plate& p = transitions_[static_cast<std::size_t>(t)];
        return {code_.data() + p.fin_evenement, code_.data() + p.fin_booleen};
    }

    programme_jeu condition(const action_jeu& a) const {
        return {code_.data() + a.code, code_.data() + a.fin_code};
    }
    // The deepest of the receptivities' and actions' programs.
    std::size_t profondeur_max() const { return profondeur_max_; }

private:
    // Where a step's data starts in the flat arrays; the next step's record
    // (there is one past the last step) tells where it ends.
    struct etape_plate {
        std::uint32_t actions = 0;           // in actions_
        std::uint32_t transitions_aval = 0;  // in aval_de_
        std::uint32_t temporisations = 0;    // in temporisations_etape_
    };
    // A transition: its upstream steps are etapes_liees_[etapes] up to
    // [fin_amont], its downstream steps from there up to [fin_aval]; its
    // receptivity's event part is code_[code] up to code_[fin_evenement], its
    // boolean part from there up to code_[fin_booleen].
    struct transition_plate {
        std::uint32_t etapes = 0, fin_amont = 0, fin_aval = 0;
        std::uint32_t code = 0, fin_evenement = 0, fin_booleen = 0;
    };
    class compilateur;

    // A round touches a few small records in arrays built once at
    // compilation, not one heap block per step, per transition and per
    // expression. etapes_plates_ has one record past the last step.
    std::vector<etape_plate> etapes_plates_;
    std::vector<action_jeu> actions_;
    std::vector<int> aval_de_;
    std::vector<int> temporisations_etape_;
    std::vector<transition_plate> transitions_;
    std::vector<int> numeros_;
    std::vector<int> etapes_liees_;
    std::vector<instruction_jeu> code_;  // every played program
    std::size_t profondeur_max_ = 0;
};

#endif
