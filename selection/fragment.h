// A part of a chart taken out to be copied: the chosen elements as a chart
// of their own, which travels as chart-file text and reads back as a chart.
#ifndef KVQ_SELECTION_FRAGMENT_H
#define KVQ_SELECTION_FRAGMENT_H

#include <memory>
#include <string>
#include <vector>

#include "model/gt_norm.h"
#include "selection/selection_graphe.h"

// The chosen steps and transitions, in table order, with the connections
// among them and the part of each link that draws those connections (a
// sub-link to an element left out goes; a link left without a step goes).
// It declares the signals its elements use: the outputs its actions drive
// and the signals its receptivities and conditions name. No assertion goes
// with it. Its name is the chart's, or "fragment" when the file could not
// carry the chart's name.
tpen_fichier extrait_fragment(const tpen_fichier& f, const selection_graphe& s);

// For each input and each output of the chart, whether the chosen steps and
// transitions use it (by an action, or by name in a receptivity or in an
// action's condition).
struct signaux_utilises {
    std::vector<char> inputs;
    std::vector<char> outputs;
};
signaux_utilises signaux_des_elements(const tpen_fichier& f, const std::vector<int>& etapes,
                                      const std::vector<int>& transitions);

// The fragment as the text of a chart file, or why it cannot be: a text of
// the fragment that a chart file could not carry back, named as the user
// finds it.
struct texte_fragment {
    std::string texte;
    std::string refus;  // empty when the text was written
};
texte_fragment ecrit_fragment(const tpen_fichier& fragment);

// Reads a fragment back from text (a whole chart file is one too). Returns
// nullptr, with the reason in `refus`, when the text is not a chart or holds
// neither a step nor a transition; the reader's diagnostics go to stderr.
std::unique_ptr<tpen_fichier> lit_fragment(const std::string& texte, std::string& refus);

#endif
