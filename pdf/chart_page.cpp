// The chart's page layout, drawn through a surface.
#include "pdf/chart_page.h"

#include <algorithm>
#include <climits>
#include <string>

#include "pdf/g_pdf.h"

namespace {

// Coordinates read from a file may be anything a long holds: the page
// arithmetic is done one size wider and brought back into a long at the end,
// so nothing overflows.
using large = __int128;

// Saturates instead of wrapping: a value past either end of long becomes LONG_MAX or LONG_MIN.
long borne(large v) {
    if (v > static_cast<large>(LONG_MAX)) return LONG_MAX;
    if (v < static_cast<large>(LONG_MIN)) return LONG_MIN;
    return static_cast<long>(v);
}

// The surface with the layout's wide arithmetic brought back into longs.
struct trace_page {
    surface_page& page;
    large h;  // page height

    void trait(large x1, large y1, large x2, large y2) const {
        page.ligne(borne(x1), borne(y1), borne(x2), borne(y2));
    }
    void texte(large x, large y, int taille, const std::string& s) const {
        page.texte(borne(x), borne(y), taille, s);
    }
    void boite(large x, large y, large largeur, large hauteur) const {
        page.boite(borne(x), borne(y), borne(largeur), borne(hauteur));
    }
    // Page y of the top of grid row r.
    large y_rangee(large r) const { return h - 10 * r; }
};

// The name of output i, or an empty name when i designates no output.
std::string nom_sortie(const tpen_fichier& chart, int i) {
    // A negative or too large ident_output gives an empty name, so the action box is drawn with no
    // name text.
    const int n = table_size(chart.table_outputs);
    if (i < 0 || i >= n) return std::string();
    return chart.table_outputs[static_cast<std::size_t>(i)].nom();
}

// Writes one action in column k (page x 10·k) from row r; returns the row
// after it.
large action(const trace_page& p, const tpen_action& a, const tpen_fichier& chart, large k,
             large r) {
    const large ax = 10 * k;
    large c = 0;
    // Any condition other than "1" takes one extra row. The box moves down one row (c = 1), with a
    // short tick above its top edge and the condition text above that, so the call returns r + 2
    // instead of r + 1.
    if (a.condition != "1") {
        const large yc = p.y_rangee(r + 1);
        p.trait(ax + 10, yc + 5, ax + 10, yc + 7);
        p.texte(ax + 5, yc + 8, 6, a.condition);
        c = 1;
    }
    const large yb = p.y_rangee(r + c);
    const std::string nom = nom_sortie(chart, a.ident_output);
    // Box width follows the name's width estimate at size 7. For w = 16 an N action gets a box 25
    // wide. Any other qualifier adds a 10-wide left cell, split off by the stroke at ax + 15, that
    // holds the qualifier text.
    const large w = longueur_chaine_pdf(nom, 7);
    if (a.qualificatif == code_qualificatif::N) {
        p.boite(ax + 5, yb + 5, (10 * w) / 8 + 5, 10);
        p.texte(ax + 7, yb - 3, 7, nom);
    } else {
        p.boite(ax + 5, yb + 5, (10 * w) / 8 + 15, 10);
        p.trait(ax + 15, yb + 5, ax + 15, yb - 5);
        p.texte(ax + 7, yb - 3, 7, a.convert_qualificatif());
        p.texte(ax + 17, yb - 3, 7, nom);
    }
    return r + c + 1;
}

void carre_interieur(const trace_page& p, large px, large py) { p.boite(px - 3, py + 3, 6, 6); }

void coins_coupes(const trace_page& p, large px, large py) {
    p.trait(px - 5, py + 2, px - 3, py + 5);
    p.trait(px - 5, py - 3, px - 3, py - 5);
    p.trait(px + 5, py + 2, px + 3, py + 5);
    p.trait(px + 5, py - 3, px + 3, py - 5);
}

// Drawn 12 to 18 points left of the step's centre, outside its box.
void asterisque(const trace_page& p, large px, large py) {
    p.trait(px - 18, py, px - 12, py);
    p.trait(px - 17, py - 3, px - 13, py + 3);
    p.trait(px - 13, py - 3, px - 17, py + 3);
}

// Horizontal strokes across the step box, 3 points above or below its centre.
void barre_haute(const trace_page& p, large px, large py) { p.trait(px - 5, py + 3, px + 5, py + 3); }
void barre_basse(const trace_page& p, large px, large py) { p.trait(px - 5, py - 3, px + 5, py - 3); }

}  // namespace

long dessine_action(surface_page& page, long hauteur, const tpen_action& a,
                    const tpen_fichier& chart, long k, long r) {
    return borne(action(trace_page{page, hauteur}, a, chart, k, r));
}

void dessine_etape(surface_page& page, long hauteur, const tpen_etape& e,
                   const tpen_fichier& chart) {
    const trace_page p{page, hauteur};
    // Grid cell to page: x times 10, and the row through y_rangee. The 10 by 10 box has its upper
    // left at (px - 5, py + 5), so it is centred on (px, py).
    const large px = 10 * static_cast<large>(e.x);
    const large py = p.y_rangee(e.y);
    p.boite(px - 5, py + 5, 10, 10);

    const large w = longueur_chaine_pdf(e.nom_etape, 6);
    const int t = e.type_etape;
    // An initial step's inner square leaves less room for the number.
    const bool grande = code_etape::connu(t) && !code_etape::initiale(t);
    // The name moves left by two thirds of its size-6 width estimate (w = 15 moves it 10 points).
    // Initial or unknown step types write it at size 5.
    p.texte(px - (10 * w) / 15, py - 2, grande ? 6 : 5, e.nom_etape);

    switch (t) {
        case code_etape::IS: carre_interieur(p, px, py); break;
        case code_etape::MS: barre_haute(p, px, py); barre_basse(p, px, py); break;
        case code_etape::BMS: barre_haute(p, px, py); break;
        case code_etape::EMS: barre_basse(p, px, py); break;
        case code_etape::ES: coins_coupes(p, px, py); break;
        case code_etape::EIS: carre_interieur(p, px, py); coins_coupes(p, px, py); break;
        case code_etape::SES: asterisque(p, px, py); break;
        case code_etape::SEIS: carre_interieur(p, px, py); asterisque(p, px, py); break;
        default: break;
    }

    // With actions, a stub joins the box edge to a spine at px + 10. The actions go in the next
    // column (e.x + 1), one under another, from row e.y.
    if (e.actions.empty()) return;
    p.trait(px + 5, py, px + 10, py);
    large r = e.y;
    for (const tpen_action& a : e.actions) {
        r = action(p, a, chart, static_cast<large>(e.x) + 1, r);
        // Row r - 1 is the row of the box just drawn, so this tick joins the spine to that box's
        // left edge at px + 15.
        p.trait(px + 10, p.y_rangee(r - 1), px + 15, p.y_rangee(r - 1));
    }
    p.trait(px + 10, py, px + 10, p.y_rangee(r - 1));
}

void dessine_transition(surface_page& page, long hauteur, const tpen_transition& t) {
    const trace_page p{page, hauteur};
    const large px = 10 * static_cast<large>(t.x);
    const large py = p.y_rangee(t.y);
    // The bar is 10 wide and 2 high, centred on (px, py). rectangle_plein is not wrapped by
    // trace_page, hence the direct borne calls.
    page.rectangle_plein(borne(px - 5), borne(py - 1), 10, 2);
    const std::string numero = "(" + std::to_string(t.num_grafcet) + ")";
    const large w = longueur_chaine_pdf(numero, 6);
    // The number ends 10 points left of the bar, placed by its size-6 width estimate. The
    // receptivity starts 10 points right of the bar.
    p.texte(px - 10 - w, py - 2, 7, numero);
    p.texte(px + 10, py - 2, 7, t.receptivite);
}

void dessine_polyligne(surface_page& page, long hauteur, const tpe_graphique& ligne,
                       int nb_sousliens, int type_fin, int sens) {
    const trace_page p{page, hauteur};
    const large h = hauteur;
    const std::vector<long>& coords = ligne.coords;
    const int points = ligne.nb_points();
    // Link coordinates are in half points with y growing down the page, since each point maps to
    // (x / 2, h - y / 2). A single point draws nothing.
    if (points < 1) return;
    // With three or more sub-links, the first point's y changes by 2 file units. sous_jonction
    // adds 2, which is one page point lower, and any other sens subtracts 2.
    const large a = nb_sousliens < 3 ? 0 : (sens == code_sens::sous_jonction ? 2 : -2);
    large xp = coords[0];
    large yp = static_cast<large>(coords[1]) + a;
    for (int k = 1; k < points; ++k) {
        const large xq = coords[static_cast<std::size_t>(2 * k)];
        const large yq = coords[static_cast<std::size_t>(2 * k + 1)];
        large fin = h - yq / 2;
        // A last segment ending on a step stops 5 points short, on the side it comes from, at the
        // edge of the 10-point step box. Coming from above, it ends 5 points above the endpoint.
        if (k == points - 1 && type_fin == code_element::etape) fin = (yp / 2 < yq / 2) ? h - (yq / 2 - 5) : h - (yq / 2 + 5);
        p.trait(xp / 2, h - yp / 2, xq / 2, fin);
        // A vertical segment whose direction matches sens gets a two-stroke arrowhead at its
        // midpoint. For yp = 100 and yq = 200, l = 75 and u = 70, so both strokes meet at page y h
        // - 70.
        if (xp == xq && ((yp < yq && sens == code_sens::sur_jonction) ||
                         (yq < yp && sens == code_sens::sous_jonction))) {
            const large l = (yp + yq) / 4;
            const large u = (yp + yq - 20) / 4;
            p.trait((xp + 5) / 2, h - l, xp / 2, h - u);
            p.trait((xp - 5) / 2, h - l, xp / 2, h - u);
        }
        xp = xq;
        yp = yq;
    }
}

void dessine_lien(surface_page& page, long hauteur, const lien_graphique& lien) {
    const int n = lien.nombre_sousliens();
    for (const lien_graphique_elem& e : lien.liste_liens)
        dessine_polyligne(page, hauteur, e.my_line(), n, e.type_of_link(), e.sens_of_link());

    const trace_page p{page, hauteur};
    const large h = hauteur;
    const large m = lien.mon_x();
    const large y = lien.mon_y();
    const large L = lien.ma_largeur();
    // The junction bar is L / 2 long and centred on m / 2: for m = 100 and L = 40, xl = 40 and xr
    // = 60.
    const large xl = (10 * m - 5 * L) / 20;
    const large xr = xl + L / 2;
    // More than two sub-links give a double bar 2 points apart that reaches 5 points past each
    // end. Otherwise a single bar is drawn only when its length is positive.
    if (n > 2) {
        p.trait(xl - 5, h - y / 2 + 1, xr + 5, h - y / 2 + 1);
        p.trait(xl - 5, h - y / 2 - 1, xr + 5, h - y / 2 - 1);
    } else if (L / 2 > 0) {
        p.trait(xl, h - y / 2, xr, h - y / 2);
    }
}

void dessine_chart(surface_page& page, long hauteur, const tpen_fichier& chart) {
    for (int i = 0; i < table_size(chart.table_etapes); ++i)
        dessine_etape(page, hauteur, chart.table_etapes[static_cast<std::size_t>(i)], chart);
    for (int i = 0; i < table_size(chart.table_transitions); ++i)
        dessine_transition(page, hauteur, chart.table_transitions[static_cast<std::size_t>(i)]);
    for (int i = 0; i < table_size(chart.table_liens); ++i)
        dessine_lien(page, hauteur, chart.table_liens[static_cast<std::size_t>(i)]);
}

namespace {

// The largest value of one coordinate among all steps and transitions,
// never below 0.
long plus_grande(const tpen_fichier& chart, int tpen_etape::*de_etape, int tpen_transition::*de_transition) {
    // Starting at 0 makes an empty chart, or one with only negative coordinates, give 0.
    long m = 0;
    for (int i = 0; i < table_size(chart.table_etapes); ++i)
        m = std::max<long>(m, chart.table_etapes[static_cast<std::size_t>(i)].*de_etape);
    for (int i = 0; i < table_size(chart.table_transitions); ++i)
        m = std::max<long>(m, chart.table_transitions[static_cast<std::size_t>(i)].*de_transition);
    return m;
}

}  // namespace

long largeur_grille(const tpen_fichier& chart) {
    return plus_grande(chart, &tpen_etape::x, &tpen_transition::x) + 10;
}

long hauteur_grille(const tpen_fichier& chart) { return plus_grande(chart, &tpen_etape::y, &tpen_transition::y); }
