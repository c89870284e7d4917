// What the main window shows of the open chart beside the sheet: its file
// and unsaved-changes mark in the title (and in the top bar where no title
// bar shows), and sliders that reach the whole chart.
#include <FL/Fl_Box.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/OFL_feuille.h"
#include "editor/visugrafcet.h"
#include "view/chart_extent.h"

namespace {

// Whether a window manager frames the windows with a title bar: one that
// announces itself on the root window, as window managers of today do.
bool titre_affiche_par_le_bureau(Fl_Window* w) {
    if (!fl_display || w->fullscreen_active()) return false;
    const Atom annonce = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", True);
    if (annonce == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* valeur = nullptr;
    const int lu = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), annonce, 0, 1, False,
                                      XA_WINDOW, &type, &format, &n, &reste, &valeur);
    const bool present = lu == Success && type == XA_WINDOW && n == 1;
    if (valeur) XFree(valeur);
    return present;
}

// A text shown literally in a label: the toolkit reads '@' and '&' in them.
std::string litteral(const std::string& texte) {
    std::string s;
    for (char c : texte) {
        if (c == '@' || c == '&') s += c;
        s += c;
    }
    return s;
}

// The name as it fits in `largeur` pixels of the top bar's label font: its
// middle gives way to an ellipsis, so that the start of the name, its
// extension and the unsaved-changes mark stay in sight.
std::string abrege(const std::string& nom, int largeur, Fl_Font police, Fl_Fontsize taille) {
    fl_font(police, taille);
    if (fl_width(nom.c_str()) <= largeur) return nom;
    const std::string points = "\u2026";
    // Cut between characters, never inside one of UTF-8's sequences.
    std::vector<std::size_t> bords;
    for (std::size_t i = 0; i <= nom.size(); ++i)
        if (i == nom.size() || (static_cast<unsigned char>(nom[i]) & 0xC0) != 0x80) bords.push_back(i);
    const std::size_t n = bords.size() - 1;  // characters
    for (std::size_t garde = n; garde > 1; --garde) {
        const std::size_t fin = garde / 2, debut = garde - fin;
        const std::string court = nom.substr(0, bords[debut]) + points + nom.substr(bords[n - fin]);
        if (fl_width(court.c_str()) <= largeur) return court;
    }
    return points;
}

// The sliders of one direction reach `portee` pixels of scroll: the coarse
// one grows beyond its first bounds when the chart needs it, and never
// drops below where it stands.
void etendre(Fl_Slider* fin, Fl_Slider* gros, long long portee) {
    const double plafond = 2e9;  // scroll offsets are ints
    const double m = std::min(plafond, std::max({10000.0, static_cast<double>(portee) - fin->maximum(),
                                                  gros->value()}));
    if (m == gros->maximum()) return;
    gros->bounds(0, m);
    gros->redraw();
}

}  // namespace

void OFD_editeur::montrer_titre() {
    const bool avec_fichier = editeur && !fichier_graphe.empty();
    const std::string nom = avec_fichier ? std::filesystem::path(fichier_graphe).filename().string() +
                                               (editeur->modifie() ? "*" : "")
                                         : std::string();
    const std::string titre = avec_fichier ? nom + " \u2014 kvq" : "kvq";
    const char* bulle = etiquette_fichier->tooltip();
    if (fenetre->label() && titre == fenetre->label() && fichier_graphe == (bulle ? bulle : "")) return;
    fenetre->copy_label(titre.c_str());
    // The toolkit writes the old-style window name byte for byte, which
    // readers of that name take for Latin-1; written as text of the locale,
    // a dash or an accent in a file name reads right there too.
    if (fenetre->shown())
        Xutf8SetWMProperties(fl_display, fl_xid(fenetre), titre.c_str(), titre.c_str(), nullptr, 0, nullptr,
                             nullptr, nullptr);
    // The label repaints its own background: the sheet is not redrawn.
    const bool dans_la_barre = avec_fichier && !titre_affiche_par_le_bureau(fenetre);
    const Fl_Box& e = *etiquette_fichier;
    etiquette_fichier->copy_label(
        dans_la_barre ? litteral(abrege(nom, e.w() - 4, e.labelfont(), e.labelsize())).c_str() : "");
    etiquette_fichier->copy_tooltip(fichier_graphe.c_str());
    etiquette_fichier->redraw();
}

void OFD_editeur::ajuster_sliders() {
    if (!editeur) return;
    const historique& h = editeur->historique_modifications();
    const int s = echelle_courante();
    if (cle_emprise.editeur == editeur && cle_emprise.pas == h.nombre_pas() &&
        cle_emprise.position == h.position() && cle_emprise.echelle == s)
        return;
    cle_emprise.editeur = editeur;
    cle_emprise.pas = h.nombre_pas();
    cle_emprise.position = h.position();
    cle_emprise.echelle = s;
    // Two cells of sheet beyond the far edge, once the sheet's own size is
    // scrolled past.
    const emprise_graphe e = emprise_dessin(*editeur, s);
    const int largeur = editeur->feuille ? editeur->feuille->w() : 0;
    const int hauteur = editeur->feuille ? editeur->feuille->h() : 0;
    etendre(slider_h_fin, slider_h_gros, e.droite + 2 * s - largeur);
    etendre(slider_v_fin, slider_v_gros, e.bas + 2 * s - hauteur);
}
