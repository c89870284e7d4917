// The commands on the chosen elements, Go to, the whole view and the zoom
// about the pointer: the window passes them to the editor and moves its
// sliders to show what they bring into view.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Slider.H>

#include <algorithm>
#include <cmath>

#include "app/kvq_interface.h"
#include "editor/OFL_feuille.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "selection/navigation.h"

void OFD_editeur::commande_tout_selectionner() { editeur->selectionne_tout(); }

void OFD_editeur::commande_echap() {
    if (editeur) editeur->efface_selection();
}

void OFD_editeur::commande_supprimer_selection() { editeur->supprime_selection(); }

void OFD_editeur::commande_deplacer_selection(int dx, int dy) {
    editeur->deplace_selection(dx, dy);
}

void OFD_editeur::commande_copier(bool couper) { editeur->copie_selection(couper); }

void OFD_editeur::commande_coller() { editeur->demande_collage(pointeur_x, pointeur_y); }

// Each offset is split between the two sliders and clamped at 0. For example, with fine at 50: d =
// 30 gives fine 30 and coarse 0, while d = 200 keeps fine at 50 and sets coarse to 150. The editor
// then scrolls to their sum.
void OFD_editeur::montrer_decalages(long long dx, long long dy) {
    // The fine slider keeps its value while the coarse one can take the rest.
    auto place = [](Fl_Slider* fin, Fl_Slider* gros, long long d) {
        d = std::max(0LL, d);
        if (d < fin->value()) {
            fin->value(static_cast<double>(d));
            gros->value(0);
        } else {
            gros->value(static_cast<double>(d) - fin->value());
        }
    };
    place(slider_h_fin, slider_h_gros, dx);
    place(slider_v_fin, slider_v_gros, dy);
    editeur->xforms_hslide(static_cast<int>(slider_h_fin->value() + slider_h_gros->value()));
    editeur->xforms_vslide(static_cast<int>(slider_v_fin->value() + slider_v_gros->value()));
    editeur->xforms_redraw(echelle_courante());
    redessiner_sliders();
}

void OFD_editeur::commande_aller_a() {
    const std::string reponse = fl_show_Sinput("Go to step (12) or transition (T12):", "");
    if (reponse.empty()) return;
    const element_cherche e = cherche_element(*editeur, reponse);
    if (!e.trouve()) {
        fl_show_Smessages(e.refus);
        return;
    }
    // e.table says which table e.index points into.
    const bool etape = e.table == table_graphe::etapes;
    const std::size_t i = static_cast<std::size_t>(e.index);
    const long long x = etape ? editeur->table_etapes[i].x : editeur->table_transitions[i].x;
    const long long y = etape ? editeur->table_etapes[i].y : editeur->table_transitions[i].y;
    // The found element is marked before the view moves to it.
    editeur->marque_repere(etape ? type_element::etape : type_element::transition, e.index);
    // The offsets are chosen to bring the element to the sheet's centre at the current scale.
    const decalages_feuille d = decalages_centre(x, y, echelle_courante(), editeur->feuille->w(),
                                                 editeur->feuille->h());
    montrer_decalages(d.dx, d.dy);
}

void OFD_editeur::commande_tout_voir() {
    const etendue_graphe e = etendue_du_graphe(*editeur);
    const long w = editeur->feuille->w(), h = editeur->feuille->h();
    // The scale is chosen from table_echelles to fit the chart's extent, and the offsets are then
    // worked out at that scale.
    index_echelle = echelle_ajustee(e, w, h, table_echelles, nb_echelles);
    const decalages_feuille d = decalages_ensemble(e, echelle_courante(), w, h);
    montrer_decalages(d.dx, d.dy);
}

void OFD_editeur::zoom_au_pointeur(int sens, int x, int y) {
    const double avant = echelle_courante();
    const double dx = slider_h_fin->value() + slider_h_gros->value();
    const double dy = slider_v_fin->value() + slider_v_gros->value();
    // This goes through the same command as the + or − button. When the scale is already at a
    // limit it stays unchanged and nothing moves.
    executer(*commande_de(sens > 0 ? bouton_plus : bouton_moins));
    if (!editeur || echelle_courante() == avant) return;
    // The point under the pointer, (p + d) / s in cells, stays there.
    const double r = echelle_courante() / avant;
    const double px = x - editeur->feuille->x(), py = y - editeur->feuille->y();
    montrer_decalages(std::llround((px + dx) * r - px), std::llround((py + dy) * r - py));
}
