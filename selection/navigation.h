// Finding one's way in a big chart: an element by the number the user
// reads on the sheet, and the extent of the whole chart with the scale at
// which it fits the sheet.
#ifndef KVQ_SELECTION_NAVIGATION_H
#define KVQ_SELECTION_NAVIGATION_H

#include <string>

#include "model/gt_norm.h"
#include "view/link_extent.h"

// The element a "Go to" answer names, or why there is none.
struct element_cherche {
    table_graphe table = table_graphe::etapes;
    int index = -1;      // -1 when none was found
    std::string refus;   // what to tell the user then
    bool trouve() const { return index >= 0; }
};

// Reads an answer such as "12" (step 12, or transition 12 when the chart
// has no step 12), "S12" (step 12) or "T12" (transition 12); letters in
// either case, blanks around ignored. The first element with that number
// is found.
element_cherche cherche_element(const tpen_fichier& f, const std::string& reponse);

// The extent of what the sheet draws for the chart, in link units (20 to a
// cell): steps with their actions, transitions with their numbers and
// receptivities, and every link's points. Empty for a chart without steps
// and transitions.
using etendue_graphe = boite_unites;
etendue_graphe etendue_du_graphe(const tpen_fichier& f);

// The index, in `echelles` (n scales in pixels per cell, increasing), of
// the largest scale at which the extent fits a sheet of largeur x hauteur
// pixels; 0, the smallest, when it fits at none. An empty extent fits the
// largest.
int echelle_ajustee(const etendue_graphe& e, long largeur, long hauteur, const int* echelles,
                    int n);

// The sheet's offsets, in pixels, that show a part of the chart.
struct decalages_feuille {
    long long dx = 0, dy = 0;
};

// The offsets that bring cell (x, y) to the middle of a sheet of largeur x
// hauteur pixels at `echelle` pixels per cell.
decalages_feuille decalages_centre(long long x, long long y, long long echelle, long largeur,
                                   long hauteur);

// The offsets that show the extent at `echelle`: its middle in the sheet's
// middle, or, along a side where it is larger than the sheet, its edge at
// the sheet's edge. An empty extent gives the origin.
decalages_feuille decalages_ensemble(const etendue_graphe& e, long long echelle, long largeur,
                                     long hauteur);

#endif
