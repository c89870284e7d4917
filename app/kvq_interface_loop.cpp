// Start-up answers and the polling command loop of the main window.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/OFD_run_form.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "support/g_time.h"

namespace {
const char* const usage_body =
    "kvq <file.gt> [-nocheck] \n\n  or kvq -v\n  or kvq -h\n\n  -v: version\n  -h: this help\n\n"
    "  options:\n   -nocheck : no check receptivities\n";
}

std::string kvq_usage_text() { return usage_body; }

std::string kvq_option_error_text() { return std::string("Error: unknown option ...\n ") + usage_body; }

std::string kvq_version_text(const std::string& version) { return "kvq version: " + version; }

void OFD_editeur::activation(int argc, char** argv, const std::string& version) {
    if (start_up(argc, argv, version)) {
        while (run_once()) {
        }
    }
    jeu.reset();
    fenetre->hide();
}

bool OFD_editeur::start_up(int argc, char** argv, const std::string& version) {
    if (editeur) {
        editeur->change_scale(30);
        editeur->change_mode(mode_edition::ins);
        editeur->change_check_receptivities(1);
    }
    bouton_ins->value(1);
    fl_show_form(fenetre, FL_PLACE_MOUSE, FL_TRANSIENT, "kvq");
    if (editeur) add_visugrafcet(editeur, 30);

    // The toolkit left the program's own words in front of argv, ended by a
    // null marker; never read past that marker nor past the reduced count.
    int n = 0;
    const int limite = argc < nb_mots ? argc : nb_mots;
    while (n < limite && argv[n]) ++n;
    const int mots = n - 1;

    if (mots == 1) {
        const std::string a = argv[1];
        if (a == "-v") {
            reponse_finale(kvq_version_text(version));
            return false;
        }
        if (a == "-h") {
            reponse_finale(kvq_usage_text());
            return false;
        }
        ouvrir_fichier_initial(a, 1);
    } else if (mots == 2) {
        if (std::string(argv[2]) != "-nocheck") {
            reponse_finale(kvq_option_error_text());
            return false;
        }
        ouvrir_fichier_initial(argv[1], 0);
    }
    return true;
}

void OFD_editeur::reponse_finale(const std::string& text) {
    fenetre->hide();
    std::cerr << text << '\n';
    std::cerr.flush();
    fl_show_Smessages(text);
}

void OFD_editeur::ouvrir_fichier_initial(const std::string& fichier, int check) {
    detruire_editeur();
    visugrafcet* e = parse_visugrafcet(fichier);
    if (!e) {
        fl_show_Smessage3("", "FILE NOT FOUND!", "");
        return;
    }
    editeur = e;
    editeur->change_check_receptivities(check);
    add_visugrafcet(editeur, 30);
}

bool OFD_editeur::sans_graphe(std::initializer_list<Fl_Widget*> sources) {
    if (editeur) return false;
    fl_show_Smessages("There is no chart in the window.\n"
                      "File > New starts a new chart, File > Load opens one.");
    // The toolkit's queue can only be read: take everything out and put
    // back, in order, what does not come from the sources.
    std::vector<Fl_Widget*> autres;
    while (Fl_Widget* w = Fl::readqueue())
        if (std::find(sources.begin(), sources.end(), w) == sources.end()) autres.push_back(w);
    for (Fl_Widget* w : autres) Fl_Widget::default_callback(w, nullptr);
    return true;
}

bool OFD_editeur::run_once() {
    Fl::check();
    Fl_Widget* w = Fl::readqueue();
    const bool go_on = (w ? dispatch(w) : true) && executer_raccourcis();
    if (jeu && !jeu->fenetre->shown()) quitter_jeu();  // the Run window was closed
    kvq::usleep(1000);
    return go_on && fenetre->shown();
}

bool OFD_editeur::dispatch(Fl_Widget* w) {
    if (w == menu_fichier) {
        switch (menu_fichier->value()) {
        case 0: commande_new(); break;
        case 1: commande_name(); break;
        case 2: commande_load(); break;
        case 3: commande_save(); break;
        case 5: commande_export(0); break;
        case 6: commande_export(1); break;
        case 7: commande_export(2); break;
        case 9: fl_show_ms(); break;
        case 10: return !confirme_abandon();  // Quit, once nothing is lost
        case 11: commande_export_svg(); break;
        case 12: commande_export_plcopen(); break;
        case 13: commande_import_plcopen(); break;
        default: break;  // the submenu title and its end marker
        }
    } else if (w == menu_io) {
        commande_io(menu_io->value());
    } else if (w == bouton_moins) {
        commande_zoom(-1);
    } else if (w == bouton_plus) {
        commande_zoom(+1);
    } else if (w == slider_h_fin || w == slider_h_gros) {
        commande_hslide();
    } else if (w == slider_v_fin || w == slider_v_gros) {
        commande_vslide();
    } else if (w == bouton_ins) {
        commande_mode(mode_edition::ins);
    } else if (w == bouton_edit) {
        commande_mode(mode_edition::edit);
    } else if (w == bouton_mov) {
        commande_mode(mode_edition::mov);
    } else if (w == bouton_del) {
        commande_mode(mode_edition::del);
    } else if (w == bouton_check) {
        commande_check();
    } else if (w == bouton_run) {
        commande_run();
    } else if (jeu && jeu->possede(w)) {
        jeu->commande(w);
    } else if (w == fenetre) {
        commande_fermeture();
    }
    return true;
}
