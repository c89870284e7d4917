/*
 * Checks the chart's PDF export at three levels. Small charts are built directly in the tables and
 * exported, and their content stream is compared byte for byte with text rebuilt by helpers in the
 * writer's line format; this pins page positions, font sizes, marks and link bars. Further tests
 * cover the three page formats, coordinates beyond the int range and near the long range, and file
 * handling: extension replacement, failures that leave the folder unchanged, a write cut short in
 * a size-limited child process, and replacement through a symbolic link. The last tests run the
 * command-line tool and check its output with qpdf, pdftotext and a pdftoppm raster.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/gt_norm.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;
using namespace kvq_test;

namespace {

// ---------------------------------------------------------------- helpers

std::string lignes(const std::vector<std::string>& ls) {
    // Every line, the last included, ends in CR LF, as in the exported file.
    std::string s;
    for (const auto& l : ls) s += l + "\r\n";
    return s;
}

std::string n(long v) { return std::to_string(v); }

// One stroke in the writer's form: moveto, lineto and stroke, indented six spaces.
std::string trait(long x1, long y1, long x2, long y2) {
    return lignes({"      " + n(x1) + " " + n(y1) + " m", "      " + n(x2) + " " + n(y2) + " l",
                   "      S"});
}

// Four strokes clockwise from the top-left corner (x, y): top, right, bottom and left. The bottom
// edge is at y - h because page y grows upwards.
std::string boite(long x, long y, long w, long h) {
    return trait(x, y, x + w, y) + trait(x + w, y, x + w, y - h) + trait(x + w, y - h, x, y - h) +
           trait(x, y - h, x, y);
}

// Text object in font F1. s goes in as given, so parentheses must already be escaped, as the
// transition test does.
std::string texte(long x, long y, int taille, const std::string& s) {
    return lignes({"   BT", "     /F1 " + std::to_string(taille) + " Tf",
                   "     " + n(x) + " " + n(y) + " Td", "     (" + s + ") Tj", "   ET"});
}

// The content stream's data with its last line end, as the element writers
// wrote it.
std::string contenu(const std::string& doc) {
    // The first stream line found is the one opening the data, and 8 is the length of that line
    // with its CR LF. A document lacking either marker yields a text that no expected stream
    // equals.
    const std::size_t debut = doc.find("stream\r\n");
    const std::size_t fin = doc.find("endstream\r\n");
    if (debut == std::string::npos || fin == std::string::npos) return "<no stream>";
    return doc.substr(debut + 8, fin - debut - 8);
}

std::string exporte(const tpen_fichier& chart, int format) {
    // The chart is saved as chart.gt and read back from chart.pdf, relying on the export replacing
    // the extension.
    const scratch_folder d("pdf");
    EXPECT_TRUE(chart.put_pdf(d / "chart.gt", format));
    return slurp(d / "chart.pdf");
}

tpen_etape etape(int type, unsigned long numero, int x, int y, std::vector<tpen_action> a = {}) {
    return tpen_etape(type, numero, x, y, a);
}

tpen_fichier graphe(std::vector<tpen_etape> etapes, std::vector<tpen_transition> transitions = {},
                    std::vector<lien_graphique> liens = {}) {
    // Three outputs, indexed 0 to 2 by an action's first argument: Pump, Valve (event) and Horn.
    // The tables are set directly, with their counts kept equal to their sizes.
    tpen_fichier c("t", {}, {{"bool", "Pump"}, {"event", "Valve"}, {"bool", "Horn"}});
    c.table_etapes = etapes;
    c.nb_etapes = static_cast<int>(etapes.size());
    c.table_transitions = transitions;
    c.nb_transitions = static_cast<int>(transitions.size());
    c.table_liens = liens;
    c.nb_liens = static_cast<int>(liens.size());
    return c;
}

// Sub-link whose second constructor field is 0. Points are x, y pairs in link units, which the
// export halves: 60 becomes 30.
lien_graphique_elem souslien(int type, int ident, std::vector<long> points) {
    return lien_graphique_elem(type, 0, ident, tpe_graphique(points));
}

// ---------------------------------------------------------------- elements

TEST(ChartPdf, StepAtGrid3_2DrawsItsSquareFrom25_785) {
    // Portrait: grid point (3, 2) maps to centre (30, 780), at 10 points per cell with y counted
    // down from 800. The square reaches 5 points each way from the centre.
    const std::string doc = exporte(graphe({etape(2, 1, 3, 2)}), 0);
    // "1" is 3 points wide at size 6: its origin is 30 - 30/15.
    EXPECT_EQ(contenu(doc), boite(25, 785, 10, 10) + texte(28, 778, 6, "1"));
}

TEST(ChartPdf, StepTypeMarksAndNameSizes) {
    const long px = 30, py = 780;
    const std::string carre = boite(px - 3, py + 3, 6, 6);
    const std::string coins = trait(px - 5, py + 2, px - 3, py + 5) + trait(px - 5, py - 3, px - 3, py - 5) +
                              trait(px + 5, py + 2, px + 3, py + 5) + trait(px + 5, py - 3, px + 3, py - 5);
    const std::string etoile = trait(px - 18, py, px - 12, py) + trait(px - 17, py - 3, px - 13, py + 3) +
                               trait(px - 13, py - 3, px - 17, py + 3);
    const std::string haute = trait(px - 5, py + 3, px + 5, py + 3);
    const std::string basse = trait(px - 5, py - 3, px + 5, py - 3);
    // Marks sit around the centre (30, 780). Types 1, 7 and 9 and the unknown 42 and 0 set the
    // number at size 5, the others at 6; types 2, 42 and 0 add no marks.
    struct Cas { int type; int taille; std::string marques; };
    const std::vector<Cas> cas = {
        {1, 5, carre},          {2, 6, ""},     {3, 6, haute + basse}, {4, 6, haute},
        {5, 6, basse},          {6, 6, coins},  {7, 5, carre + coins}, {8, 6, etoile},
        {9, 5, carre + etoile}, {42, 5, ""},    {0, 5, ""},
    };
    for (const Cas& c : cas) {
        // "12" is 6 points wide at size 6: its origin is 30 - 60/15.
        const std::string doc = exporte(graphe({etape(c.type, 12, 3, 2)}), 0);
        EXPECT_EQ(contenu(doc), boite(25, 785, 10, 10) + texte(26, 778, c.taille, "12") + c.marques)
            << "type " << c.type;
    }
}

TEST(ChartPdf, ActionRowsBoxesAndConditions) {
    // Pump (N), Valve (P, condition a.b), Horn (N) on step 1 at (3, 2).
    const tpen_fichier chart = graphe({etape(2, 1, 3, 2, {tpen_action(0, 1, "1"), tpen_action(1, 4, "a.b"),
                                                          tpen_action(2, 1, "1")})});
    // Action boxes start at x 45, and each row is 10 points below the last. A condition takes the
    // row above its box, so Valve's box is centred on 760. A short stroke from x 40 feeds each
    // box, and a vertical at x 40 joins the first row to the last (780 to 750).
    const std::string attendu =
        boite(25, 785, 10, 10) + texte(28, 778, 6, "1") + trait(35, 780, 40, 780) +
        // row 2: "Pump" is 17 wide at size 7, box width 170/8 + 5
        boite(45, 785, 26, 10) + texte(47, 777, 7, "Pump") + trait(40, 780, 45, 780) +
        // condition over row 4, box on row 4 with the qualifier left of a separator
        trait(50, 765, 50, 767) + texte(45, 768, 6, "a.b") + boite(45, 765, 36, 10) +
        trait(55, 765, 55, 755) + texte(47, 757, 7, "P") + texte(57, 757, 7, "Valve") +
        trait(40, 760, 45, 760) +
        // row 5
        boite(45, 755, 23, 10) + texte(47, 747, 7, "Horn") + trait(40, 750, 45, 750) +
        trait(40, 780, 40, 750);
    EXPECT_EQ(contenu(exporte(chart, 0)), attendu);
}

TEST(ChartPdf, ActionRowIsReturned) {
    const tpen_fichier chart = graphe({});
    std::ostringstream out;
    // put_pdf returns the row after the action. From row 2 it gives 3 when the condition is "1"
    // and 4 with any other condition, which takes a row of its own; from INT_MAX - 1 it gives
    // INT_MAX.
    EXPECT_EQ(tpen_action(0, 1, "1").put_pdf(out, chart, 4, 2), 3);
    EXPECT_EQ(tpen_action(0, 1, "x").put_pdf(out, chart, 4, 2), 4);
    EXPECT_EQ(tpen_action(0, 1, "x").put_pdf(out, chart, 4, INT_MAX - 1), INT_MAX);
}

TEST(ChartPdf, ActionWithoutOutputHasAnEmptyName) {
    // Indices below, past and far outside the three outputs all give an empty name. The box
    // shrinks to its 5-point padding, and the vertical has zero length because there is only one
    // row.
    for (int sortie : {-1, 3, 1000000, INT_MIN}) {
        const tpen_fichier chart = graphe({etape(2, 1, 3, 2, {tpen_action(sortie, 1, "1")})});
        EXPECT_EQ(contenu(exporte(chart, 0)),
                  boite(25, 785, 10, 10) + texte(28, 778, 6, "1") + trait(35, 780, 40, 780) +
                      boite(45, 785, 5, 10) + texte(47, 777, 7, "") + trait(40, 780, 45, 780) +
                      trait(40, 780, 40, 780))
            << sortie;
    }
}

TEST(ChartPdf, TransitionBarNumberAndReceptivity) {
    tpen_transition t(3, 5, 7);
    t.receptivite = "a+(b)";
    std::string barre;
    // The bar is ten vertical strokes 2 points long, x 25 to 34, centred on y 750 for grid row 5.
    for (long x = 25; x < 35; ++x) barre += trait(x, 749, x, 751);
    // "(7)" is 7 points wide at size 6.
    EXPECT_EQ(contenu(exporte(graphe({}, {t}), 0)),
              barre + texte(13, 748, 7, "\\(7\\)") + texte(40, 748, 7, "a+\\(b\\)"));
}

// ---------------------------------------------------------------- links

TEST(ChartPdf, SimpleLinkWithStepsInLineHasNoBar) {
    // Step (3, 2) into transition (3, 5): junction level 90.
    const lien_graphique l(1, {souslien(1, 0, {60, 90, 60, 100}), souslien(0, 0, {60, 90, 60, 40})});
    const tpen_fichier chart = graphe({}, {}, {l});
    // Link y maps to 800 - y/2, so level 90 becomes 755 and the transition end 100 becomes 750.
    // The step line stops at 775, the bottom of the square centred on 780, and ends in line with
    // each other draw no horizontal.
    EXPECT_EQ(contenu(exporte(chart, 0)), trait(30, 755, 30, 750) + trait(30, 755, 30, 775));
}

TEST(ChartPdf, SimpleLinkWithOffsetStepHasOneBar) {
    // Transition (3, 5) into step (6, 8): the step line ends 5 above its centre.
    const lien_graphique l(0, {souslien(1, 0, {60, 110, 60, 100}), souslien(0, 0, {120, 110, 120, 160})});
    // The offset step adds one horizontal at the junction level 745, from x 30 to 60.
    EXPECT_EQ(contenu(exporte(graphe({}, {}, {l}), 0)),
              trait(30, 745, 30, 750) + trait(60, 745, 60, 725) + trait(30, 745, 60, 745));
}

TEST(ChartPdf, ParallelBranchesHaveTwoLongerBarLines) {
    const lien_graphique l(0, {souslien(1, 0, {60, 110, 60, 100}), souslien(0, 0, {40, 110, 40, 160}),
                               souslien(0, 1, {80, 110, 80, 160})});
    // Two branches give two bars, at 746 and 744, each running 5 points past the outer branches
    // (15 to 45). The transition line ends at the upper bar and the branches start at the lower
    // one.
    EXPECT_EQ(contenu(exporte(graphe({}, {}, {l}), 0)),
              trait(30, 746, 30, 750) + trait(20, 744, 20, 725) + trait(40, 744, 40, 725) +
                  trait(15, 746, 45, 746) + trait(15, 744, 45, 744));
}

TEST(ChartPdf, DetourRiseGetsArrowAndStepLinesStopAtSquareEdge) {
    // Divergence of transition (3, 5) to step (4, 2) above it, and a step
    // reached from below: its line stops 5 points under the centre (y 780).
    const lien_graphique l(0, {souslien(1, 0, {60, 110, 60, 100}),
                               souslien(0, 0, {60, 110, 60, 120, 40, 120, 40, 20, 80, 20, 80, 40})});
    // The rising segment at x 20 gets a two-stroke arrowhead with its tip at (20, 770).
    EXPECT_EQ(contenu(exporte(graphe({}, {}, {l}), 0)),
              trait(30, 745, 30, 750) + trait(30, 745, 30, 740) + trait(30, 740, 20, 740) +
                  trait(20, 740, 20, 790) +
                  // rise in column 40: arrowhead from l = 35, u = 30
                  trait(22, 765, 20, 770) + trait(17, 765, 20, 770) + trait(20, 790, 40, 790) +
                  trait(40, 790, 40, 785));
    const lien_graphique sous(1, {souslien(1, 0, {60, 150, 60, 160}), souslien(0, 0, {60, 150, 60, 40})});
    const std::string c = contenu(exporte(graphe({}, {}, {sous}), 0));
    EXPECT_NE(c.find(trait(30, 725, 30, 775)), std::string::npos) << c;
}

// ---------------------------------------------------------------- formats

TEST(ChartPdf, PageFormats) {
    const tpen_fichier chart = graphe({etape(2, 1, 3, 2), etape(2, 2, 20, 30)}, {tpen_transition(1, 4, 1)});
    const std::string portrait = exporte(chart, 0);
    const std::string paysage = exporte(chart, 1);
    // Format 0 is portrait, 612 by 810, drawn from y 800; 1 is landscape, 810 by 612, drawn from y
    // 600; 2 is real size, sized from the chart.
    const std::string reel = exporte(chart, 2);
    EXPECT_NE(portrait.find("/MediaBox [0 0 612 810]\r\n"), std::string::npos);
    EXPECT_EQ(contenu(portrait).substr(0, boite(25, 785, 10, 10).size()), boite(25, 785, 10, 10));
    EXPECT_NE(paysage.find("/MediaBox [0 0 810 612]\r\n"), std::string::npos);
    EXPECT_EQ(contenu(paysage).substr(0, boite(25, 585, 10, 10).size()), boite(25, 585, 10, 10));
    // Real size here is 300 by 330. The width is 10 · (20 + 10) from the largest x, the height 11
    // · 30 from the largest y, and y counts down from that height.
    EXPECT_NE(reel.find("/MediaBox [0 0 300 330]\r\n"), std::string::npos);
    // H = 330: the step at (20, 30) is centred on (200, 30).
    EXPECT_NE(contenu(reel).find(boite(195, 35, 10, 10)), std::string::npos);
}

TEST(ChartPdf, RealSizeOfEmptyChart) {
    const std::string doc = exporte(graphe({}), 2);
    // With no elements, real size falls to 10 · (0 + 10) by 11 · 0, and the stream is present but
    // empty.
    EXPECT_NE(doc.find("     /MediaBox [0 0 100 0]\r\n"), std::string::npos);
    EXPECT_NE(doc.find("  << /Length 0 >>\r\nstream\r\nendstream\r\n"), std::string::npos);
}

TEST(ChartPdf, HugeAndNegativePositionsAreWrittenExactly) {
    const tpen_transition t(INT_MIN, INT_MAX, 1);
    const lien_graphique l(0, {souslien(1, 0, {0, LONG_MAX, 0, LONG_MIN}),
                               souslien(0, 0, {LONG_MAX, LONG_MAX, LONG_MAX, LONG_MIN}),
                               souslien(0, 0, {0, 0})});
    const tpen_fichier chart =
        graphe({etape(2, 1, INT_MAX, INT_MAX, {tpen_action(0, 2, "c"), tpen_action(0, 1, "1")}),
                etape(2, 2, -50, -60)},
               {t}, {l});
    const std::string reel = exporte(chart, 2);
    // Width 10 * (INT_MAX + 10), height 11 * INT_MAX.
    EXPECT_NE(reel.find("/MediaBox [0 0 21474836570 23622320117]"), std::string::npos);
    const std::string c = contenu(exporte(chart, 0));
    // The step at INT_MAX has centre x 10 · INT_MAX = 21474836470, so its square starts 5 to the
    // left, and its top is 800 minus that value plus 5. Values beyond the int range are written
    // whole.
    EXPECT_NE(c.find(boite(21474836465, 800 - 21474836470 + 5, 10, 10)), std::string::npos);
    // (-50, -60) maps to centre (-500, 1400).
    EXPECT_NE(c.find(boite(-505, 1405, 10, 10)), std::string::npos);
    // Transition at (INT_MIN, INT_MAX): the bar's first stroke is at -21474836480 - 5 and spans
    // one point either side of 800 - 21474836470.
    EXPECT_NE(c.find(trait(-21474836485, -21474835671, -21474836485, -21474835669)), std::string::npos);
    // Link coordinates are halved before the y flip: LONG_MAX becomes 4611686018427387903 and
    // LONG_MIN -4611686018427387904.
    const std::string lien =
        trait(0, -4611686018427387102, 0, 4611686018427388704) +
        trait(4611686018427387903, -4611686018427387104, 4611686018427387903, 4611686018427388699) +
        trait(4611686018427387906, 800, 4611686018427387903, 804) +
        trait(4611686018427387901, 800, 4611686018427387903, 804) +
        // the last sub-link is a single point: no stroke
        trait(-5, -4611686018427387102, 4611686018427387908, -4611686018427387102) +
        trait(-5, -4611686018427387104, 4611686018427387908, -4611686018427387104);
    ASSERT_GE(c.size(), lien.size());
    // The link strokes are expected to be the stream's last text.
    EXPECT_EQ(c.substr(c.size() - lien.size()), lien);
}

// ---------------------------------------------------------------- files

TEST(ChartPdf, FileNameTakesPdfExtension) {
    const scratch_folder d("pdf");
    const tpen_fichier chart = graphe({etape(1, 1, 3, 2)});
    // A .gt name has its extension replaced, and a name without one gets .pdf appended.
    EXPECT_TRUE(chart.put_pdf(d / "pump.gt", 0));
    EXPECT_TRUE(chart.put_pdf(d / "plain", 1));
    EXPECT_TRUE(fs::exists(d / "pump.pdf"));
    EXPECT_TRUE(fs::exists(d / "plain.pdf"));
    EXPECT_EQ(slurp(d / "pump.pdf").substr(0, 10), "%PDF-1.4\r\n");
}

TEST(ChartPdf, FailuresReturnFalseAndLeaveNothing) {
    const scratch_folder d("pdf");
    const tpen_fichier chart = graphe({etape(1, 1, 3, 2)});
    // A missing folder fails, and so do formats 3 and -1. A directory already at the target also
    // fails and is left as it was, and no other file appears in the folder.
    EXPECT_FALSE(chart.put_pdf(d / "missing/dir/x.gt", 0));
    EXPECT_FALSE(chart.put_pdf(d / "x.gt", 3));
    EXPECT_FALSE(chart.put_pdf(d / "x.gt", -1));
    fs::create_directory(d / "taken.pdf");
    EXPECT_FALSE(chart.put_pdf(d / "taken.gt", 0));
    EXPECT_TRUE(fs::is_directory(d / "taken.pdf"));
    std::vector<std::string> restes;
    for (const auto& e : fs::directory_iterator(d.path())) restes.push_back(e.path().filename());
    EXPECT_EQ(restes, std::vector<std::string>{"taken.pdf"});
}

TEST(ChartPdf, FailedWriteKeepsTheEarlierFile) {
    const scratch_folder d("pdf");
    write_file(d / "old.pdf", "EARLIER CONTENT");
    std::vector<tpen_etape> beaucoup;
    for (int i = 0; i < 50; ++i) beaucoup.push_back(etape(2, i, 3, 2 * i));
    const tpen_fichier chart = graphe(beaucoup);
    // The child may write files of 200 bytes at most: the export cannot fit.
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // SIGXFSZ is ignored, so exceeding the size limit makes the write fail with an error
        // instead of killing the child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{200, 200};
        setrlimit(RLIMIT_FSIZE, &limite);
        // _exit ends the child without the parent's exit handlers. Status 1 means the export
        // reported failure.
        _exit(chart.put_pdf(d / "old.gt", 0) ? 0 : 1);
    }
    int statut = 0;
    waitpid(enfant, &statut, 0);
    ASSERT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 1) << "the export reported success";
    EXPECT_EQ(slurp(d / "old.pdf"), "EARLIER CONTENT");
    int fichiers = 0;
    for (const auto& e : fs::directory_iterator(d.path())) (void)e, ++fichiers;
    EXPECT_EQ(fichiers, 1) << "a temporary file was left behind";
}

TEST(ChartPdf, ExistingFileIsReplacedAndKeepsItsMode) {
    const scratch_folder d("pdf");
    write_file(d / "c.pdf", "EARLIER CONTENT");
    fs::permissions(d / "c.pdf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(d / "c.pdf", d / "link.pdf");
    // Exporting to link.gt writes through the symbolic link link.pdf. The link stays a link, and
    // its target gets the new content while keeping its owner and group permissions.
    EXPECT_TRUE(graphe({etape(1, 1, 3, 2)}).put_pdf(d / "link.gt", 0));
    EXPECT_TRUE(fs::is_symlink(d / "link.pdf"));
    EXPECT_EQ(slurp(d / "c.pdf").substr(0, 8), "%PDF-1.4");
    EXPECT_EQ(fs::status(d / "c.pdf").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// ---------------------------------------------------------------- real tools

struct Image {
    // Grey levels, one byte per pixel, rows stored top first.
    int largeur = 0, hauteur = 0;
    std::vector<unsigned char> gris;
    int at(int x, int y) const { return gris[static_cast<std::size_t>(y * largeur + x)]; }
};

Image rend(const std::string& pdf, const std::string& prefixe) {
    // At 72 dpi one pixel is one PDF point, so page coordinates index pixels directly.
    const run_result r = run_program({"pdftoppm", "-r", "72", "-gray", "-singlefile", pdf, prefixe});
    EXPECT_EQ(r.status, 0) << r.err;
    Image im;
    std::ifstream in(prefixe + ".pgm", std::ios::binary);
    std::string magique;
    int max = 0;
    in >> magique >> im.largeur >> im.hauteur >> max;
    // Skips the single whitespace byte between the PGM header and the raw samples; one byte per
    // sample is assumed.
    in.get();
    EXPECT_EQ(magique, "P5");
    im.gris.resize(static_cast<std::size_t>(im.largeur) * static_cast<std::size_t>(im.hauteur));
    in.read(reinterpret_cast<char*>(im.gris.data()), static_cast<std::streamsize>(im.gris.size()));
    EXPECT_TRUE(in.good());
    return im;
}

// Darkest pixel around page point (x, y), y counted upwards from the bottom.
int sombre(const Image& im, long x, long y) {
    int m = 255;
    // Image rows count down from the top, so page y becomes row hauteur - y. The 3 by 3
    // neighbourhood is clipped to the image, and 255 (white) is returned when nothing darker lies
    // there.
    const long ligne = im.hauteur - y;
    for (long dy = -1; dy <= 1; ++dy)
        for (long dx = -1; dx <= 1; ++dx) {
            const long px = x + dx, py = ligne + dy;
            if (px >= 0 && py >= 0 && px < im.largeur && py < im.hauteur)
                m = std::min(m, im.at(static_cast<int>(px), static_cast<int>(py)));
        }
    return m;
}

TEST(ChartPdfTools, ExportsPassQpdfAndShowTheChart) {
    const scratch_folder d("pdf");
    const std::string chart = fixture("pdf_parallel_branches.gt");
    const std::vector<std::string> formats = {"portrait", "landscape", "real"};
    for (const std::string& f : formats) {
        const std::string pdf = d / (f + ".pdf");
        const run_result sortie = run_tool({"pdf", chart, pdf, f});
        ASSERT_EQ(sortie.status, 0) << sortie.err;
        const run_result check = run_program({"qpdf", "--check", pdf});
        EXPECT_EQ(check.status, 0) << f << "\n" << check.out << check.err;
        EXPECT_EQ((check.out + check.err).find("WARNING"), std::string::npos) << check.out << check.err;
        const run_result lu = run_program({"pdftotext", "-layout", pdf, "-"});
        EXPECT_EQ(lu.status, 0);
        const std::string& texte = lu.out;
        for (const char* attendu : {"1", "2", "3", "(1)", "(2)", "Pump", "Horn", "go"})
            EXPECT_NE(texte.find(attendu), std::string::npos) << f << ": " << attendu << "\n" << texte;

        // The page: steps at (5, 2), (3, 6), (7, 6); transitions at (5, 4), (5, 8).
        const Image im = rend(pdf, d / f);
        // h is the top of the drawing in each format: 800, 600, or the page top 88 for real size.
        // page is the expected image height.
        const long h = f == "portrait" ? 800 : f == "landscape" ? 600 : 88;
        const long page = f == "portrait" ? 810 : f == "landscape" ? 612 : 88;
        ASSERT_EQ(im.hauteur, page);
        struct Point { long x, y; const char* quoi; };
        const std::vector<Point> encre = {
            {50, h - 20 + 5, "top edge of step 1"},  {45, h - 20, "left edge of step 1"},
            {30, h - 60 - 5, "bottom edge of step 2"}, {75, h - 60, "right edge of step 3"},
            {50, h - 40, "bar of transition 1"},      {52, h - 80, "bar of transition 2"},
            {27, h - 46, "double bar below transition 1"},
            {40, h - 50, "loop back to step 1"},      {30, h - 52, "branch to step 2"},
            {100, h - 65, "box of the action of step 3"},
        };
        // A darkest value below 140 counts as ink.
        for (const Point& p : encre) EXPECT_LT(sombre(im, p.x, p.y), 140) << f << ": " << p.quoi;
        // Nothing is drawn right of the actions or below the loop.
        for (int y = 0; y < im.hauteur; ++y)
            for (int x = 0; x < im.largeur; ++x)
                if (x > 140 || im.hauteur - y < h - 92) {
                    // Every pixel right of x 140, or whose page y is below h - 92, must be white.
                    ASSERT_EQ(im.at(x, y), 255) << f << ": ink at pixel " << x << "," << y;
                }
        // Points between drawn elements must stay white.
        for (const Point& p : std::vector<Point>{{46, h - 31, "between step 1 and transition 1"},
                                                 {90, h - 30, "between action and bar"}})
            EXPECT_EQ(sombre(im, p.x, p.y), 255) << f << ": " << p.quoi;
    }
}

// The format word: a page of the chosen size, or a usage error for a word
// that names none; the extension of the output. What every subcommand shares
// is in tool_command_test.cpp.
TEST(ChartPdfTools, FormatWordAndExtension) {
    const scratch_folder d("pdf");
    const std::string bon = fixture("pdf_parallel_branches.gt");
    ASSERT_EQ(run_tool({"pdf", bon, d / "b.pdf", "real"}).status, 0);
    // Real size for this fixture is 170 by 88.
    EXPECT_NE(slurp(d / "b.pdf").find("/MediaBox [0 0 170 88]"), std::string::npos);
    const run_result r = run_tool({"pdf", bon, d / "c.pdf", "sideways"});
    // An unknown format word is a usage error: status 2, the exact message on stderr, and no
    // output file.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "kvq-tool pdf: unknown format 'sideways'\nusage: kvq-tool pdf IN.gt OUT.pdf [portrait|landscape|real]\n");
    EXPECT_FALSE(fs::exists(d / "c.pdf"));
    // As in the editor, the output's extension becomes ".pdf".
    ASSERT_EQ(run_tool({"pdf", bon, d / "e.txt"}).status, 0);
    // The .txt extension is replaced by .pdf, and no .txt file is created.
    EXPECT_EQ(slurp(d / "e.pdf").substr(0, 8), "%PDF-1.4");
    EXPECT_FALSE(fs::exists(d / "e.txt"));
}

}  // namespace
