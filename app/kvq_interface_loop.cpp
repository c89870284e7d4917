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
#include "editor/OFD_verify_form.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "support/g_time.h"

namespace {
// The same text serves -h and follows the unknown-option error.
const char* const usage_body =
    "kvq <file.gt> [-nocheck] \n\n  or kvq -v\n  or kvq -h\n\n  -v: version\n  -h: this help\n\n"
    "  options:\n   -nocheck : no check receptivities\n";
}

std::string kvq_usage_text() { return usage_body; }

std::string kvq_option_error_text() { return std::string("Error: unknown option ...\n ") + usage_body; }

std::string kvq_version_text(const std::string& version) { return "kvq version: " + version; }

// The loop runs until run_once returns false. The Run and Verify windows are then released before
// the main window hides.
void OFD_editeur::activation(int argc, char** argv, const std::string& version) {
    if (start_up(argc, argv, version)) {
        while (run_once()) {
        }
    }
    jeu.reset();
    verification.reset();
    fenetre->hide();
}

bool OFD_editeur::start_up(int argc, char** argv, const std::string& version) {
    if (editeur) {
        // The starting scale is 30, in insert mode, with receptivities checked.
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
    // mots counts the arguments after the program's own name. For example, {"kvq", "a.gt", null}
    // gives n = 2 and mots = 1.
    const int mots = n - 1;

    // One word means -v, -h, or a file checked in full. Two words mean a file followed by
    // -nocheck. With no words, or more than two, the window opens with nothing loaded.
    if (mots == 1) {
        const std::string a = argv[1];
        if (a == "-v") {
            // Answering -v, -h or a bad option returns false, so activation never enters the loop.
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
    montrer_titre();
    ajuster_sliders();
    return true;
}

void OFD_editeur::reponse_finale(const std::string& text) {
    fenetre->hide();
    std::cerr << text << '\n';
    std::cerr.flush();
    fl_show_Smessages(text);
}

void OFD_editeur::ouvrir_fichier_initial(const std::string& fichier, int check) {
    // Unlike charger, the open editor is destroyed before reading, so a failed read leaves no
    // chart.
    detruire_editeur();
    std::string trace;
    visugrafcet* e = parse_visugrafcet(fichier, &trace);
    if (!e) {
        fl_show_Smessage3("", "FILE NOT FOUND!", "");
        return;
    }
    if (!trace.empty()) ecriture_manquee(fichier + ".log", "The chart is loaded without its trace.", trace);
    editeur = e;
    editeur->change_check_receptivities(check);
    add_visugrafcet(editeur, 30);
    associer_fichier(fichier);
}

bool OFD_editeur::run_once() {
    Fl::check();
    Fl_Widget* w = Fl::readqueue();
    // Shortcuts run on every pass, even with no queued widget. When dispatch returns false, &&
    // skips them and the loop ends.
    const bool go_on = (w ? dispatch(w) : true) && executer_raccourcis();
    if (jeu && !jeu->fenetre->shown()) quitter_jeu();  // the Run window was closed
    suivre_verification();
    montrer_titre();
    ajuster_sliders();
    // The one-millisecond sleep keeps the polling loop from spinning at full speed.
    kvq::usleep(1000);
    return go_on && fenetre->shown();
}

bool OFD_editeur::dispatch(Fl_Widget* w) {
    // Main commands come first. Any other widget is offered to the Run window, then to Verify.
    if (const commande_principale* c = commande_de(w)) return executer(*c);
    if (jeu && jeu->possede(w)) jeu->commande(w);
    commande_verification(w);
    return true;  // a menu's submenu title or end marker: nothing
}
