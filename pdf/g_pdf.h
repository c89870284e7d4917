// A minimal one-page PDF 1.4 writer: a header with the document's fixed
// objects, drawing operators for the page's content stream (text in
// Times-Roman, stroked lines), and a trailer with the cross-reference table.
//
// Calling order on one stream: one header function, any number of content
// calls, then genere_fin_pdf once. Between the header and the trailer the
// document is held in memory and attached to the stream, so that the stream
// length and the object offsets written to the file are exact; the whole
// document reaches the stream when genere_fin_pdf is called. Content calls on
// a stream without an open document write their operators straight to it.
//
// Every line ends with CR LF. Coordinates are in points, origin at the lower
// left corner of the page, y growing upwards.
#ifndef KVQ_PDF_G_PDF_H
#define KVQ_PDF_G_PDF_H

#include <ostream>
#include <string>

// Width of each character (by unsigned byte code) at font size 18, in points.
extern const int g_pdf_fonte_12_length_table[256];

// Headers: media box 612 x 810, 810 x 612, or largeur x hauteur.
void genere_debut_pdf_portrait(std::ostream& out);
void genere_debut_pdf_landscape(std::ostream& out);
void genere_debut_pdf_taille_non_standard(std::ostream& out, long largeur, long hauteur);

// One text object in font F1 with its baseline origin at (x, y); backslashes
// and brackets of the text are escaped.
void genere_chaine_pdf(std::ostream& out, long x, long y, int taille, const std::string& texte);

// Width estimate of the text at the given font size.
int longueur_chaine_pdf(const std::string& texte, int taille);

// Outline of the box whose upper left corner is (x, y): four strokes.
void genere_boite_pdf(std::ostream& out, long x, long y, long largeur, long hauteur);

// One stroked straight line.
void genere_ligne_pdf(std::ostream& out, long x1, long y1, long x2, long y2);

// Fills the rectangle whose lower left corner is (x, y) with one vertical
// stroke per unit of width; the last argument is not used.
void genere_rectangle_plein_pdf(std::ostream& out, long x, long y, long largeur, long hauteur,
                                int inutilise);

// Ends the content stream and writes the whole document with its
// cross-reference table and trailer. Does nothing on a stream without an open
// document.
void genere_fin_pdf(std::ostream& out);

#endif
