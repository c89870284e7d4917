// SVG export: the chart's page layout drawn as SVG elements.
#include "interop/chart_svg.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "interop/xml_texte.h"
#include "pdf/chart_page.h"
#include "support/safe_write.h"

namespace {

const char* const fin_ligne = "\r\n";

// The advance of each printable ASCII character, in thousandths of the font
// size, in a wide serif face: a viewer without the Times faces the image
// names falls back on a serif face about this wide, and the texts must fit
// the image either way.
const short largeur_serif_large[95] = {
    318, 402, 460, 838, 636, 950, 890, 275, 390, 390, 500, 838, 318, 338, 318, 337,   // ' ' to '/'
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 536,   // '0' to '?'
    1000, 732, 735, 765, 802, 730, 694, 799, 872, 395, 401, 763, 664, 1024, 875, 820, // '@' to 'O'
    673, 820, 777, 685, 667, 843, 737, 1028, 712, 669, 695, 390, 337, 390, 838, 500,  // 'P' to '_'
    500, 596, 640, 560, 640, 592, 431, 640, 644, 320, 310, 613, 320, 948, 644, 602,   // '`' to 'o'
    640, 640, 479, 513, 402, 644, 565, 856, 564, 565, 527, 636, 337, 636, 838,        // 'p' to '~'
};

// How wide a text of the given size may be drawn: each printable ASCII
// character as wide as in the wide serif face, any other byte half the
// size (a character of several bytes takes the room of one wide letter or
// more).
long largeur_texte(const std::string& s, int taille) {
    __int128 milliemes = 0;
    for (unsigned char c : s)
        milliemes += c >= 32 && c <= 126 ? largeur_serif_large[c - 32] : 500;
    const __int128 l = (milliemes * taille + 999) / 1000;
    return l > LONG_MAX ? LONG_MAX : static_cast<long>(l);
}

// The layout is drawn with a page height of 0, so a page y is minus the SVG
// y (which grows downwards) and no offset is needed. The drawing is streamed:
// a first pass only measures its extent (the image's frame comes first), a
// second writes the strokes and a third the texts, each element as it is
// drawn, so that nothing of a large drawing is held.
class surface_svg : public surface_page {
public:
    enum class passe { etendue, traits, textes };

    surface_svg(std::ostream& out, passe p) : out_(out), passe_(p) {}
    void commence(passe p) { passe_ = p; }

    void ligne(long x1, long y1, long x2, long y2) override {
        if (passe_ == passe::traits) {
            element("<line x1=\"").nombre(x1).puis("\" y1=\"").nombre_y(y1).puis("\" x2=\"");
            nombre(x2).puis("\" y2=\"").nombre_y(y2).puis("\"/>").puis(fin_ligne).emet();
        }
        etend(x1, y1);
        etend(x2, y2);
    }
    void boite(long x, long y, long largeur, long hauteur) override {
        const long x2 = sature(static_cast<__int128>(x) + largeur);
        const long y2 = sature(static_cast<__int128>(y) - hauteur);
        if (passe_ == passe::traits) {
            element("<path d=\"M").nombre(x).puis(" ").nombre_y(y).puis("H").nombre(x2);
            puis("V").nombre_y(y2).puis("H").nombre(x).puis("Z\"/>").puis(fin_ligne).emet();
        }
        etend(x, y);
        etend(x2, y2);
    }
    void rectangle_plein(long x, long y, long largeur, long hauteur) override {
        // The PDF fills with one stroke of width 1 per unit, centred on x,
        // x + 1, ..., x + largeur - 1.
        if (largeur <= 0) return;
        const long y2 = sature(static_cast<__int128>(y) + hauteur);
        if (passe_ == passe::traits) {
            element("<rect x=\"").nombre(x).puis("\" y=\"").nombre_y(std::max(y, y2));
            puis("\" width=\"").nombre(largeur).puis("\" height=\"");
            nombre(sature(static_cast<__int128>(std::max(y, y2)) - std::min(y, y2)));
            puis("\" transform=\"translate(-0.5 0)\" fill=\"black\" stroke=\"none\"/>");
            puis(fin_ligne).emet();
        }
        etend(x, y);
        etend(sature(static_cast<__int128>(x) + largeur), y2);
    }
    void texte(long x, long y, int taille, const std::string& s) override {
        if (s.empty()) return;
        if (passe_ == passe::textes) {
            element("<text x=\"").nombre(x).puis("\" y=\"").nombre_y(y).puis("\" font-size=\"");
            nombre(taille).puis("\">").puis(xml_contenu(s)).puis("</text>").puis(fin_ligne).emet();
            return;
        }
        if (passe_ != passe::etendue) return;
        etend(x, y - taille / 4);
        etend(sature(static_cast<__int128>(x) + largeur_texte(s, taille)),
              sature(static_cast<__int128>(y) + taille));
    }

    // The image's head, from the extent measured, up to the strokes' group.
    void ecrit_tete(const std::string& titre) const {
        long x0 = 0, y0 = 0, largeur = 100, hauteur = 100;
        if (vu_) {
            const long marge = 10;
            x0 = sature(static_cast<__int128>(xmin_) - marge);
            y0 = sature(-static_cast<__int128>(ymax_) - marge);
            largeur = sature(static_cast<__int128>(xmax_) - xmin_ + 2 * marge);
            hauteur = sature(static_cast<__int128>(ymax_) - ymin_ + 2 * marge);
        }
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>" << fin_ligne
             << "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
             << fin_ligne << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
             << largeur << "pt\" height=\"" << hauteur << "pt\" viewBox=\"" << x0 << ' ' << y0
             << ' ' << largeur << ' ' << hauteur << "\">" << fin_ligne << "<title>"
             << xml_contenu(titre) << "</title>" << fin_ligne << "<rect x=\"" << x0 << "\" y=\""
             << y0 << "\" width=\"" << largeur << "\" height=\"" << hauteur
             << "\" fill=\"white\"/>" << fin_ligne
             << "<g fill=\"none\" stroke=\"black\" stroke-width=\"1\">" << fin_ligne;
    }
    // Between the strokes' group and the texts' group.
    void ecrit_milieu() const {
        out_ << "</g>" << fin_ligne
             << "<g font-family=\"Times New Roman, Times, Nimbus Roman, Liberation Serif, serif\" fill=\"black\" "
                "xml:space=\"preserve\">"
             << fin_ligne;
    }
    void ecrit_fin() const { out_ << "</g>" << fin_ligne << "</svg>" << fin_ligne; }

private:
    static long sature(__int128 v) {
        return v > LONG_MAX ? LONG_MAX : v < LONG_MIN ? LONG_MIN : static_cast<long>(v);
    }
    void etend(long x, long y) {
        if (!vu_) {
            xmin_ = xmax_ = x;
            ymin_ = ymax_ = y;
            vu_ = true;
            return;
        }
        xmin_ = std::min(xmin_, x);
        xmax_ = std::max(xmax_, x);
        ymin_ = std::min(ymin_, y);
        ymax_ = std::max(ymax_, y);
    }

    // An element is built in one buffer kept between elements, without a
    // string for each piece, then written.
    surface_svg& element(const char* debut) {
        element_.assign(debut);
        return *this;
    }
    surface_svg& puis(const char* s) {
        element_ += s;
        return *this;
    }
    surface_svg& puis(const std::string& s) {
        element_ += s;
        return *this;
    }
    surface_svg& nombre(long v) {
        char chiffres[24];
        const std::to_chars_result r = std::to_chars(chiffres, chiffres + sizeof chiffres, v);
        element_.append(chiffres, r.ptr);
        return *this;
    }
    // The SVG y of a page y.
    surface_svg& nombre_y(long v) { return nombre(v == LONG_MIN ? LONG_MAX : -v); }
    void emet() { out_.write(element_.data(), static_cast<std::streamsize>(element_.size())); }

    std::ostream& out_;
    std::string element_;
    passe passe_;
    bool vu_ = false;
    long xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0;  // page coordinates
};

}  // namespace

void ecrit_svg(std::ostream& out, const tpen_fichier& chart) {
    surface_svg svg(out, surface_svg::passe::etendue);
    dessine_chart(svg, 0, chart);
    svg.ecrit_tete(chart.nom_module);
    svg.commence(surface_svg::passe::traits);
    dessine_chart(svg, 0, chart);
    svg.ecrit_milieu();
    svg.commence(surface_svg::passe::textes);
    dessine_chart(svg, 0, chart);
    svg.ecrit_fin();
}

bool exporte_svg(const tpen_fichier& chart, const std::string& fichier) {
    return replace_file_with(fichier, [&](std::ostream& out) {
        ecrit_svg(out, chart);
        return static_cast<bool>(out);
    });
}
