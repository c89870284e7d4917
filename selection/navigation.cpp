// Looking elements up by their numbers, and the chart's extent.
#include "selection/navigation.h"

#include <algorithm>
#include <cctype>

namespace {

// The number a text of digits holds; -1 for anything else or too large.
long long nombre(const std::string& s) {
    // Texts longer than 12 characters are refused, so v cannot overflow a long long, because 12
    // digits stay below 10^12. Leading zeros are accepted, so "007" gives 7.
    if (s.empty() || s.size() > 12) return -1;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A text of only spaces and tabs gives the empty string.
std::string sans_blancs(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A step is matched by the number its name holds, so a step named "012" is step 12, and a name
// with letters never matches. The first match in table order wins.
int etape_numero(const tpen_fichier& f, long long n) {
    for (std::size_t i = 0; i < f.table_etapes.size(); ++i)
        if (nombre(f.table_etapes[i].nom_etape) == n) return static_cast<int>(i);
    return -1;
}

// A transition is matched by num_grafcet, not by a name. The first match in table order wins.
int transition_numero(const tpen_fichier& f, long long n) {
    for (std::size_t i = 0; i < f.table_transitions.size(); ++i)
        if (f.table_transitions[i].num_grafcet == n) return static_cast<int>(i);
    return -1;
}

}  // namespace

element_cherche cherche_element(const tpen_fichier& f, const std::string& reponse) {
    element_cherche r;
    std::string t = sans_blancs(reponse);
    char genre = 0;  // 'S', 'T', or 0 for either
    // Any leading letter is taken as the kind, so "X12" is refused below instead of being read as
    // a number.
    if (!t.empty() && std::isalpha(static_cast<unsigned char>(t[0]))) {
        genre = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        t = sans_blancs(t.substr(1));
    }
    const long long n = nombre(t);
    // n < 0 covers an empty text, a non-digit and more than 12 characters.
    if (n < 0 || (genre != 0 && genre != 'S' && genre != 'T')) {
        r.refus = "\"" + reponse +
                  "\" names no element: type a step number (12) or T and a transition "
                  "number (T12).";
        return r;
    }
    // The number is rewritten from n, so "S007" is reported as step 7.
    const std::string numero = std::to_string(n);
    // Without a letter, steps are tried first: "12" reaches transition 12 only when no step 12
    // exists.
    if (genre != 'T' && (r.index = etape_numero(f, n)) >= 0) {
        r.table = table_graphe::etapes;
        return r;
    }
    if (genre != 'S' && (r.index = transition_numero(f, n)) >= 0) {
        r.table = table_graphe::transitions;
        return r;
    }
    r.refus = genre == 'S'   ? "There is no step " + numero + " in this chart."
              : genre == 'T' ? "There is no transition " + numero + " in this chart."
                             : "There is no step and no transition " + numero + " in this chart.";
    return r;
}

etendue_graphe etendue_du_graphe(const tpen_fichier& f) {
    etendue_graphe e;
    // A step's square with a cell around it; its actions reach about four
    // cells to the right and take two rows each.
    for (const tpen_etape& s : f.table_etapes) {
        // A cell is 20 link units. For a step at cell (3, 2) with 2 actions, x = 60 and y = 40, so
        // the box spans 40..160 across and 20..140 down.
        const long x = 20L * s.x, y = 20L * s.y;
        const long actions = static_cast<long>(s.actions.size());
        e.prend(x - 20, y - 20, x + (actions ? 100 : 20), y + 20 + 40 * actions);
    }
    // A transition's number to its left, its receptivity to its right.
    for (const tpen_transition& t : f.table_transitions) {
        const long x = 20L * t.x, y = 20L * t.y;
        e.prend(x - 40, y - 20, x + 100, y + 20);
    }
    // Links only widen an extent that is already there, so a chart holding links but no steps or
    // transitions stays empty.
    if (e.vide) return e;
    for (const lien_graphique& l : f.table_liens) {
        if (l.liste_liens.empty()) continue;
        const boite_unites b = etendue(l);
        e.prend(b.x0, b.y0, b.x1, b.y1);
    }
    return e;
}

int echelle_ajustee(const etendue_graphe& e, long largeur, long hauteur, const int* echelles,
                    int n) {
    if (n <= 0) return 0;
    if (e.vide) return n - 1;
    const long long l = e.x1 - e.x0, h = e.y1 - e.y0;
    // The scales are tried from the largest down, and index 0 is returned untested. The extent is
    // in link units and the scale is in pixels per cell, hence the factor 20. For a width of 400
    // units, scales {8, 16, 32} and largeur 400, the limit is 8000: 400*32 = 12800 fails and
    // 400*16 = 6400 fits, so the result is 1.
    for (int i = n - 1; i > 0; --i)
        if (l * echelles[i] <= 20LL * largeur && h * echelles[i] <= 20LL * hauteur) return i;
    return 0;
}

decalages_feuille decalages_centre(long long x, long long y, long long echelle, long largeur,
                                   long hauteur) {
    // Cell x lies at pixel echelle*x, and taking half the sheet off puts it in the middle.
    return {echelle * x - largeur / 2, echelle * y - hauteur / 2};
}

decalages_feuille decalages_ensemble(const etendue_graphe& e, long long echelle, long largeur,
                                     long hauteur) {
    decalages_feuille d;
    if (e.vide) return d;
    // The middle (x0+x1)/2 in units, divided by 20 for cells and multiplied by echelle for pixels,
    // gives the /40. For x0 = 0, x1 = 400 and echelle 16, that is 160 minus half the sheet.
    d.dx = (e.x0 + e.x1) * echelle / 40 - largeur / 2;
    d.dy = (e.y0 + e.y1) * echelle / 40 - hauteur / 2;
    // Along a side larger than the sheet, the extent's first edge goes to the sheet's edge
    // instead.
    if ((e.x1 - e.x0) * echelle > 20LL * largeur) d.dx = e.x0 * echelle / 20;
    if ((e.y1 - e.y0) * echelle > 20LL * hauteur) d.dy = e.y0 * echelle / 20;
    return d;
}
