// SVG export: the same drawing as the PDF export, a file SVG renderers
// draw, texts as escaped text elements, and the kvq-tool subcommand.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "interop/chart_svg.h"
#include "pdf/chart_page.h"
#include "tests/interop_test_support.h"

using namespace interop_test;

namespace {

using segment = std::tuple<long, long, long, long>;
using texte = std::tuple<long, long, int, std::string>;

segment oriente(long x1, long y1, long x2, long y2) {
    return std::make_pair(x1, y1) <= std::make_pair(x2, y2) ? segment{x1, y1, x2, y2} : segment{x2, y2, x1, y1};
}

std::string svg_de(const tpen_fichier& f) {
    std::ostringstream s;
    ecrit_svg(s, f);
    return s.str();
}

// The strokes and texts of a real-size PDF export, in page coordinates.
void dessin_pdf(const tpen_fichier& f, std::multiset<segment>& traits, std::multiset<texte>& textes) {
    const std::string base = fichier("page");
    ASSERT_TRUE(f.put_pdf(base, 2));
    const std::string pdf = slurp(base + ".pdf");
    const std::regex ligne("      (-?\\d+) (-?\\d+) m\r\n      (-?\\d+) (-?\\d+) l\r\n");
    for (std::sregex_iterator i(pdf.begin(), pdf.end(), ligne), fin; i != fin; ++i)
        traits.insert(oriente(std::stol((*i)[1]), std::stol((*i)[2]), std::stol((*i)[3]), std::stol((*i)[4])));
    const std::regex txt("     /F1 (\\d+) Tf\r\n     (-?\\d+) (-?\\d+) Td\r\n     \\((.*)\\) Tj\r\n");
    for (std::sregex_iterator i(pdf.begin(), pdf.end(), txt), fin; i != fin; ++i) {
        std::string t;  // without the PDF's escapes
        for (std::size_t k = 0; k < (*i)[4].str().size(); ++k)
            if ((*i)[4].str()[k] != '\\' || ++k < (*i)[4].str().size()) t += (*i)[4].str()[k];
        if (!t.empty()) textes.insert({std::stol((*i)[2]), std::stol((*i)[3]), std::stoi((*i)[1]), t});
    }
}

// The same from the SVG, its y turned back into the page's for height h:
// a box is four strokes and the filled bar one stroke per unit of width,
// as the PDF draws them.
void dessin_svg(const std::string& svg, long h, std::multiset<segment>& traits, std::multiset<texte>& textes) {
    const std::regex ligne("<line x1=\"(-?\\d+)\" y1=\"(-?\\d+)\" x2=\"(-?\\d+)\" y2=\"(-?\\d+)\"/>");
    for (std::sregex_iterator i(svg.begin(), svg.end(), ligne), fin; i != fin; ++i)
        traits.insert(oriente(std::stol((*i)[1]), h - std::stol((*i)[2]), std::stol((*i)[3]), h - std::stol((*i)[4])));
    const std::regex boite("<path d=\"M(-?\\d+) (-?\\d+)H(-?\\d+)V(-?\\d+)H-?\\d+Z\"/>");
    for (std::sregex_iterator i(svg.begin(), svg.end(), boite), fin; i != fin; ++i) {
        const long x1 = std::stol((*i)[1]), y1 = h - std::stol((*i)[2]), x2 = std::stol((*i)[3]), y2 = h - std::stol((*i)[4]);
        for (const segment& s : {oriente(x1, y1, x2, y1), oriente(x2, y1, x2, y2), oriente(x2, y2, x1, y2), oriente(x1, y2, x1, y1)})
            traits.insert(s);
    }
    const std::regex rect("<rect x=\"(-?\\d+)\" y=\"(-?\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\" transform");
    for (std::sregex_iterator i(svg.begin(), svg.end(), rect), fin; i != fin; ++i) {
        const long x = std::stol((*i)[1]), haut = h - std::stol((*i)[2]), bas = haut - std::stol((*i)[4]);
        for (long k = 0; k < std::stol((*i)[3]); ++k) traits.insert(oriente(x + k, bas, x + k, haut));
    }
    const std::regex txt("<text x=\"(-?\\d+)\" y=\"(-?\\d+)\" font-size=\"(\\d+)\">([^<]*)</text>");
    for (std::sregex_iterator i(svg.begin(), svg.end(), txt), fin; i != fin; ++i)
        textes.insert({std::stol((*i)[1]), h - std::stol((*i)[2]), std::stoi((*i)[3]), (*i)[4].str()});
}

// A grey image read from a binary PGM file.
struct image {
    int largeur = 0, hauteur = 0;
    std::vector<unsigned char> gris;
    int at(double x, double y) const {
        const int i = static_cast<int>(x), j = static_cast<int>(y);
        if (i < 0 || j < 0 || i >= largeur || j >= hauteur) return -1;
        return gris[static_cast<std::size_t>(j) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(i)];
    }
    // The darkest pixel within r pixels of (x, y).
    int plus_sombre(double x, double y, int r) const {
        int m = 255;
        for (int dj = -r; dj <= r; ++dj)
            for (int di = -r; di <= r; ++di) {
                const int v = at(x + di, y + dj);
                if (v >= 0) m = std::min(m, v);
            }
        return m;
    }
};

image lit_pgm(const std::string& chemin) {
    image im;
    const std::string pgm = slurp(chemin);
    std::istringstream in(pgm);
    std::string magie;
    int maximum = 0;
    in >> magie >> im.largeur >> im.hauteur >> maximum;
    in.get();
    if (magie != "P5" || maximum != 255) return image();
    im.gris.assign(pgm.end() - static_cast<long>(im.largeur) * im.hauteur, pgm.end());
    return im;
}

// The image rsvg-convert draws of an SVG file at 72 dpi, zoomed, in grey.
image rendu(const std::string& svg, int zoom) {
    const std::string png = svg + ".png", pgm = svg + ".pgm";
    if (run_program({"rsvg-convert", "--dpi-x", "72", "--dpi-y", "72", "-z", std::to_string(zoom), "-o", png, svg})
            .status != 0 ||
        run_program({"convert", png, "-colorspace", "Gray", "-depth", "8", pgm}).status != 0)
        return image();
    return lit_pgm(pgm);
}

bool peut_rendre() { return program_present("rsvg-convert") && program_present("convert"); }

const std::string parallele = std::string(KVQ_FIXTURES) + "/pdf_parallel_branches.gt";

}  // namespace

// Every stroke and every text of the PDF page is in the SVG, at the same
// place, and nothing else is.
TEST(ChartSvg, DrawsWhatThePdfDraws) {
    for (const std::string& chemin : {parallele, std::string(KVQ_SOURCE_DIR) + "/examples/tank.gt",
                                      std::string(KVQ_FIXTURES) + "/negative_numbers.gt"}) {
        SCOPED_TRACE(chemin);
        const std::unique_ptr<tpen_fichier> f = lit_chart(chemin);
        ASSERT_TRUE(f);
        std::multiset<segment> traits_pdf, traits_svg;
        std::multiset<texte> textes_pdf, textes_svg;
        dessin_pdf(*f, traits_pdf, textes_pdf);
        dessin_svg(svg_de(*f), 11 * hauteur_grille(*f), traits_svg, textes_svg);
        EXPECT_FALSE(traits_pdf.empty());
        EXPECT_EQ(traits_svg, traits_pdf);
        EXPECT_EQ(textes_svg, textes_pdf);
    }
}

TEST(ChartSvg, TextsAreEscapedTextElements) {
    tpen_fichier f;
    f.nom_module = "t<&>";
    f.add_fin_etape(tpen_etape(1, 1, 3, 2));
    tpen_transition t(3, 4, 1);
    t.receptivite = "a < b & \"c\" \xe9";
    f.add_fin_transition(t);
    const std::string svg = svg_de(f);
    EXPECT_NE(svg.find(">a &lt; b &amp; \"c\" \xc3\xa9</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<title>t&lt;&amp;&gt;</title>"), std::string::npos);
    EXPECT_NE(svg.find(">(1)</text>"), std::string::npos);
    if (!program_present("xmllint")) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    write_file(fichier("t.svg"), svg);
    const run_result e = run_program({"xmllint", "--noout", "--nonet", fichier("t.svg")});
    EXPECT_EQ(e.status, 0) << e.err;
}

// rsvg-convert draws the file: dark pixels on the step squares, the
// transition bars and the junction's double bar, white where nothing is.
TEST(ChartSvg, RendersWithElementsWhereTheyAre) {
    if (!peut_rendre()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or convert (imagemagick) is not installed";
    const std::string svg = fichier("p.svg");
    const run_result e = run_tool({"svg", parallele, svg});
    ASSERT_EQ(e.status, 0) << e.err;
    const int zoom = 4;
    const image im = rendu(svg, zoom);
    ASSERT_GT(im.largeur, 0);

    std::smatch vue;
    const std::string texte_svg = slurp(svg);
    ASSERT_TRUE(std::regex_search(texte_svg, vue, std::regex("viewBox=\"(-?\\d+) (-?\\d+) (\\d+) (\\d+)\"")));
    const double x0 = std::stod(vue[1]), y0 = std::stod(vue[2]);
    EXPECT_EQ(im.largeur, zoom * std::stoi(vue[3]));
    const auto px = [&](double x) { return (x - x0) * zoom; };
    const auto py = [&](double y) { return (y - y0) * zoom; };

    const std::unique_ptr<tpen_fichier> f = lit_chart(parallele);
    for (const tpen_etape& s : f->table_etapes) {
        SCOPED_TRACE("step " + s.nom_etape);
        EXPECT_LT(im.plus_sombre(px(10 * s.x - 5), py(10 * s.y), 2), 100);      // left side of the square
        EXPECT_LT(im.plus_sombre(px(10 * s.x), py(10 * s.y - 5), 2), 100);      // its top
        if (s.type_etape == code_etape::NS) {  // inside, away from the number
            EXPECT_GT(im.plus_sombre(px(10 * s.x + 3), py(10 * s.y + 3.5), 1), 200);
        }
    }
    for (const tpen_transition& t : f->table_transitions) {
        SCOPED_TRACE("transition " + std::to_string(t.num_grafcet));
        EXPECT_LT(im.at(px(10 * t.x + 3), py(10 * t.y)), 60);  // the filled bar
    }
    // The double bar under transition 1, between its branches.
    EXPECT_LT(im.plus_sombre(px(50), py(46), 2), 100);
    // Blank sheet left of the chart.
    EXPECT_EQ(im.plus_sombre(px(x0 + 3), py(y0 + 3), 3), 255);
}

// A long receptivity beside a transition at the chart's right edge, drawn
// in whatever serif face the renderer has: the image holds it whole, with
// blank margins on every side.
TEST(ChartSvg, TheImageHoldsItsTextsWhole) {
    if (!peut_rendre()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or convert (imagemagick) is not installed";
    const std::string gt = fichier("tw.gt"), svg = fichier("tw.svg");
    ASSERT_EQ(run_tool({"plcopen-import", std::string(KVQ_FIXTURES) + "/plcopen/twincat_style.xml", gt}).status, 0);
    ASSERT_EQ(run_tool({"svg", gt, svg}).status, 0);
    ASSERT_NE(slurp(svg).find(">bOpenRequest * bClosed</text>"), std::string::npos);
    const int zoom = 4, marge = 5 * zoom;
    const image im = rendu(svg, zoom);
    ASSERT_GT(im.largeur, 2 * marge);
    auto plus_sombre_dans = [&](int x0, int y0, int x1, int y1) {
        int m = 255;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) m = std::min(m, im.at(x, y));
        return m;
    };
    EXPECT_EQ(plus_sombre_dans(im.largeur - marge, 0, im.largeur, im.hauteur), 255) << "right";
    EXPECT_EQ(plus_sombre_dans(0, 0, marge, im.hauteur), 255) << "left";
    EXPECT_EQ(plus_sombre_dans(0, 0, im.largeur, marge), 255) << "top";
    EXPECT_EQ(plus_sombre_dans(0, im.hauteur - marge, im.largeur, im.hauteur), 255) << "bottom";
}
