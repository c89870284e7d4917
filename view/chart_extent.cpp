// The extent of what the editor draws of a chart.
#include "view/chart_extent.h"

#include <algorithm>

#include "support/list_helpers.h"

namespace {

// Characters of one text that count at most.
const std::size_t caracteres_comptes = 200;

// A text's width as counted: a character is a third of a cell at most.
long long largeur_texte(std::size_t longueur, long long s) {
    return static_cast<long long>(std::min(longueur, caracteres_comptes)) * s / 3;
}

}  // namespace

emprise_graphe emprise_dessin(const tpen_fichier& f, long long s) {
    emprise_graphe e;
    const auto etend = [&](long long x, long long y) {
        e.droite = std::max(e.droite, x);
        e.bas = std::max(e.bas, y);
    };
    for (const tpen_etape& etape : f.table_etapes) {
        const long long cx = s * etape.x, cy = s * etape.y;
        etend(cx + s / 2, cy + s / 2);
        // Actions: boxes right of the step, two rows each, as wide as their
        // output's name asks (three cells at least), conditions other than
        // "1" written above them.
        const long long xa = cx + s + s / 2;
        long long rangee = 0;
        for (const tpen_action& a : etape.actions) {
            const std::size_t nom =
                valid_index(a.ident_output, f.table_outputs.size())
                    ? std::min(f.table_outputs[static_cast<std::size_t>(a.ident_output)].nom_var.size(),
                               caracteres_comptes)
                    : 0;
            const long long boite = std::max(3 * s, 2 * s * static_cast<long long>(nom) / 5);
            etend(xa + boite + s, cy);
            if (a.condition != "1") etend(xa + largeur_texte(a.condition.size(), s), cy);
            rangee += 2;
        }
        if (rangee) etend(cx, cy + s * rangee + s / 2);
    }
    for (const tpen_transition& t : f.table_transitions) {
        const long long cx = s * t.x, cy = s * t.y;
        etend(cx + s + largeur_texte(t.receptivite.size(), s), cy + s / 4);
    }
    for (const lien_graphique& l : f.table_liens)
        for (const lien_graphique_elem& sous : l.ma_liste_liens_elem()) {
            const std::vector<long>& c = sous.ligne.my_coords();
            for (std::size_t i = 0; i + 1 < c.size(); i += 2) etend(c[i] * s / 20, c[i + 1] * s / 20);
        }
    return e;
}
