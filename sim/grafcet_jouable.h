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

// A played action: N holds a bool output in stable situations, P emits an
// event output when its step becomes active, S and R set and reset a bool
// output's memory when their step becomes active. The other qualifiers are
// not played.
struct action_jeu {
    enum genre_t : std::uint8_t { CONTINUE, IMPULSION, MISE_A_1, MISE_A_0 };
    genre_t genre = CONTINUE;
    int sortie = 0;  // index in the outputs
    expression_jeu condition;
};

struct transition_jeu {
    int numero = 0;  // num_grafcet
    std::vector<int> amont;
    std::vector<int> aval;
    bool a_evenement = false;  // a receptivity with ":" has an event part
    expression_jeu evenement;
    bool a_booleen = false;  // the boolean part, absent when empty after ":"
    expression_jeu booleen;
    std::vector<int> temporisations;  // those its receptivity reads, without repeats
};

// The compact form the player reads at every round (see grafcet_jouable):
// a played action, its condition being code[code] up to code[fin_code].
struct action_plate {
    action_jeu::genre_t genre = action_jeu::CONTINUE;
    int sortie = 0;
    std::uint32_t code = 0, fin_code = 0;
};

// Where a step's data starts in the flat arrays; the next step's record
// (there is one past the last step) tells where it ends.
struct etape_plate {
    std::uint32_t actions = 0;          // in actions_plates
    std::uint32_t transitions_aval = 0;  // in aval_de
    std::uint32_t temporisations = 0;   // in temporisations_etape
};

// A transition: its upstream steps are etapes_liees[etapes] up to
// [fin_amont], its downstream steps from there up to [fin_aval]; its
// receptivity's event part is code[code] up to code[fin_evenement], its
// boolean part from there up to code[fin_booleen], an empty part being
// absent.
struct transition_plate {
    std::uint32_t etapes = 0, fin_amont = 0, fin_aval = 0;
    std::uint32_t code = 0, fin_evenement = 0, fin_booleen = 0;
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
    std::vector<std::string> etapes;               // step numbers, in table order
    std::vector<int> initiales;                    // the IS steps, in table order
    std::vector<std::vector<action_jeu>> actions;  // the played actions of each step
    std::vector<transition_jeu> transitions;
    std::vector<int> sources;  // transitions without upstream steps
    std::vector<expression_jeu> assertions;  // in table order, when asked for

    // Every distinct temporisation of the played expressions, and those that
    // follow each step's activity and each input:
    // temporisations_etape[debut_temporisations_etape[s]] up to
    // [debut_temporisations_etape[s + 1]], and temporisations_entree[i].
    std::vector<temporisation_jeu> temporisations;
    std::vector<int> debut_temporisations_etape;
    std::vector<int> temporisations_etape;
    std::vector<std::vector<int>> temporisations_entree;
    bool a_temporisations() const { return !temporisations.empty(); }

    // The transitions step s enables: aval_de[debut_aval[s]] up to
    // aval_de[debut_aval[s + 1]], in table order.
    std::vector<int> debut_aval;
    std::vector<int> aval_de;

    // The same, compact: a round touches a few small records in arrays
    // built once at compilation, not one heap block per step, per transition
    // and per expression. etapes_plates has one record past the last step.
    std::vector<etape_plate> etapes_plates;
    std::vector<action_plate> actions_plates;
    std::vector<transition_plate> transitions_plates;
    std::vector<int> etapes_liees;
    std::vector<expression_jeu::instruction> code;  // every played program
    std::size_t profondeur_max = 0;                 // the deepest of them

    int nb_etapes() const { return static_cast<int>(etapes.size()); }
    int nb_transitions() const { return static_cast<int>(transitions.size()); }
};

#endif
