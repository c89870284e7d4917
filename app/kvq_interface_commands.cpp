// How the main window runs a command of its table: it finds the command of
// a used widget, checks what the command needs, runs it and shows the state
// on its buttons.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"

const commande_principale* OFD_editeur::commande_de(Fl_Widget* w) const {
    if (!w) return nullptr;
    for (const commande_principale& c : commandes_principales()) {
        if (!c.widget || c.widget(*this) != w) continue;
        if (!c.dans_un_menu() || static_cast<Fl_Menu_*>(w)->value() == c.index) return &c;
    }
    return nullptr;
}

bool OFD_editeur::executer(const commande_principale& c) {
    if (!refusee(c)) c.action(*this);
    montrer_etat();
    return !std::exchange(fin_demandee, false);
}

bool OFD_editeur::refusee(const commande_principale& c) {
    if ((c.conditions & exige_graphe) && !editeur) {
        dire_sans_graphe();
        return true;
    }
    if ((c.conditions & hors_jeu) && jeu) {
        fl_show_Salert("The chart is being played: leave Run to change it.");
        return true;
    }
    return (c.conditions & demande_abandon) && !confirme_abandon();
}

void OFD_editeur::dire_sans_graphe() {
    fl_show_Smessages("There is no chart in the window.\n"
                      "File > New starts a new chart, File > Load opens one.");
    // Once said, the uses already queued of commands that need a chart go.
    // The toolkit's queue can only be read: take everything out and put
    // back, in order, what stays.
    const auto sans_objet = [](const commande_principale* c) {
        return c && (c->conditions & exige_graphe);
    };
    std::vector<Fl_Widget*> autres;
    while (Fl_Widget* w = Fl::readqueue())
        if (!sans_objet(commande_de(w))) autres.push_back(w);
    for (Fl_Widget* w : autres) Fl_Widget::default_callback(w, nullptr);
    auto& r = raccourcis_en_attente;
    r.erase(std::remove_if(r.begin(), r.end(), sans_objet), r.end());
}

void OFD_editeur::montrer_etat() {
    bouton_moins->value(0);  // toggles used as push buttons
    bouton_plus->value(0);
    montrer_mode(editeur ? editeur->mode : mode_edition::ins);
    bouton_run->value(jeu ? 1 : 0);
}

void OFD_editeur::commande_about() { fl_show_ms(); }

void OFD_editeur::commande_quit() { fin_demandee = true; }
