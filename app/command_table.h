// The commands of the main window, each declared once: where it is reached
// (a menu entry, a widget of the window, keys alone), its label, its
// shortcuts, what must hold before it runs and what it does. The window
// builds its menus, labels and shortcuts from this table and runs every
// command through it; the table is in app/command_table.cpp.
#ifndef KVQ_APP_COMMAND_TABLE_H
#define KVQ_APP_COMMAND_TABLE_H

#include <array>
#include <vector>

class Fl_Widget;
class OFD_editeur;

// What must hold before a command runs. The window checks them, in this
// order, before every command; no command checks them itself.
enum condition_commande : unsigned {
    sans_condition = 0,
    // Acts on the chart: without one, the window says there is none.
    exige_graphe = 1u << 0,
    // Changes or replaces the chart: refused while the chart is played.
    hors_jeu = 1u << 1,
    // Drops the chart: first asks whether to save its unsaved changes.
    demande_abandon = 1u << 2,
};

struct commande_principale {
    // The command's name for people: "Export SVG", "Undo".
    const char* nom;
    // The menu entry as added to its menu ("  Export/ pdf portrait ": a
    // submenu and its entry), or the button's label; nullptr for none.
    const char* libelle;
    // The menu or widget that reaches the command; nullptr for keys alone.
    Fl_Widget* (*widget)(const OFD_editeur&);
    // The entry's index in its menu's item array (submenu titles and their
    // end markers count); -1 for a widget of its own or keys alone.
    int index;
    // Up to two keys (FL_CTRL + 'n', FL_CTRL + FL_SHIFT + 'z'); 0 for none.
    // A button takes the first as its own shortcut; the window hears the
    // others' keys when no widget took them.
    std::array<int, 2> raccourcis;
    unsigned conditions;
    void (*action)(OFD_editeur&);

    bool dans_un_menu() const { return index >= 0; }
    bool a_pour_raccourci(int touches) const {
        return touches != 0 && (raccourcis[0] == touches || raccourcis[1] == touches);
    }
};

// Every command of the main window, menu entries in the order of their
// indices.
const std::vector<commande_principale>& commandes_principales();

#endif
