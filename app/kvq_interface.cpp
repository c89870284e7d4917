// Construction of the main window and attachment of editors.
#include "app/kvq_interface.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

#include "editor/OFD_run_form.h"
#include "editor/OFD_verify_form.h"
#include "editor/visugrafcet.h"

const int OFD_editeur::table_echelles[OFD_editeur::nb_echelles] = {5, 8, 10, 15, 20, 25, 30, 40, 50};

namespace {

const int sheet_x = 10;
const int sheet_y = 60;
const int sheet_w = 830;
const int sheet_h = 570;

Fl_Slider* new_slider(int type, int x, int y, int w, int h, double max) {
    Fl_Slider* s = new Fl_Slider(x, y, w, h, "");
    s->type(static_cast<uchar>(type));
    s->bounds(0, max);
    s->value(0);
    return s;
}

// A button without its label and shortcut, which the table of commands gives.
Fl_Button* new_button(int type, int x, int y, int w, int h, int size) {
    Fl_Button* b = new Fl_Button(x, y, w, h);
    b->type(static_cast<uchar>(type));
    b->labelfont(FL_TIMES);
    b->labelsize(size);
    return b;
}

Fl_Menu_Button* new_menu(int x, int y, int w, int h, const char* label) {
    Fl_Menu_Button* m = new Fl_Menu_Button(x, y, w, h, label);
    m->labelfont(FL_TIMES);
    m->labelsize(14);
    return m;
}

// Builds the spatial index of the chart on the sheet: a chart just shown is
// painted first, reading every element, and its index is built a moment
// later, before the pointer moves over it as a rule.
void prepare_index(void* d) {
    const OFD_editeur* o = static_cast<const OFD_editeur*>(d);
    if (o->editeur) o->editeur->index_elements().prepare();
}

}  // namespace

OFD_editeur::OFD_editeur(int argc, char** argv, std::string version) {
    // The toolkit takes out its own switches first; the words that remain are
    // moved to the front of argv, followed by a null end marker.
    fl_initialize(&argc, argv, 0, 0, 0);
    nb_mots = argc;
    construire_fenetre(version);
    ecouter_evenements_globaux();
}

// The window and the editor live until the process ends.
// The program ends right after; releasing the editor and the window keeps
// leak checkers quiet and lets tests build many main windows.
OFD_editeur::~OFD_editeur() {
    Fl::remove_timeout(prepare_index, this);
    cesser_ecoute();
    jeu.reset();     // shows the editor's chart alone again
    verification.reset();
    delete editeur;  // takes its sheet out of the window first
    delete fenetre;
}

void OFD_editeur::construire_fenetre(const std::string& version) {
    editeur = new visugrafcet();
    fenetre = new Fl_Window(880, 670);
    slider_v_fin = new_slider(FL_VERT_NICE_SLIDER, 840, 60, 20, 570, 1000);
    slider_v_gros = new_slider(FL_VERT_NICE_SLIDER, 860, 60, 20, 590, 10000);
    slider_h_fin = new_slider(FL_HOR_NICE_SLIDER, 10, 630, 830, 20, 1000);
    slider_h_gros = new_slider(FL_HOR_NICE_SLIDER, 10, 650, 850, 20, 10000);
    bouton_moins = new_button(FL_TOGGLE_BUTTON, 220, 20, 30, 30, 14);
    bouton_plus = new_button(FL_TOGGLE_BUTTON, 260, 20, 30, 30, 14);

    titre = new Fl_Output(340, 20, 190, 30, "");
    titre->box(FL_FLAT_BOX);
    titre->color(49);
    titre->textfont(FL_TIMES);
    titre->textsize(14);
    titre->labelfont(FL_TIMES);
    titre->labelsize(14);
    titre->value(("kvq  Grafcet Editor v." + version).c_str());

    menu_fichier = new_menu(20, 20, 60, 30, "File");
    menu_io = new_menu(100, 20, 90, 30, "I/O");
    bouton_check = new_button(FL_NORMAL_BUTTON, 580, 20, 40, 30, 12);

    groupe_modes = new Fl_Group(655, 20, 885, 55);
    groupe_modes->box(FL_NO_BOX);
    bouton_ins = new_button(FL_RADIO_BUTTON, 660, 20, 30, 30, 12);
    bouton_edit = new_button(FL_RADIO_BUTTON, 690, 20, 30, 30, 12);
    bouton_mov = new_button(FL_RADIO_BUTTON, 720, 20, 30, 30, 12);
    bouton_del = new_button(FL_RADIO_BUTTON, 750, 20, 30, 30, 12);
    groupe_modes->end();
    bouton_run = new_button(FL_TOGGLE_BUTTON, 535, 20, 40, 30, 12);
    etiquette_fichier = new Fl_Box(FL_FLAT_BOX, 785, 20, 90, 30, "");
    etiquette_fichier->color(fenetre->color());
    etiquette_fichier->labelfont(FL_TIMES);
    etiquette_fichier->labelsize(12);
    etiquette_fichier->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    // Six pixels clear of the + button and of the title's box, its label a
    // size smaller so that it stands clear of the button's edges.
    bouton_verify = new_button(FL_NORMAL_BUTTON, 296, 20, 38, 30, 11);
    bouton_verify->tooltip("Explores every behaviour of the chart: assertions, unstable instants, "
                           "unreachable steps, dead transitions");
    fenetre->end();

    editeur->fl_add_visugrafcet(fenetre, sheet_x, sheet_y, sheet_w, sheet_h, 0);
    installer_commandes();
}

void OFD_editeur::installer_commandes() {
    for (const commande_principale& c : commandes_principales()) {
        Fl_Widget* w = c.widget ? c.widget(*this) : nullptr;
        if (!w || !c.libelle) continue;
        if (c.dans_un_menu()) {
            static_cast<Fl_Menu_*>(w)->add(c.libelle);
        } else if (Fl_Button* b = dynamic_cast<Fl_Button*>(w)) {
            b->label(c.libelle);
            b->shortcut(c.raccourcis[0]);
        }
    }
}

void OFD_editeur::add_visugrafcet(visugrafcet* e, int scale) {
    e->fl_add_visugrafcet(fenetre, sheet_x, sheet_y, sheet_w, sheet_h, scale);
    e->change_scale(scale);
    e->change_mode(mode_edition::ins);
    e->xforms_redraw(scale);
    montrer_mode(mode_edition::ins);
    Fl::remove_timeout(prepare_index, this);
    Fl::add_timeout(0.1, prepare_index, this);
}

void OFD_editeur::detruire_editeur() {
    quitter_jeu();
    fermer_verification();  // what it found was of this chart
    delete editeur;
    editeur = nullptr;
    cle_emprise.editeur = nullptr;  // a new editor may come at the same address
    // The sheet was the window's resizable widget; never keep a pointer to it.
    Fl_Widget* r = fenetre->resizable();
    if (r && r != fenetre && fenetre->find(r) == fenetre->children()) fenetre->resizable(nullptr);
    fenetre->redraw();
}
