/*
 * Pins down the exact bytes of a one-page PDF writer. A genere_debut_* call opens a document on
 * one stream and writes nothing yet. Drawing calls on that stream are held back, and
 * genere_fin_pdf emits everything at once: the fixed header, object 11 with the content stream and
 * its /Length, the xref table and the trailer. On a stream with no open document, drawing calls
 * write straight through, which is how the text, box and rectangle tests see raw output. The
 * helpers build expected text with CRLF line ends and recompute offsets and lengths from the
 * produced bytes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/g_pdf.h"

namespace {

// Every line, the last included, gets "\r\n", so {"x"} gives "x\r\n" and an empty list gives "".
std::string lignes(const std::vector<std::string>& ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\r\n";
    return s;
}

// The fixed header, lines 1 to 49, for a media box line.
std::string entete(const std::string& boite_media) {
    // The media box line is the only part that varies, so its length shifts every later offset by
    // the same amount.
    return lignes({"%PDF-1.4", "1 0 obj", "  << /Type /Catalog", "     /Outlines 2 0 R",
                   "     /Pages 3 0 R", "  >>", "endobj", "", "2 0 obj", "  << /Type /Outlines",
                   "     /Count 0", "  >>", "endobj", "", "3 0 obj", "  << /Type /Pages",
                   "     /Kids [", "10 0 R", "         ]", "     /Count 1", "  >>", "endobj", "",
                   "4 0 obj", "   [/PDF /Text]", "endobj", "", "5 0 obj", "  << /Type /Font",
                   "     /Subtype /Type1", "     /Name /F1", "     /BaseFont /Times-Roman",
                   "     /Encoding /WinAnsiEncoding", "  >>", "endobj", "", "10 0 obj",
                   "  << /Type /Page", "     /Parent 3 0 R", boite_media, "     /Contents 11 0 R",
                   "     /Resources << /ProcSet 4 0 R", "                   /Font << /F1 5 0 R",
                   "                            /F2 5 0 R >>", "                >>", "  >>",
                   "endobj", "", "11 0 obj"});
}

// One stroke: move to (x1,y1), line to (x2,y2), stroke. std::to_string keeps negative signs.
std::string trait(long x1, long y1, long x2, long y2) {
    return lignes({"      " + std::to_string(x1) + " " + std::to_string(y1) + " m",
                   "      " + std::to_string(x2) + " " + std::to_string(y2) + " l", "      S"});
}

// Offsets of "N 0 obj" found in the text, and the ones the xref table gives.
void verifie_xref(const std::string& doc) {
    // The search looks for the last occurrence with its leading CRLF, so text earlier in the
    // document cannot match. The keyword itself starts 2 bytes further on, and that is the offset
    // startxref must give.
    const std::size_t xref = doc.rfind("\r\nxref\r\n");
    ASSERT_NE(xref, std::string::npos);
    const std::size_t sx = doc.rfind("startxref\r\n");
    ASSERT_NE(sx, std::string::npos);
    // The value starts 11 bytes on, just past "startxref\r\n", and stol stops at the CR that ends
    // it.
    EXPECT_EQ(std::stol(doc.substr(sx + 11)), static_cast<long>(xref + 2));
    // The table has two subsections: "0 6" for the free entry and objects 1 to 5, then "10 2" for
    // objects 10 and 11. Each entry is 18 characters plus CRLF, so 20 bytes.
    const int numeros[] = {1, 2, 3, 4, 5, 10, 11};
    const std::size_t entrees[] = {0, 1, 2, 3, 4, 5, 6};  // "10 2" stands before entry 5
    const std::size_t premiere = xref + 2 + 6 + 5 + 20;  // "xref\r\n", "0 6\r\n", free entry
    for (int i = 0; i < 7; ++i) {
        // Entries 5 and 6 sit after the 6-byte "10 2\r\n" line. Object 11's entry is therefore at
        // premiere + 20*6 + 6.
        const std::size_t pos = premiere + 20 * entrees[i] + (entrees[i] >= 5 ? 6 : 0);
        const long decalage = std::stol(doc.substr(pos, 10));
        // Taking the number's digits plus 8 bytes covers exactly " 0 obj\r\n", so "10 0 obj"
        // cannot match where "1 0 obj" is expected.
        EXPECT_EQ(doc.substr(static_cast<std::size_t>(decalage), std::to_string(numeros[i]).size() + 8),
                  std::to_string(numeros[i]) + " 0 obj\r\n")
            << "object " << numeros[i];
    }
}

// The stream data between "stream" and "endstream" and the /Length value.
void verifie_longueur(const std::string& doc) {
    // The /Length value starts 13 bytes on, past "  << /Length ".
    const std::size_t l = doc.find("  << /Length ");
    ASSERT_NE(l, std::string::npos);
    const long longueur = std::stol(doc.substr(l + 13));
    // The search starts at the dictionary, so the "stream" line is found before the "stream"
    // inside "endstream".
    const std::size_t debut = doc.find("stream\r\n", l) + 8;
    const std::size_t fin = doc.find("endstream\r\n", debut);
    ASSERT_NE(fin, std::string::npos);
    // /Length does not count the CRLF that ends the last data line. An empty stream, where
    // endstream follows at once, must read 0 rather than have 2 subtracted.
    const long attendu = fin == debut ? 0 : static_cast<long>(fin - 2 - debut);
    EXPECT_EQ(longueur, attendu);
}

// Everything from object 11 onward for a portrait page with nothing drawn: an empty stream, both
// xref subsections, /Size 12 and the xref offset.
const std::string queue_vide_portrait = lignes({
    "  << /Length 0 >>", "stream", "endstream", "endobj", "", "xref", "0 6",
    "0000000000 65535 f", "0000000010 00000 n", "0000000097 00000 n", "0000000159 00000 n",
    "0000000252 00000 n", "0000000288 00000 n", "10 2", "0000000431 00000 n",
    "0000000684 00000 n", "", "trailer", "  << /Size 12", "     /Root 1 0 R", "  >>",
    "startxref", "742", "%%EOF"});

TEST(PdfWriter, EmptyPortraitPageIsExact) {
    std::ostringstream out;
    genere_debut_pdf_portrait(out);
    // The header alone must leave the stream empty; nothing appears until genere_fin_pdf.
    EXPECT_EQ(out.str(), "") << "nothing reaches the stream before the trailer";
    genere_fin_pdf(out);
    EXPECT_EQ(out.str(), entete("     /MediaBox [0 0 612 810]") + queue_vide_portrait);
    verifie_xref(out.str());
}

TEST(PdfWriter, LandscapeAndOtherSizes) {
    // Each case gives the media box line, where "11 0 obj" must start, and the call that opens the
    // document.
    struct Cas { std::string boite; long objet11; void (*debut)(std::ostream&); };
    // "810 612" has the same length as portrait's "612 810", so object 11 stays at 684. "100 0" is
    // two characters shorter, giving 682, and "123456 -7" is two longer, giving 686. Sizes that
    // are zero or negative are written as given.
    const std::vector<Cas> cas = {
        {"     /MediaBox [0 0 810 612]", 684, genere_debut_pdf_landscape},
        {"     /MediaBox [0 0 100 0]", 682,
         [](std::ostream& o) { genere_debut_pdf_taille_non_standard(o, 100, 0); }},
        {"     /MediaBox [0 0 300 330]", 684,
         [](std::ostream& o) { genere_debut_pdf_taille_non_standard(o, 300, 330); }},
        {"     /MediaBox [0 0 123456 -7]", 686,
         [](std::ostream& o) { genere_debut_pdf_taille_non_standard(o, 123456, -7); }},
    };
    for (const Cas& c : cas) {
        std::ostringstream out;
        c.debut(out);
        genere_fin_pdf(out);
        const std::string doc = out.str();
        // Only the header prefix is compared here; the xref and the length are checked
        // structurally below.
        EXPECT_EQ(doc.substr(0, entete(c.boite).size()), entete(c.boite));
        EXPECT_EQ(doc.find("11 0 obj\r\n"), static_cast<std::size_t>(c.objet11)) << c.boite;
        verifie_xref(doc);
        // With nothing drawn, the stream is empty and /Length must be 0.
        verifie_longueur(doc);
    }
}

TEST(PdfWriter, StreamLengthLeavesOutLastLineEnd) {
    std::ostringstream out;
    genere_debut_pdf_portrait(out);
    genere_ligne_pdf(out, 1, 2, 3, 4);
    // The arguments are x, y, font size and text, which become Td, Tf and Tj inside a BT/ET block.
    genere_chaine_pdf(out, 5, 6, 7, "ab");
    genere_fin_pdf(out);
    const std::string doc = out.str();
    const std::string donnees = trait(1, 2, 3, 4) +
        lignes({"   BT", "     /F1 7 Tf", "     5 6 Td", "     (ab) Tj", "   ET"});
    // The 2 subtracted is the CRLF of "   ET", the last data line before endstream.
    const std::string attendu = "  << /Length " + std::to_string(donnees.size() - 2) +
                                " >>\r\nstream\r\n" + donnees + "endstream\r\nendobj\r\n";
    // Object 11 starts at 684 on a portrait page, and the 10 bytes of "11 0 obj\r\n" come before
    // its dictionary.
    EXPECT_EQ(doc.substr(684 + 10, attendu.size()), attendu);
    verifie_xref(doc);
    verifie_longueur(doc);
}

TEST(PdfWriter, OffsetsCountFromWhereTheStreamStood) {
    std::ostringstream out;
    out << "junk";
    genere_debut_pdf_portrait(out);
    genere_fin_pdf(out);
    // The 4 bytes already in the stream raise every offset by 4: object 1 moves from 10 to 14 and
    // object 11 from 684 to 688.
    EXPECT_NE(out.str().find("0000000014 00000 n\r\n"), std::string::npos);
    EXPECT_NE(out.str().find("0000000688 00000 n\r\n"), std::string::npos);
}

TEST(PdfWriter, TextEscapesBackslashAndBrackets) {
    struct Cas { std::string texte, ecrit; };
    // Only backslash and parentheses get a backslash in front. Other bytes, those above 127
    // included, pass unchanged, and empty text gives "()".
    const std::vector<Cas> cas = {
        {"plain a+b", "plain a+b"}, {"(", "\\("}, {"a)b", "a\\)b"},
        {"x\\y", "x\\\\y"}, {"(\\)", "\\(\\\\\\)"}, {"", ""}, {"\xe9t\xe9", "\xe9t\xe9"},
    };
    for (const Cas& c : cas) {
        std::ostringstream out;
        genere_chaine_pdf(out, -12, 34, 7, c.texte);
        EXPECT_EQ(out.str(), lignes({"   BT", "     /F1 7 Tf", "     -12 34 Td",
                                     "     (" + c.ecrit + ") Tj", "   ET"}))
            << c.texte;
    }
}

// The table has 256 entries. Codes 32 to 127 are listed as six rows of 16, and every other code
// must be 0.
TEST(PdfWriter, WidthTableMatchesPrintableRows) {
    const std::vector<std::vector<int>> rangs = {
        {5, 6, 10, 9, 9, 18, 15, 5, 6, 6, 9, 11, 5, 6, 5, 5},
        {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 6, 6, 11, 11, 11, 9},
        {17, 13, 12, 13, 13, 12, 11, 14, 14, 7, 9, 14, 12, 17, 13, 14},
        {11, 14, 13, 10, 12, 13, 13, 18, 13, 13, 12, 6, 3, 6, 11, 9},
        {6, 9, 10, 8, 10, 8, 6, 9, 10, 5, 6, 10, 5, 15, 10, 9},
        {10, 10, 8, 7, 6, 10, 9, 13, 9, 9, 8, 7, 4, 7, 10, 6},
    };
    for (int c = 0; c < 256; ++c) {
        // For 'A' (65), index 33 picks row 2, column 1, which is 13.
        const int attendu = (c >= 32 && c < 128) ? rangs[(c - 32) / 16][(c - 32) % 16] : 0;
        EXPECT_EQ(g_pdf_fonte_12_length_table[c], attendu) << "code " << c;
    }
}

TEST(PdfWriter, WidthEstimates) {
    struct Cas { std::string texte; int taille, largeur; };
    // The expected widths fit the summed table widths times size/18, truncated. "AB" sums
    // 13+12=25: that gives 25 at size 18, and 175/18 = 9 at size 7. "(3)" sums 6+9+6=21, which
    // gives 7 at size 6. Bytes outside 32 to 127 add 0.
    const std::vector<Cas> cas = {
        {"AB", 18, 25}, {"AB", 7, 9}, {"", 12, 0}, {"\xe9\xff\x80", 18, 0},
        {"A\xe9", 18, 13}, {"\t\n", 18, 0}, {"12", 6, 6}, {"(3)", 6, 7},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(longueur_chaine_pdf(c.texte, c.taille), c.largeur) << c.texte << " " << c.taille;
}

TEST(PdfWriter, BoxIsFourStrokesBelowRightOfCorner) {
    std::ostringstream out;
    // The box starts at the corner and goes right to x+w, down to y-h, left, then back up: 25,785
    // with 10,10 reaches 35 and 775.
    genere_boite_pdf(out, 25, 785, 10, 10);
    EXPECT_EQ(out.str(), trait(25, 785, 35, 785) + trait(35, 785, 35, 775) +
                             trait(35, 775, 25, 775) + trait(25, 775, 25, 785));
    std::ostringstream plat;
    genere_boite_pdf(plat, -3, 4, 0, 2);
    // A zero width still writes all four strokes, two of them single points.
    EXPECT_EQ(plat.str(), trait(-3, 4, -3, 4) + trait(-3, 4, -3, 2) + trait(-3, 2, -3, 2) +
                              trait(-3, 2, -3, 4));
}

TEST(PdfWriter, FilledRectangleIsVerticalStrokesAboveCorner) {
    std::ostringstream out;
    // There is one vertical stroke per unit of width, at x, x+1 and so on, each rising from y to
    // y+h.
    genere_rectangle_plein_pdf(out, 25, 779, 3, 2, 99);
    EXPECT_EQ(out.str(), trait(25, 779, 25, 781) + trait(26, 779, 26, 781) + trait(27, 779, 27, 781));
    // A width of zero or below draws nothing.
    for (long w : {0L, -4L}) {
        std::ostringstream rien;
        genere_rectangle_plein_pdf(rien, 1, 1, w, 5, 0);
        EXPECT_EQ(rien.str(), "") << w;
    }
}

TEST(PdfWriter, ExtremeCoordinatesAreWrittenExactly) {
    std::ostringstream out;
    genere_boite_pdf(out, LONG_MAX, LONG_MIN, 2, 1);
    const std::string max = std::to_string(LONG_MAX), min = std::to_string(LONG_MIN);
    // The far corner is LONG_MAX+2, written exactly as 9223372036854775809 with no wrap to a
    // negative value.
    const std::string trait1 = lignes({"      " + max + " " + min + " m",
                                       "      9223372036854775809 " + min + " l", "      S"});
    EXPECT_EQ(out.str().substr(0, trait1.size()), trait1);
    // The second stroke goes down from LONG_MIN by h=1, to -9223372036854775809.
    EXPECT_NE(out.str().find("9223372036854775809 -9223372036854775809 l"), std::string::npos);
    std::ostringstream rect;
    genere_rectangle_plein_pdf(rect, LONG_MAX, LONG_MAX, 1, LONG_MAX, 0);
    // The top is y+h = 2*LONG_MAX, written as 18446744073709551614.
    EXPECT_EQ(rect.str(), lignes({"      " + max + " " + max + " m",
                                  "      " + max + " 18446744073709551614 l", "      S"}));
}

TEST(PdfWriter, TrailerWithoutHeaderWritesNothing) {
    std::ostringstream out;
    // With no document open, genere_fin_pdf has nothing to emit.
    genere_fin_pdf(out);
    EXPECT_EQ(out.str(), "");
}

TEST(PdfWriter, NewHeaderDiscardsUnfinishedDocument) {
    std::ostringstream out;
    // The landscape page and its stroke are dropped once the portrait header is given, so the
    // result is the empty portrait page.
    genere_debut_pdf_landscape(out);
    genere_ligne_pdf(out, 1, 1, 2, 2);
    genere_debut_pdf_portrait(out);
    genere_fin_pdf(out);
    EXPECT_EQ(out.str(), entete("     /MediaBox [0 0 612 810]") + queue_vide_portrait);
}

TEST(PdfWriter, FailedStreamLosesOutputQuietly) {
    std::ostringstream out;
    // With badbit set, every write fails. The calls must neither throw nor leave text, which is
    // seen once clear() lets the buffer be read.
    out.setstate(std::ios::badbit);
    genere_debut_pdf_portrait(out);
    genere_boite_pdf(out, 0, 0, 1, 1);
    genere_fin_pdf(out);
    out.clear();
    EXPECT_EQ(out.str(), "");
}

TEST(PdfWriter, DocumentIsNotSharedByCopiedFormatting) {
    std::ostringstream a, b;
    genere_debut_pdf_portrait(a);
    // Copying a's formatting into b does not give b a document: b's stroke is written straight
    // away, and genere_fin_pdf on b adds nothing.
    b.copyfmt(a);
    genere_ligne_pdf(b, 1, 2, 3, 4);
    EXPECT_EQ(b.str(), trait(1, 2, 3, 4));
    genere_fin_pdf(b);
    EXPECT_EQ(b.str(), trait(1, 2, 3, 4));
    genere_fin_pdf(a);
    EXPECT_EQ(a.str(), entete("     /MediaBox [0 0 612 810]") + queue_vide_portrait);
}

}  // namespace
