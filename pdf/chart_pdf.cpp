// Export of a whole chart to a one-page PDF document, at 10 points per grid
// cell with the y axis turned upwards for the page.
#include <algorithm>
#include <climits>
#include <sstream>
#include <string>

#include "model/gt_norm.h"
#include "pdf/g_pdf.h"
#include "support/safe_write.h"
#include "support/Stringpp.h"

namespace {

// Height of the page of the current export, in points; every element writer
// turns its y upwards from it.
long global_wzl_norm_hauteur_pdf = 800;

// Coordinates read from a file may be anything a long holds: the page
// arithmetic is done one size wider and brought back into a long at the end,
// so nothing overflows.
using large = __int128;

long borne(large v) {
    if (v > static_cast<large>(LONG_MAX)) return LONG_MAX;
    if (v < static_cast<large>(LONG_MIN)) return LONG_MIN;
    return static_cast<long>(v);
}

void trait(std::ostream& out, large x1, large y1, large x2, large y2) {
    genere_ligne_pdf(out, borne(x1), borne(y1), borne(x2), borne(y2));
}

void texte(std::ostream& out, large x, large y, int taille, const std::string& s) {
    genere_chaine_pdf(out, borne(x), borne(y), taille, s);
}

void boite(std::ostream& out, large x, large y, large largeur, large hauteur) {
    genere_boite_pdf(out, borne(x), borne(y), borne(largeur), borne(hauteur));
}

// Page y of the top of grid row r.
large y_rangee(large r) { return global_wzl_norm_hauteur_pdf - 10 * r; }

// The name of output i, or an empty name when i designates no output.
std::string nom_sortie(const tpen_fichier& chart, int i) {
    const int n = std::min<long>(chart.nb_outputs, static_cast<long>(chart.table_outputs.size()));
    if (i < 0 || i >= n) return std::string();
    return chart.table_outputs[static_cast<std::size_t>(i)].nom();
}

// Writes one action in column k (page x 10·k) from row r; returns the row
// after it.
large ecrit_action(std::ostream& out, const tpen_action& a, const tpen_fichier& chart, large k,
                   large r) {
    const large ax = 10 * k;
    large c = 0;
    if (a.condition != "1") {
        const large yc = y_rangee(r + 1);
        trait(out, ax + 10, yc + 5, ax + 10, yc + 7);
        texte(out, ax + 5, yc + 8, 6, a.condition);
        c = 1;
    }
    const large yb = y_rangee(r + c);
    const std::string nom = nom_sortie(chart, a.ident_output);
    const large w = longueur_chaine_pdf(nom, 7);
    if (a.qualificatif == 1) {
        boite(out, ax + 5, yb + 5, (10 * w) / 8 + 5, 10);
        texte(out, ax + 7, yb - 3, 7, nom);
    } else {
        boite(out, ax + 5, yb + 5, (10 * w) / 8 + 15, 10);
        trait(out, ax + 15, yb + 5, ax + 15, yb - 5);
        texte(out, ax + 7, yb - 3, 7, a.convert_qualificatif());
        texte(out, ax + 17, yb - 3, 7, nom);
    }
    return r + c + 1;
}

void carre_interieur(std::ostream& out, large px, large py) { boite(out, px - 3, py + 3, 6, 6); }

void coins_coupes(std::ostream& out, large px, large py) {
    trait(out, px - 5, py + 2, px - 3, py + 5);
    trait(out, px - 5, py - 3, px - 3, py - 5);
    trait(out, px + 5, py + 2, px + 3, py + 5);
    trait(out, px + 5, py - 3, px + 3, py - 5);
}

void asterisque(std::ostream& out, large px, large py) {
    trait(out, px - 18, py, px - 12, py);
    trait(out, px - 17, py - 3, px - 13, py + 3);
    trait(out, px - 13, py - 3, px - 17, py + 3);
}

void barre_haute(std::ostream& out, large px, large py) { trait(out, px - 5, py + 3, px + 5, py + 3); }
void barre_basse(std::ostream& out, large px, large py) { trait(out, px - 5, py - 3, px + 5, py - 3); }

// Width and height of the chart in grid cells, as the chart's own queries
// give them, computed in a long so that no position overflows.
long largeur_grille(const tpen_fichier& chart) {
    long m = 0;
    for (int i = 0; i < chart.nb_etapes && i < static_cast<int>(chart.table_etapes.size()); ++i)
        m = std::max<long>(m, chart.table_etapes[static_cast<std::size_t>(i)].x);
    for (int i = 0; i < chart.nb_transitions && i < static_cast<int>(chart.table_transitions.size()); ++i)
        m = std::max<long>(m, chart.table_transitions[static_cast<std::size_t>(i)].x);
    return m + 10;
}

long hauteur_grille(const tpen_fichier& chart) {
    long m = 0;
    for (int i = 0; i < chart.nb_etapes && i < static_cast<int>(chart.table_etapes.size()); ++i)
        m = std::max<long>(m, chart.table_etapes[static_cast<std::size_t>(i)].y);
    for (int i = 0; i < chart.nb_transitions && i < static_cast<int>(chart.table_transitions.size()); ++i)
        m = std::max<long>(m, chart.table_transitions[static_cast<std::size_t>(i)].y);
    return m;
}

}  // namespace

int tpen_action::put_pdf(std::ostream& out, const tpen_fichier& chart, int k, int r) const {
    const large suivante = ecrit_action(out, *this, chart, k, r);
    return static_cast<int>(std::min<large>(suivante, INT_MAX));
}

void tpen_etape::put_pdf(std::ostream& out, const tpen_fichier& chart) const {
    const large px = 10 * static_cast<large>(x);
    const large py = y_rangee(y);
    boite(out, px - 5, py + 5, 10, 10);

    const large w = longueur_chaine_pdf(nom_etape, 6);
    const bool grande = type_etape == 2 || type_etape == 3 || type_etape == 4 || type_etape == 5 ||
                        type_etape == 6 || type_etape == 8;
    texte(out, px - (10 * w) / 15, py - 2, grande ? 6 : 5, nom_etape);

    switch (type_etape) {
        case 1: carre_interieur(out, px, py); break;
        case 3: barre_haute(out, px, py); barre_basse(out, px, py); break;
        case 4: barre_haute(out, px, py); break;
        case 5: barre_basse(out, px, py); break;
        case 6: coins_coupes(out, px, py); break;
        case 7: carre_interieur(out, px, py); coins_coupes(out, px, py); break;
        case 8: asterisque(out, px, py); break;
        case 9: carre_interieur(out, px, py); asterisque(out, px, py); break;
        default: break;
    }

    if (actions.empty()) return;
    trait(out, px + 5, py, px + 10, py);
    large r = y;
    for (const tpen_action& a : actions) {
        r = ecrit_action(out, a, chart, static_cast<large>(x) + 1, r);
        trait(out, px + 10, y_rangee(r - 1), px + 15, y_rangee(r - 1));
    }
    trait(out, px + 10, py, px + 10, y_rangee(r - 1));
}

void tpen_transition::put_pdf(std::ostream& out) const {
    const large px = 10 * static_cast<large>(x);
    const large py = y_rangee(y);
    genere_rectangle_plein_pdf(out, borne(px - 5), borne(py - 1), 10, 2, 0);
    const std::string numero = "(" + std::to_string(num_grafcet) + ")";
    const large w = longueur_chaine_pdf(numero, 6);
    texte(out, px - 10 - w, py - 2, 7, numero);
    texte(out, px + 10, py - 2, 7, receptivite);
}

void tpe_graphique::put_pdf(std::ostream& out, int nb_sousliens, int type_fin, int sens) const {
    const large h = global_wzl_norm_hauteur_pdf;
    const int points = nb_points();
    if (points < 1) return;
    const large a = nb_sousliens < 3 ? 0 : (sens == 2 ? 2 : -2);
    large xp = coords[0];
    large yp = static_cast<large>(coords[1]) + a;
    for (int k = 1; k < points; ++k) {
        const large xq = coords[static_cast<std::size_t>(2 * k)];
        const large yq = coords[static_cast<std::size_t>(2 * k + 1)];
        large fin = h - yq / 2;
        if (k == points - 1 && type_fin == 0) fin = (yp / 2 < yq / 2) ? h - (yq / 2 - 5) : h - (yq / 2 + 5);
        trait(out, xp / 2, h - yp / 2, xq / 2, fin);
        if (xp == xq && ((yp < yq && sens == 3) || (yq < yp && sens == 2))) {
            const large l = (yp + yq) / 4;
            const large u = (yp + yq - 20) / 4;
            trait(out, (xp + 5) / 2, h - l, xp / 2, h - u);
            trait(out, (xp - 5) / 2, h - l, xp / 2, h - u);
        }
        xp = xq;
        yp = yq;
    }
}

void lien_graphique::put_pdf(std::ostream& out) const {
    const int n = nombre_sousliens();
    for (const lien_graphique_elem& e : liste_liens)
        e.my_line().put_pdf(out, n, e.type_of_link(), e.sens_of_link());

    const large h = global_wzl_norm_hauteur_pdf;
    const large m = mon_x();
    const large y = mon_y();
    const large L = ma_largeur();
    const large xl = (10 * m - 5 * L) / 20;
    const large xr = xl + L / 2;
    if (n > 2) {
        trait(out, xl - 5, h - y / 2 + 1, xr + 5, h - y / 2 + 1);
        trait(out, xl - 5, h - y / 2 - 1, xr + 5, h - y / 2 - 1);
    } else if (L / 2 > 0) {
        trait(out, xl, h - y / 2, xr, h - y / 2);
    }
}

bool tpen_fichier::put_pdf(const std::string& fichier, int format) const {
    if (format < 0 || format > 2) return false;
    const std::string nom = supress_filename_extension(fichier) + ".pdf";

    return replace_file_with(nom, [&](std::ostream& out) {
        if (format == 0) {
            genere_debut_pdf_portrait(out);
            global_wzl_norm_hauteur_pdf = 800;
        } else if (format == 1) {
            genere_debut_pdf_landscape(out);
            global_wzl_norm_hauteur_pdf = 600;
        } else {
            const long hauteur = 11 * hauteur_grille(*this);
            genere_debut_pdf_taille_non_standard(out, 10 * largeur_grille(*this), hauteur);
            global_wzl_norm_hauteur_pdf = hauteur;
        }

        for (int i = 0; i < nb_etapes && i < static_cast<int>(table_etapes.size()); ++i)
            table_etapes[static_cast<std::size_t>(i)].put_pdf(out, *this);
        for (int i = 0; i < nb_transitions && i < static_cast<int>(table_transitions.size()); ++i)
            table_transitions[static_cast<std::size_t>(i)].put_pdf(out);
        for (int i = 0; i < nb_liens && i < static_cast<int>(table_liens.size()); ++i)
            table_liens[static_cast<std::size_t>(i)].put_pdf(out);
        genere_fin_pdf(out);
        return static_cast<bool>(out);
    });
}
