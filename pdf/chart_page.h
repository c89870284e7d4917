// The layout of a chart on a page, shared by the PDF and SVG exports: every
// step with its marks, name and actions, every transition with its bar,
// number and receptivity, every link with its polylines, arrows and junction
// bars, at 10 points per grid cell with the y axis growing upwards from the
// page height. The layout draws through a small surface, so each export only
// says how a line, a box, a filled rectangle or a text is written.
#ifndef KVQ_PDF_CHART_PAGE_H
#define KVQ_PDF_CHART_PAGE_H

#include <string>

#include "model/gt_norm.h"

// What the layout draws on. Coordinates are page points, y growing upwards.
class surface_page {
public:
    virtual ~surface_page() = default;
    // One straight line.
    virtual void ligne(long x1, long y1, long x2, long y2) = 0;
    // The outline of the box whose upper left corner is (x, y).
    virtual void boite(long x, long y, long largeur, long hauteur) = 0;
    // The filled rectangle whose lower left corner is (x, y).
    virtual void rectangle_plein(long x, long y, long largeur, long hauteur) = 0;
    // A text in Times-Roman with its baseline origin at (x, y).
    virtual void texte(long x, long y, int taille, const std::string& s) = 0;
};

// One action in column k from row r; returns the row after it.
long dessine_action(surface_page& page, long hauteur, const tpen_action& a,
                    const tpen_fichier& chart, long k, long r);
void dessine_etape(surface_page& page, long hauteur, const tpen_etape& e,
                   const tpen_fichier& chart);
void dessine_transition(surface_page& page, long hauteur, const tpen_transition& t);
// One sub-link polyline of a link of nb_sousliens sub-links.
void dessine_polyligne(surface_page& page, long hauteur, const tpe_graphique& ligne,
                       int nb_sousliens, int type_fin, int sens);
void dessine_lien(surface_page& page, long hauteur, const lien_graphique& lien);

// The whole chart: steps, then transitions, then links, in table order.
void dessine_chart(surface_page& page, long hauteur, const tpen_fichier& chart);

// Width and height of the chart in grid cells as the chart's own queries give
// them (largest x plus 10, largest y), computed in a long.
long largeur_grille(const tpen_fichier& chart);
long hauteur_grille(const tpen_fichier& chart);

#endif
