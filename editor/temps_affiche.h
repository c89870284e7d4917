// How the Run window and the sheet write times: the clock of the played
// chart, and the time a temporisation has left before it changes.
#ifndef KVQ_EDITOR_TEMPS_AFFICHE_H
#define KVQ_EDITOR_TEMPS_AFFICHE_H

#include <string>

#include "check/receptivity_vocabulary.h"

// The clock to the millisecond: "0 s", "3.5 s", "62.125 s".
std::string texte_horloge(duree_ms temps);

// A time left, rounded up so that it never reads 0 while counting: to the
// tenth of a second below a minute ("2.5 s", "0.1 s"), then to the second
// ("1 min 5 s", "16 min 40 s").
std::string texte_restant(duree_ms restant);

#endif
