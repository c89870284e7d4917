// The one-page PDF writer.
#include "pdf/g_pdf.h"

#include "support/chunked_sink.h"

#include <cstddef>
#include <ios>
#include <sstream>
#include <string>

// Bytes 128 to 255 and control characters add no width to an estimate.
const int g_pdf_fonte_12_length_table[256] = {
    // 0 to 31: control characters
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 32 to 127
    5, 6, 10, 9, 9, 18, 15, 5, 6, 6, 9, 11, 5, 6, 5, 5,
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 6, 6, 11, 11, 11, 9,
    17, 13, 12, 13, 13, 12, 11, 14, 14, 7, 9, 14, 12, 17, 13, 14,
    11, 14, 13, 10, 12, 13, 13, 18, 13, 13, 12, 6, 3, 6, 11, 9,
    6, 9, 10, 8, 10, 8, 6, 9, 10, 5, 6, 10, 5, 15, 10, 9,
    10, 10, 8, 7, 6, 10, 9, 13, 9, 9, 8, 7, 4, 7, 10, 6,
    // 128 to 255: no width
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace {

const char* const fin_ligne = "\r\n";

// Sums of coordinates and sizes are computed one size wider than long, so
// that no value the caller can pass overflows.
using large = __int128;

// Streams do not format __int128, so the digits are built from remainders. For a negative value
// each remainder is negated rather than the value, so the most negative value cannot overflow:
// -120 gives remainders 0, -2, -1 and "-120".
std::string nombre(large v) {
    if (v == 0) return "0";
    const bool negatif = v < 0;
    std::string chiffres;
    while (v != 0) {
        const int d = static_cast<int>(v % 10);
        chiffres.insert(chiffres.begin(), static_cast<char>('0' + (negatif ? -d : d)));
        v /= 10;
    }
    if (negatif) chiffres.insert(chiffres.begin(), '-');
    return chiffres;
}

// The document being written on a stream, from its header to its trailer.
struct document_pdf {
    std::string boite_media;   // the text of the media box line
    chunked_sink donnees;      // the content stream's data
    // contenu writes into donnees, so content operators collect in memory until the trailer.
    std::ostream contenu{&donnees};
    std::streamoff debut = 0;  // position of the stream when the header was asked for
};

// One slot index is shared by every stream: iword marks that the callback is registered, and pword
// holds the open document.
int index_document() {
    static const int index = std::ios_base::xalloc();
    return index;
}

document_pdf* document_de(std::ios_base& flux) {
    return static_cast<document_pdf*>(flux.pword(index_document()));
}

// Releases the document with its stream, and never shares it with a stream
// that copies the formatting state.
void suivi_document(std::ios_base::event evenement, std::ios_base& flux, int index) {
    // erase_event arrives on destruction and before copyfmt overwrites the slots. copyfmt_event
    // arrives after the copy, when pword still holds the source's pointer.
    if (evenement == std::ios_base::erase_event) {
        delete static_cast<document_pdf*>(flux.pword(index));
        flux.pword(index) = nullptr;
    } else if (evenement == std::ios_base::copyfmt_event) {
        flux.pword(index) = nullptr;
    }
}

void ouvre_document(std::ostream& out, const std::string& boite_media) {
    const int index = index_document();
    // Registering once per stream keeps the callback from running twice and deleting the document
    // twice.
    if (out.iword(index) == 0) {
        out.register_callback(suivi_document, index);
        out.iword(index) = 1;
    }
    // A second header before genere_fin_pdf discards the unfinished document.
    delete document_de(out);
    auto* doc = new document_pdf;
    doc->boite_media = boite_media;
    const std::streamoff position = out.tellp();
    // tellp returns -1 when the position cannot be told; offsets then count from 0.
    doc->debut = position > 0 ? position : 0;
    out.pword(index) = doc;
}

// Where content operators go: the open document's content, else the stream.
std::ostream& destination(std::ostream& out) {
    // Content calls made before any header, or after genere_fin_pdf, go straight to out.
    document_pdf* doc = document_de(out);
    if (doc != nullptr) return doc->contenu;
    return out;
}

void ligne(std::ostream& out, large x1, large y1, large x2, large y2) {
    // m moves to the first point, l adds a line to the second, and S strokes it.
    out << "      " << nombre(x1) << ' ' << nombre(y1) << " m" << fin_ligne;
    out << "      " << nombre(x2) << ' ' << nombre(y2) << " l" << fin_ligne;
    out << "      S" << fin_ligne;
}

std::string dix_chiffres(std::streamoff n) {
    std::string s = std::to_string(n);
    // Cross-reference offsets are zero-padded to ten digits, so 1234 becomes 0000001234.
    if (s.size() < 10) s.insert(0, 10 - s.size(), '0');
    return s;
}

}  // namespace

void genere_debut_pdf_portrait(std::ostream& out) {
    ouvre_document(out, "     /MediaBox [0 0 612 810]");
}

void genere_debut_pdf_landscape(std::ostream& out) {
    ouvre_document(out, "     /MediaBox [0 0 810 612]");
}

void genere_debut_pdf_taille_non_standard(std::ostream& out, long largeur, long hauteur) {
    ouvre_document(out, "     /MediaBox [0 0 " + nombre(largeur) + " " + nombre(hauteur) + "]");
}

void genere_chaine_pdf(std::ostream& out, long x, long y, int taille, const std::string& texte) {
    std::string echappe;
    echappe.reserve(texte.size());
    for (char c : texte) {
        // Escaping keeps the text's brackets from closing the string literal: a(b is written as
        // a\(b.
        if (c == '\\' || c == '(' || c == ')') echappe += '\\';
        echappe += c;
    }
    std::ostream& o = destination(out);
    o << "   BT" << fin_ligne;
    o << "     /F1 " << taille << " Tf" << fin_ligne;
    o << "     " << nombre(x) << ' ' << nombre(y) << " Td" << fin_ligne;
    o << "     (" << echappe << ") Tj" << fin_ligne;
    o << "   ET" << fin_ligne;
}

int longueur_chaine_pdf(const std::string& texte, int taille) {
    large somme = 0;
    for (char c : texte) somme += g_pdf_fonte_12_length_table[static_cast<unsigned char>(c)];
    // Widths are given for size 18 and scaled by taille / 18 after summing: widths summing to 36
    // give 14 at size 7.
    const large resultat = (static_cast<large>(taille) * somme) / 18;
    // Only texts of hundreds of megabytes reach past an int; keep the sign.
    if (resultat > static_cast<large>(2147483647)) return 2147483647;
    if (resultat < static_cast<large>(-2147483647)) return -2147483647;
    return static_cast<int>(resultat);
}

void genere_boite_pdf(std::ostream& out, long x, long y, long largeur, long hauteur) {
    std::ostream& o = destination(out);
    const large gauche = x;
    // Computed in large so x + largeur cannot overflow. y minus hauteur is the bottom, so (x, y)
    // is the upper left corner.
    const large droite = static_cast<large>(x) + largeur;
    const large haut = y;
    const large bas = static_cast<large>(y) - hauteur;
    ligne(o, gauche, haut, droite, haut);
    ligne(o, droite, haut, droite, bas);
    ligne(o, droite, bas, gauche, bas);
    ligne(o, gauche, bas, gauche, haut);
}

void genere_ligne_pdf(std::ostream& out, long x1, long y1, long x2, long y2) {
    ligne(destination(out), x1, y1, x2, y2);
}

void genere_rectangle_plein_pdf(std::ostream& out, long x, long y, long largeur, long hauteur,
                                int /*inutilise*/) {
    std::ostream& o = destination(out);
    const large haut = static_cast<large>(y) + hauteur;
    // A width of 0 or less draws nothing; a width of 10 draws ten strokes, at x through x + 9.
    for (large i = 0; i < largeur; ++i) ligne(o, x + i, y, x + i, haut);
}

void genere_fin_pdf(std::ostream& out) {
    document_pdf* doc = document_de(out);
    if (doc == nullptr) return;

    std::string texte;
    std::streamoff decalage[12] = {};
    const auto objet = [&](int numero) {
        // Records each object's byte offset from the header's start position for the
        // cross-reference table; slots 6 to 9 are never set.
        decalage[numero] = doc->debut + static_cast<std::streamoff>(texte.size());
        texte += std::to_string(numero) + " 0 obj\r\n";
    };
    const auto l = [&](const std::string& s) { texte += s + fin_ligne; };

    l("%PDF-1.4");
    objet(1);
    l("  << /Type /Catalog");
    l("     /Outlines 2 0 R");
    l("     /Pages 3 0 R");
    l("  >>");
    l("endobj");
    l("");
    objet(2);
    l("  << /Type /Outlines");
    l("     /Count 0");
    l("  >>");
    l("endobj");
    l("");
    objet(3);
    l("  << /Type /Pages");
    l("     /Kids [");
    l("10 0 R");
    l("         ]");
    l("     /Count 1");
    l("  >>");
    l("endobj");
    l("");
    objet(4);
    l("   [/PDF /Text]");
    l("endobj");
    l("");
    objet(5);
    l("  << /Type /Font");
    l("     /Subtype /Type1");
    l("     /Name /F1");
    l("     /BaseFont /Times-Roman");
    l("     /Encoding /WinAnsiEncoding");
    l("  >>");
    l("endobj");
    l("");
    objet(10);
    l("  << /Type /Page");
    l("     /Parent 3 0 R");
    l(doc->boite_media);
    l("     /Contents 11 0 R");
    l("     /Resources << /ProcSet 4 0 R");
    l("                   /Font << /F1 5 0 R");
    l("                            /F2 5 0 R >>");
    l("                >>");
    l("  >>");
    l("endobj");
    l("");
    objet(11);

    // The stream data ends before the line end that precedes "endstream".
    chunked_sink& donnees = doc->donnees;
    doc->contenu.flush();
    // If the data already ends with CR LF, those two bytes are left out of /Length. Otherwise CR
    // LF is appended so endstream starts its own line, and /Length is the full data size. 100
    // bytes ending in CR LF give /Length 98.
    const bool termine = donnees.tail(2) == "\r\n";
    const std::size_t longueur = termine ? donnees.size() - 2 : donnees.size();
    if (donnees.size() > 0 && !termine) doc->contenu << fin_ligne;
    l("  << /Length " + std::to_string(longueur) + " >>");
    l("stream");
    // The data is written as it is, between the header and the trailer.
    const std::streamoff fin_donnees =
        doc->debut + static_cast<std::streamoff>(texte.size() + donnees.size());
    out.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    donnees.write_to(out);
    texte.clear();
    l("endstream");
    l("endobj");
    l("");
    const std::streamoff position_xref = fin_donnees + static_cast<std::streamoff>(texte.size());
    l("xref");
    // Two subsections, objects 0 to 5 and then 10 and 11, matching the offsets recorded above.
    l("0 6");
    l("0000000000 65535 f");
    for (int n = 1; n <= 5; ++n) l(dix_chiffres(decalage[n]) + " 00000 n");
    l("10 2");
    l(dix_chiffres(decalage[10]) + " 00000 n");
    l(dix_chiffres(decalage[11]) + " 00000 n");
    l("");
    l("trailer");
    l("  << /Size 12");
    l("     /Root 1 0 R");
    l("  >>");
    l("startxref");
    l(std::to_string(position_xref));
    l("%%EOF");

    // Releasing the document first means later content calls on this stream write straight to it.
    delete doc;
    out.pword(index_document()) = nullptr;
    out.write(texte.data(), static_cast<std::streamsize>(texte.size()));
}
