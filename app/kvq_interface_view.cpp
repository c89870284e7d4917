// View commands: zoom, scrolling, edit modes, and the chart commands that
// hand over to the editor (declarations, check).
#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Slider.H>

#include "app/kvq_interface.h"
#include "editor/visugrafcet.h"

// Forwards the view's toolbar commands to the editor: zoom, scrolling, edit mode, check and the
// declaration dialogs. The zoom and slide commands each redraw the sheet at the current scale,
// then the four sliders. Scrolling adds each axis's coarse and fine slider values into one offset.
// montrer_mode only shows a mode on the buttons, while commande_mode sets it in the editor.
void OFD_editeur::redessiner_sliders() {
    slider_h_gros->redraw();
    slider_h_fin->redraw();
    slider_v_gros->redraw();
    slider_v_fin->redraw();
}

void OFD_editeur::commande_zoom(int sens) {
    const int suivant = index_echelle + (sens < 0 ? -1 : 1);
    // At either end of the scale table the index stays put, but the sheet and sliders are still
    // redrawn.
    if (suivant >= 0 && suivant < nb_echelles) {
        // The sliders keep showing the same part of the chart at the new scale.
        const double r = static_cast<double>(table_echelles[suivant]) / echelle_courante();
        Fl_Slider* ordre[] = {slider_h_gros, slider_h_fin, slider_v_gros, slider_v_fin};
        for (Fl_Slider* s : ordre) s->value(s->value() * r);
        index_echelle = suivant;
    }
    editeur->xforms_redraw(echelle_courante());
    redessiner_sliders();
}

void OFD_editeur::commande_hslide() {
    editeur->xforms_hslide(static_cast<int>(slider_h_fin->value() + slider_h_gros->value()));
    editeur->xforms_redraw(echelle_courante());
    redessiner_sliders();
}

void OFD_editeur::commande_vslide() {
    editeur->xforms_vslide(static_cast<int>(slider_v_fin->value() + slider_v_gros->value()));
    editeur->xforms_redraw(echelle_courante());
    redessiner_sliders();
}

void OFD_editeur::commande_mode(mode_edition mode) { editeur->change_mode(mode); }

void OFD_editeur::montrer_mode(mode_edition mode) {
    const struct {
        Fl_Button* bouton;
        mode_edition mode;
    } boutons[] = {{bouton_ins, mode_edition::ins},
                   {bouton_edit, mode_edition::edit},
                   {bouton_mov, mode_edition::mov},
                   {bouton_del, mode_edition::del}};
    // Only the button of the given mode is pressed, and the other three are released.
    for (const auto& b : boutons) b.bouton->value(b.mode == mode ? 1 : 0);
}

void OFD_editeur::commande_check() { editeur->check_grafcet(); }

void OFD_editeur::commande_io(int item) {
    switch (item) {
    case 0: editeur->inputs_handling(); break;
    case 1: editeur->outputs_handling(); break;
    case 2: editeur->assertions_handling(); break;
    // Any other menu item is ignored.
    default: break;
    }
}
