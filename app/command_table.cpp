// The table of the main window's commands.
#include "app/command_table.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include "app/kvq_interface.h"
#include "editor/visugrafcet.h"

namespace {

// A command that calls a method of the window with fixed arguments.
template <auto methode, auto... arguments>
void appel(OFD_editeur& e) {
    (e.*methode)(arguments...);
}

// The widget held in a field of the window.
template <auto champ>
Fl_Widget* widget_de(const OFD_editeur& e) {
    return e.*champ;
}

}  // namespace

// To add a command: write its method in OFD_editeur (private, without any
// check of its own: the window checks the conditions of its row first),
// then add one row here:
//   {name, label, where, index, {keys}, conditions, appel<&E::method>},
// - a File or I/O menu entry: where = fichier or io, index = the index the
//   entry gets in the menu's item array (new entries go after the last one,
//   so that every entry keeps its index), label = the entry ("  Menu/ entry "
//   makes a submenu); the window adds it to the menu;
// - a button of the window: where = widget_de<&E::field>, index = -1, the
//   button's label; the button is built in construire_fenetre, and gets its
//   label and first key from here;
// - keys alone: where = nullptr, index = -1, label = nullptr.
// Keys are FL_CTRL + 'x' (FL_SHIFT added for the upper case); the window
// hears them wherever no widget took them. The tests reach every row the way
// a user does and check its conditions.
const std::vector<commande_principale>& commandes_principales() {
    using E = OFD_editeur;
    constexpr auto fichier = &widget_de<&E::menu_fichier>;
    constexpr auto io = &widget_de<&E::menu_io>;
    constexpr int ctrl = FL_CTRL, shift = FL_SHIFT;
    static const std::vector<commande_principale> table = {
        // File menu.
        {"New", "  New  ", fichier, 0, {ctrl + 'n'}, hors_jeu | demande_abandon, appel<&E::commande_new>},
        {"Name", "  Name ", fichier, 1, {}, exige_graphe | hors_jeu, appel<&E::commande_name>},
        {"Load", "  Load  ", fichier, 2, {ctrl + 'o'}, hors_jeu | demande_abandon, appel<&E::commande_load>},
        {"Save", "  Save  ", fichier, 3, {ctrl + 's'}, exige_graphe, appel<&E::commande_save>},
        // 4 is the Export submenu's title, 8 its end.
        {"Export pdf portrait", "  Export/ pdf portrait ", fichier, 5, {}, exige_graphe,
         appel<&E::commande_export, 0>},
        {"Export pdf landscape", "  Export/ pdf landscape ", fichier, 6, {}, exige_graphe,
         appel<&E::commande_export, 1>},
        {"Export pdf real size", "  Export/ pdf real size ", fichier, 7, {}, exige_graphe,
         appel<&E::commande_export, 2>},
        {"About", "  About ", fichier, 9, {}, sans_condition, appel<&E::commande_about>},
        {"Quit", "  Quit  ", fichier, 10, {ctrl + 'q'}, demande_abandon, appel<&E::commande_quit>},
        {"Export SVG", "  Export SVG  ", fichier, 11, {}, exige_graphe, appel<&E::commande_export_svg>},
        {"Export PLCopen", "  Export PLCopen  ", fichier, 12, {}, exige_graphe,
         appel<&E::commande_export_plcopen>},
        {"Import PLCopen", "  Import PLCopen  ", fichier, 13, {}, hors_jeu | demande_abandon,
         appel<&E::commande_import_plcopen>},
        {"Arrange", "  Arrange  ", fichier, 14, {}, exige_graphe | hors_jeu, appel<&E::commande_arrange>},
        // I/O menu.
        {"Inputs", "  Inputs  ", io, 0, {}, exige_graphe | hors_jeu, appel<&E::commande_io, 0>},
        {"Outputs", "  Outputs ", io, 1, {}, exige_graphe | hors_jeu, appel<&E::commande_io, 1>},
        {"Assertions", " Assertions ", io, 2, {}, exige_graphe | hors_jeu, appel<&E::commande_io, 2>},
        // Buttons of the top bar.
        {"Zoom out", "-", widget_de<&E::bouton_moins>, -1, {ctrl + '-'}, exige_graphe,
         appel<&E::commande_zoom, -1>},
        {"Zoom in", "+", widget_de<&E::bouton_plus>, -1, {ctrl + '+'}, exige_graphe,
         appel<&E::commande_zoom, +1>},
        {"Run", "Run", widget_de<&E::bouton_run>, -1, {}, exige_graphe, appel<&E::commande_run>},
        {"Check", "Check", widget_de<&E::bouton_check>, -1, {}, exige_graphe, appel<&E::commande_check>},
        {"Verify", "Verify", widget_de<&E::bouton_verify>, -1, {}, exige_graphe | hors_jeu,
         appel<&E::commande_verify>},
        {"Ins", "Ins", widget_de<&E::bouton_ins>, -1, {ctrl + 'i'}, exige_graphe,
         appel<&E::commande_mode, mode_edition::ins>},
        {"Edit", "Edit", widget_de<&E::bouton_edit>, -1, {ctrl + 'e'}, exige_graphe,
         appel<&E::commande_mode, mode_edition::edit>},
        {"Mov", "Mov", widget_de<&E::bouton_mov>, -1, {ctrl + 'm'}, exige_graphe,
         appel<&E::commande_mode, mode_edition::mov>},
        {"Del", "Del", widget_de<&E::bouton_del>, -1, {ctrl + 'd'}, exige_graphe,
         appel<&E::commande_mode, mode_edition::del>},
        // Keys alone.
        {"Undo", nullptr, nullptr, -1, {ctrl + 'z'}, exige_graphe | hors_jeu, appel<&E::commande_undo>},
        {"Redo", nullptr, nullptr, -1, {ctrl + shift + 'z', ctrl + 'y'}, exige_graphe | hors_jeu,
         appel<&E::commande_redo>},
        // The chosen elements, Go to and the whole view.
        {"Select all", nullptr, nullptr, -1, {ctrl + 'a'}, exige_graphe,
         appel<&E::commande_tout_selectionner>},
        {"Select none", nullptr, nullptr, -1, {FL_Escape}, sans_condition, appel<&E::commande_echap>},
        {"Delete selection", nullptr, nullptr, -1, {FL_Delete}, exige_graphe | hors_jeu,
         appel<&E::commande_supprimer_selection>},
        {"Move selection left", nullptr, nullptr, -1, {FL_Left}, exige_graphe | hors_jeu,
         appel<&E::commande_deplacer_selection, -1, 0>},
        {"Move selection right", nullptr, nullptr, -1, {FL_Right}, exige_graphe | hors_jeu,
         appel<&E::commande_deplacer_selection, 1, 0>},
        {"Move selection up", nullptr, nullptr, -1, {FL_Up}, exige_graphe | hors_jeu,
         appel<&E::commande_deplacer_selection, 0, -1>},
        {"Move selection down", nullptr, nullptr, -1, {FL_Down}, exige_graphe | hors_jeu,
         appel<&E::commande_deplacer_selection, 0, 1>},
        {"Copy", nullptr, nullptr, -1, {ctrl + 'c'}, exige_graphe, appel<&E::commande_copier, false>},
        {"Cut", nullptr, nullptr, -1, {ctrl + 'x'}, exige_graphe | hors_jeu,
         appel<&E::commande_copier, true>},
        {"Paste", nullptr, nullptr, -1, {ctrl + 'v'}, exige_graphe | hors_jeu,
         appel<&E::commande_coller>},
        {"Go to", nullptr, nullptr, -1, {ctrl + 'f'}, exige_graphe, appel<&E::commande_aller_a>},
        {"Whole chart", nullptr, nullptr, -1, {ctrl + '0'}, exige_graphe, appel<&E::commande_tout_voir>},
        // The sliders and the window manager's close.
        {"Scroll across", nullptr, widget_de<&E::slider_h_fin>, -1, {}, exige_graphe,
         appel<&E::commande_hslide>},
        {"Scroll across", nullptr, widget_de<&E::slider_h_gros>, -1, {}, exige_graphe,
         appel<&E::commande_hslide>},
        {"Scroll down", nullptr, widget_de<&E::slider_v_fin>, -1, {}, exige_graphe,
         appel<&E::commande_vslide>},
        {"Scroll down", nullptr, widget_de<&E::slider_v_gros>, -1, {}, exige_graphe,
         appel<&E::commande_vslide>},
        {"Close", nullptr, widget_de<&E::fenetre>, -1, {}, demande_abandon, appel<&E::commande_fermeture>},
    };
    return table;
}
