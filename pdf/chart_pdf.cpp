// Export of a whole chart to a one-page PDF document: the chart's page layout
// drawn with the PDF writer's operators.
#include <algorithm>
#include <climits>
#include <string>

#include "model/gt_norm.h"
#include "pdf/chart_page.h"
#include "pdf/g_pdf.h"
#include "support/safe_write.h"
#include "support/Stringpp.h"

namespace {

// Height of the page of the current export, in points; every element writer
// turns its y upwards from it.
long global_wzl_norm_hauteur_pdf = 800;

// The page's content stream.
class surface_pdf : public surface_page {
public:
    // Each call forwards to the matching g_pdf writer, which appends to the document open on the
    // stream, if any.
    explicit surface_pdf(std::ostream& out) : out_(out) {}
    void ligne(long x1, long y1, long x2, long y2) override {
        genere_ligne_pdf(out_, x1, y1, x2, y2);
    }
    void boite(long x, long y, long largeur, long hauteur) override {
        genere_boite_pdf(out_, x, y, largeur, hauteur);
    }
    void rectangle_plein(long x, long y, long largeur, long hauteur) override {
        genere_rectangle_plein_pdf(out_, x, y, largeur, hauteur, 0);
    }
    void texte(long x, long y, int taille, const std::string& s) override {
        genere_chaine_pdf(out_, x, y, taille, s);
    }

private:
    std::ostream& out_;
};

}  // namespace

int tpen_action::put_pdf(std::ostream& out, const tpen_fichier& chart, int k, int r) const {
    surface_pdf page(out);
    // Element writers use the height left by the last whole-chart export, which is 800 until one
    // sets it.
    const long suivante = dessine_action(page, global_wzl_norm_hauteur_pdf, *this, chart, k, r);
    // The next row is capped at INT_MAX to fit the int return.
    return static_cast<int>(std::min<long>(suivante, INT_MAX));
}

void tpen_etape::put_pdf(std::ostream& out, const tpen_fichier& chart) const {
    surface_pdf page(out);
    dessine_etape(page, global_wzl_norm_hauteur_pdf, *this, chart);
}

void tpen_transition::put_pdf(std::ostream& out) const {
    surface_pdf page(out);
    dessine_transition(page, global_wzl_norm_hauteur_pdf, *this);
}

void tpe_graphique::put_pdf(std::ostream& out, int nb_sousliens, int type_fin, int sens) const {
    surface_pdf page(out);
    dessine_polyligne(page, global_wzl_norm_hauteur_pdf, *this, nb_sousliens, type_fin, sens);
}

void lien_graphique::put_pdf(std::ostream& out) const {
    surface_pdf page(out);
    dessine_lien(page, global_wzl_norm_hauteur_pdf, *this);
}

bool tpen_fichier::put_pdf(const std::string& fichier, int format) const {
    // Only formats 0 (portrait, drawn from height 800), 1 (landscape, 600) and 2 (page sized to
    // the grid) are accepted. Any other value returns false before any file is named.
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
            // Format 2 gives 10 points per column and 11 per row: a largest x of 30 and a largest
            // y of 50 make a 400 by 550 page, drawn down from 550.
            const long hauteur = 11 * hauteur_grille(*this);
            genere_debut_pdf_taille_non_standard(out, 10 * largeur_grille(*this), hauteur);
            global_wzl_norm_hauteur_pdf = hauteur;
        }
        // The header attaches the document to out, so the drawing is buffered as its content and
        // reaches the file only in genere_fin_pdf.
        surface_pdf page(out);
        dessine_chart(page, global_wzl_norm_hauteur_pdf, *this);
        genere_fin_pdf(out);
        // The result reports whether the stream is still good once the trailer has been written.
        return static_cast<bool>(out);
    });
}
