// The places the editor asks the spatial index about, in link units: the
// neighbourhood of the pointer and the part of the chart the sheet shows.
#ifndef KVQ_SPATIAL_REQUETES_VUE_H
#define KVQ_SPATIAL_REQUETES_VUE_H

#include "spatial/etendue_elements.h"
#include "view/sheet_clipping.h"
#include "view/view_mapping.h"

// Two cells around the pointer (mx, my) in window pixels: every element the
// pointer hits there has a box that meets it.
boite_liens autour_du_pointeur(const vue_feuille& v, long long mx, long long my);

// What the sheet r shows, with a cell to spare on every side; the whole
// plane while the sheet is not known yet.
boite_liens zone_visible(const vue_feuille& v, const rect_feuille& r);

#endif
