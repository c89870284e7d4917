#include "gui/file_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/filename.H>

namespace {

Fl_File_Input* champ_du_nom(Fl_Group* g) {
    for (int i = 0; i < g->children(); ++i) {
        if (auto* f = dynamic_cast<Fl_File_Input*>(g->child(i))) return f;
        if (Fl_Group* sous = g->child(i)->as_group())
            if (Fl_File_Input* f = champ_du_nom(sous)) return f;
    }
    return nullptr;
}

// The chooser of the whole program, as the toolkit's own function keeps
// one: it remembers its folder, size and place from one use to the next.
struct chooser {
    Fl_File_Chooser* fc = nullptr;  // kept until the program ends
    std::string titre;              // the window keeps a pointer to it
    Fl_File_Input* nom = nullptr;
    Fl_Callback* rappel_origine = nullptr;
    void* donnee_origine = nullptr;
};

// The full path of a name in the field: "~" and "$VAR" expanded, a name
// without a folder taken in the chooser's.
std::string chemin_complet(const chooser& c, const char* nom) {
    char etendu[FL_PATH_MAX];
    fl_filename_expand(etendu, sizeof etendu, nom);
    return chemin_dans(c.fc->directory() ? c.fc->directory() : "", etendu);
}

// The name field's callback. The chooser's own turns every name typed
// without a folder into a full path at each key, which puts the cursor at
// the front, so that the next keys land before the folder. Here the keys
// typed leave the text as the user typed it; Enter hands the chooser the
// full path the name stands for, and the chooser then opens that folder or
// takes that file as its own callback does; so do its other uses (a click
// on a folder of the path shown above the field).
void nom_tape(Fl_Widget* w, void* p) {
    chooser& c = *static_cast<chooser*>(p);
    const bool entree = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
    const bool frappe = Fl::event() == FL_KEYBOARD || Fl::event() == FL_PASTE;
    if (frappe && !entree) return;
    if (entree) c.nom->value(chemin_complet(c, c.nom->value()).c_str());
    c.rappel_origine(w, c.donnee_origine);
}

chooser& le_chooser() {
    static chooser c;
    if (!c.fc) {
        c.fc = new Fl_File_Chooser(".", "*", Fl_File_Chooser::CREATE, "");
        c.nom = champ_du_nom(c.fc->newButton->window());
        c.rappel_origine = c.nom->callback();
        c.donnee_origine = c.nom->user_data();
        c.nom->callback(nom_tape, &c);
    }
    return c;
}

}  // namespace

std::string chemin_dans(const std::string& dossier, const std::string& nom) {
    if (nom.empty() || nom[0] == '/' || dossier.empty()) return nom;
    return dossier.back() == '/' ? dossier + nom : dossier + "/" + nom;
}

std::string choisir_fichier(const std::string& titre, const std::string& motif, const std::string& propose,
                            bool& cancelled) {
    chooser& c = le_chooser();
    const std::string::size_type barre = propose.rfind('/');
    const std::string dossier =
        barre == std::string::npos ? "" : barre == 0 ? "/" : propose.substr(0, barre);
    const std::string nom = barre == std::string::npos ? propose : propose.substr(barre + 1);
    c.titre = titre;
    c.fc->label(c.titre.c_str());
    c.fc->filter(motif.c_str());
    if (!dossier.empty())
        c.fc->directory(dossier.c_str());
    else if (!propose.empty())
        c.fc->directory(".");
    c.fc->show();
    // Shown, the chooser has put its own text in the field: the proposed
    // name replaces it, selected, with the keyboard there.
    c.nom->value(nom.c_str());
    c.nom->position(0, static_cast<int>(nom.size()));
    c.nom->take_focus();
    while (c.fc->shown()) Fl::wait();
    const char* choisi = c.fc->value();
    cancelled = !choisi || !*choisi;
    return cancelled ? std::string() : chemin_complet(c, choisi);
}
