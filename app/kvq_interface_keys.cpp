// The main window's keyboard shortcuts beside the buttons' own (those of the
// menu entries and of the commands reached by keys alone), the mouse wheel
// over it, Escape, and the window manager's close. They reach the window
// through the toolkit's global event handler, event dispatch and close
// handler, so that no specified widget or menu item changes.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <algorithm>

#include "app/kvq_interface.h"
#include "editor/visugrafcet.h"

namespace {

// The main windows alive (tests build several).
std::vector<OFD_editeur*>& fenetres_principales() {
    static std::vector<OFD_editeur*> v;
    return v;
}

OFD_editeur* proprietaire(const Fl_Window* w) {
    for (OFD_editeur* e : fenetres_principales())
        if (e->fenetre == w) return e;
    return nullptr;
}

// The main window that takes an event given to window w: w itself, when no
// other window is modal and w is active (it is not while a dialog runs
// over it).
OFD_editeur* destinataire(Fl_Window* w) {
    OFD_editeur* e = proprietaire(w);
    const bool libre = !Fl::modal() || Fl::modal() == w;
    return e && libre && w->active() ? e : nullptr;
}

// Keys no widget took, for the window that gets the keys: the modal one
// when there is one (the main window is shown as one).
int gestionnaire(int event) {
    OFD_editeur* e = destinataire(Fl::modal() ? Fl::modal() : Fl::first_window());
    return e && event == FL_SHORTCUT ? e->evenement_global(event) : 0;
}

// The toolkit gives a modal window's wheel events to no handler, and no
// widget of the main window takes them: they are taken before.
Fl_Event_Dispatch distribution_precedente = nullptr;

int distribution(int event, Fl_Window* w) {
    if (event == FL_MOUSEWHEEL)
        if (OFD_editeur* e = destinataire(w)) return e->evenement_global(event);
    return distribution_precedente ? distribution_precedente(event, w) : Fl::handle_(event, w);
}

// The window manager's close, and Escape where no handler took it: a main
// window is queued for its loop, which asks before anything is lost; other
// windows close as the toolkit closes them.
void fermeture(Fl_Window* w, void* data) {
    if (proprietaire(w))
        Fl_Widget::default_callback(w, data);
    else
        Fl::default_atclose(w, data);
}

}  // namespace

void OFD_editeur::ecouter_evenements_globaux() {
    if (fenetres_principales().empty()) {
        Fl::add_handler(gestionnaire);
        Fl::set_atclose(fermeture);
        distribution_precedente = Fl::event_dispatch();
        Fl::event_dispatch(distribution);
    }
    fenetres_principales().push_back(this);
}

void OFD_editeur::cesser_ecoute() {
    auto& v = fenetres_principales();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (v.empty()) {
        Fl::remove_handler(gestionnaire);
        Fl::set_atclose(Fl::default_atclose);
        Fl::event_dispatch(distribution_precedente);
    }
}

int OFD_editeur::evenement_global(int event) {
    if (event == FL_MOUSEWHEEL) {
        if (!editeur) return 0;  // nothing to scroll: the wheel says nothing
        const int dx = Fl::event_dx(), dy = Fl::event_dy();
        if (Fl::event_state(FL_CTRL)) {
            if (dy) zoom_au_pointeur(dy < 0 ? +1 : -1, Fl::event_x(), Fl::event_y());
        } else if (dx) {
            commande_defilement(true, dx);
        } else {
            commande_defilement(Fl::event_state(FL_SHIFT) != 0, dy);
        }
        return 1;
    }
    if (event != FL_SHORTCUT) return 0;
    const int touches = Fl::event_key() + (Fl::event_state() & (FL_CTRL | FL_SHIFT | FL_ALT | FL_META));
    for (const commande_principale& c : commandes_principales()) {
        // A button hears its own key through the toolkit.
        const bool bouton = c.widget && !c.dans_un_menu();
        if (!bouton && c.a_pour_raccourci(touches)) {
            raccourcis_en_attente.push_back(&c);
            pointeur_x = Fl::event_x();
            pointeur_y = Fl::event_y();
            return 1;
        }
    }
    // Escape never closes the main window.
    return Fl::event_key() == FL_Escape ? 1 : 0;
}

bool OFD_editeur::executer_raccourcis() {
    while (!raccourcis_en_attente.empty()) {
        const commande_principale* c = raccourcis_en_attente.front();
        raccourcis_en_attente.erase(raccourcis_en_attente.begin());
        if (!executer(*c)) return false;
    }
    return true;
}

void OFD_editeur::commande_undo() { editeur->annule_geste(); }

void OFD_editeur::commande_redo() { editeur->retablit_geste(); }

void OFD_editeur::commande_defilement(bool horizontal, int crans) {
    if (!editeur || crans == 0) return;
    Fl_Slider* fin = horizontal ? slider_h_fin : slider_v_fin;
    Fl_Slider* gros = horizontal ? slider_h_gros : slider_v_gros;
    const double avant = fin->value() + gros->value();
    // No further than the sliders reach (or than a zoom step took them).
    const double limite = std::max(avant, fin->maximum() + gros->maximum());
    const double cible = std::min(limite, std::max(0.0, avant + 2.0 * echelle_courante() * crans));
    // The coarse slider stays while the fine one can take the difference.
    double g = gros->value();
    if (cible - g < 0 || cible - g > fin->maximum())
        g = std::min(gros->maximum(), std::max(0.0, cible - fin->value()));
    fin->value(std::min(fin->maximum(), std::max(0.0, cible - g)));
    gros->value(g);
    if (horizontal)
        commande_hslide();
    else
        commande_vslide();
}

void OFD_editeur::commande_fermeture() { fenetre->hide(); }
