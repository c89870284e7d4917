// Reading a PLCopen TC6 XML 2.01 file into plain records: the variables of
// one POU and the elements of its SFC body, before they become a chart.
//
// The file is read with libxml2, safely: no network access, no document type
// (a DOCTYPE, and so any entity declaration, is refused before it is read),
// no entity substitution, libxml2's limits on depth and text sizes, and a
// limit on the file's size.
#ifndef KVQ_INTEROP_PLCOPEN_LECTURE_H
#define KVQ_INTEROP_PLCOPEN_LECTURE_H

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace plcopen {

// Largest file read, in bytes.
constexpr std::size_t taille_maximale = 256u << 20;

// Attributes of one of kvq's data elements, by name.
using donnees_kvq = std::map<std::string, std::string>;

struct action_lue {
    std::string qualificatif = "N";
    bool a_reference = false;
    std::string reference;
    bool corps_inline = false;     // the action is written as code
    std::string code;              // then its ST text, if written in ST
    std::string duree, indicateur;
    bool a_kvq = false;
    donnees_kvq kvq;
};

// One connection into a connection point: the producer's local id, and
// which of its outputs when it has several (a block's formal parameter).
struct connexion_lue {
    unsigned long ref = 0;
    std::string parametre;
};

// One input of a function block: its formal parameter, whether it is
// negated, and what feeds it.
struct entree_bloc {
    std::string parametre;
    bool nie = false;
    std::vector<connexion_lue> sources;
};

struct element_lu {
    enum genre {
        etape, macro_etape, saut, transition, divergence_selection, convergence_selection,
        divergence_simultanee, convergence_simultanee, bloc_actions, commentaire,
        // FBD and LD elements, which give conditions as networks
        variable_entree, contact, bobine, rail_gauche, bloc, connecteur, continuation,
        autre
    };
    genre g = autre;
    std::string balise;               // the element's name, for messages
    bool a_id = false;
    unsigned long id = 0;
    bool a_position = false;
    double x = 0, y = 0, largeur = 0, hauteur = 0;
    // The producers its connection points in name (a function block's
    // output by its formal parameter), and the refLocalId values there
    // that are not numbers.
    std::vector<connexion_lue> sources;
    std::vector<std::string> refs_invalides;

    std::string nom;          // a step's name, a jump's target
    bool initiale = false;
    bool corps = false;       // a macro step with a body of its own

    // Transitions.
    enum condition_lue { aucune, st, autre_langage, reference, connexion };
    condition_lue condition = aucune;
    std::string texte_condition;  // ST text, or the referenced name, or the language's name
    std::string code_condition;   // in another language: its text
    std::string nom_inline;       // the inline body's name
    bool negation = false;
    std::vector<connexion_lue> sources_condition;  // a condition given by a connection

    // Network elements: an inVariable's expression, a contact's or coil's
    // variable, negation and edge, a block's type, inputs and outputs
    // (formal parameter, negated).
    std::string expression, variable, front;
    bool nie = false;
    std::string type_bloc;
    std::vector<entree_bloc> entrees_bloc;
    std::vector<std::pair<std::string, bool>> sorties_bloc;

    std::vector<action_lue> actions;  // action blocks
    bool bloc_nie = false;

    std::string texte;                   // a comment's text
    bool a_assertions = false;           // kvq's assertions
    std::vector<std::string> assertions;

    bool a_kvq = false;
    donnees_kvq kvq;
};

struct variable_lue {
    std::string nom;
    std::string type;   // BOOL, INT, a derived type's name...
    std::string liste;  // inputVars, outputVars, localVars...
    bool a_kvq = false;
    donnees_kvq kvq;
};

struct pou_lu {
    std::string nom;
    bool a_kvq = false;  // kvq's data on the POU: the file was written by kvq
    donnees_kvq kvq;
    std::vector<variable_lue> variables;
    std::deque<element_lu> elements;                  // the SFC body, in document order
    std::map<std::string, std::string> code_transitions;  // POU transitions: name, ST text
    std::map<std::string, bool> actions_pou;          // POU actions by name
};

// Reads the POU named `nom` (the first POU with an SFC body when `nom` is
// empty) from the file's bytes. On failure returns false with a sentence
// saying what is wrong, and where when the parser tells.
bool lit_pou(const std::string& octets, const std::string& nom, pou_lu& pou, std::string& erreur);

// The same from a file, refusing anything but a regular file of at most
// taille_maximale bytes; read block by block.
bool lit_pou_fichier(const std::string& chemin, const std::string& nom, pou_lu& pou, std::string& erreur);

}  // namespace plcopen

#endif
