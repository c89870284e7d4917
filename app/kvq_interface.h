// The main window: menus, zoom buttons, mode buttons, sliders and the
// drawing sheet of the current editor, with the polling command loop.
#ifndef KVQ_APP_KVQ_INTERFACE_H
#define KVQ_APP_KVQ_INTERFACE_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "support/safe_write.h"

class Fl_Box;
class Fl_Button;
class Fl_Group;
class Fl_Menu_Button;
class Fl_Output;
class Fl_Slider;
class Fl_Widget;
class Fl_Window;
class OFD_run_form;
class OFD_verify_form;
class rejeu_violation;
class seance_jeu;
class visugrafcet;
enum class mode_edition;

// Usage, option error and version texts of the command line.
std::string kvq_usage_text();
std::string kvq_option_error_text();
std::string kvq_version_text(const std::string& version);
// The chart file written for a path chosen in a save chooser: the path,
// with ".gt" appended unless it ends with it.
std::string gt_target(const std::string& path);

class OFD_editeur {
public:
    Fl_Window* fenetre = nullptr;
    Fl_Output* titre = nullptr;
    Fl_Slider* slider_v_fin = nullptr;
    Fl_Slider* slider_v_gros = nullptr;
    Fl_Slider* slider_h_fin = nullptr;
    Fl_Slider* slider_h_gros = nullptr;
    Fl_Button* bouton_moins = nullptr;
    Fl_Button* bouton_plus = nullptr;
    Fl_Menu_Button* menu_fichier = nullptr;
    Fl_Menu_Button* menu_io = nullptr;
    Fl_Button* bouton_ins = nullptr;
    Fl_Button* bouton_edit = nullptr;
    Fl_Button* bouton_mov = nullptr;
    Fl_Button* bouton_del = nullptr;
    Fl_Button* bouton_check = nullptr;
    visugrafcet* editeur = nullptr;  // owned; none after a failed load
    Fl_Group* groupe_modes = nullptr;
    Fl_Button* bouton_run = nullptr;  // toggle: the chart is played in the Run window
    std::unique_ptr<OFD_run_form> jeu;  // the Run window while the chart is played
    // In the top bar's free space, right of the mode buttons: the chart's
    // file and its unsaved-changes mark where no title bar shows them, else
    // empty; the file's full path as its tooltip.
    Fl_Box* etiquette_fichier = nullptr;
    // In the top bar's free space between the zoom buttons and the title:
    // explores every behaviour of the chart (app/kvq_interface_verify.cpp).
    Fl_Button* bouton_verify = nullptr;
    std::unique_ptr<OFD_verify_form> verification;  // the Verify window, while open

    // Zoom state: pixels per grid cell, and the current entry (30 at start).
    static constexpr int nb_echelles = 9;
    static const int table_echelles[nb_echelles];
    int index_echelle = 6;

    // Initialises the toolkit (which takes its own switches out of argv,
    // leaving the program's words in front, followed by a null end marker),
    // then builds the window with an empty chart.
    OFD_editeur(int argc, char** argv, std::string version);
    ~OFD_editeur();
    OFD_editeur(const OFD_editeur&) = delete;
    OFD_editeur& operator=(const OFD_editeur&) = delete;

    // Attaches an editor to the window at the given scale, in Ins mode.
    void add_visugrafcet(visugrafcet* e, int scale);

    // Start-up, command loop, window hidden at the end.
    void activation(int argc, char** argv, const std::string& version);

    // ---- pieces of activation, callable on their own
    // Shows the window and interprets the command line; false when the
    // program must end (version, help or option error answered).
    bool start_up(int argc, char** argv, const std::string& version);
    // One turn of the loop; false when the loop must end.
    bool run_once();
    // Carries out the command of a used widget; false for Quit.
    bool dispatch(Fl_Widget* w);
    // Runs a command of the table once what it needs holds (a chart, no
    // play, nothing lost); false when it ends the loop (Quit).
    bool executer(const commande_principale& c);
    // The command a used widget stands for now (a menu: for its picked
    // entry); nullptr for none.
    const commande_principale* commande_de(Fl_Widget* w) const;

    int echelle_courante() const { return table_echelles[index_echelle]; }

    // What the window hears beside its widgets: keys no widget took
    // (FL_SHORTCUT) and the mouse wheel over it. Returns 1 when the event
    // was used.
    int evenement_global(int event);

private:
    // The table names the commands below; they run through executer only.
    friend const std::vector<commande_principale>& commandes_principales();

    // ---- commands (app/kvq_interface_file.cpp, _exchange, _view, _run, _keys)
    void commande_new();
    void commande_name();
    void commande_load();
    // True when the chart was written.
    bool commande_save();
    void commande_export(int format);
    void commande_export_svg();
    void commande_export_plcopen();
    void commande_import_plcopen();
    void commande_arrange();  // lays the chart out afresh, one undo step
    void commande_about();
    void commande_quit();
    void commande_zoom(int sens);  // -1 out, +1 in
    void commande_hslide();
    void commande_vslide();
    void commande_mode(mode_edition mode);
    void commande_check();
    void commande_io(int item);
    void commande_run();  // enters Run, or leaves it
    // Verify: explores the chart in the Verify window (which replaces one
    // still open), without holding the window up.
    void commande_verify();
    void commande_undo();
    void commande_redo();
    // The window manager's close: the window is hidden.
    void commande_fermeture();
    // ---- the selection, Go to and the whole view (app/kvq_interface_selection.cpp)
    void commande_tout_selectionner();
    // Escape: no element chosen, no mark; nothing without a chart.
    void commande_echap();
    void commande_supprimer_selection();
    void commande_deplacer_selection(int dx, int dy);
    void commande_copier(bool couper);
    // Pastes at the pointer's place when the key was pressed.
    void commande_coller();
    void commande_aller_a();
    void commande_tout_voir();
    // Ctrl+wheel: one zoom step, keeping the cell under the pointer (window
    // pixels) under it.
    void zoom_au_pointeur(int sens, int x, int y);
    // Scrolls the sheet to these offsets in pixels (never below 0), through
    // the sliders, and redraws it.
    void montrer_decalages(long long dx, long long dy);
    // The mouse wheel: the sheet scrolls by two cells a notch, through the
    // sliders, which keep showing the offsets.
    void commande_defilement(bool horizontal, int crans);
    // With unsaved changes, asks whether to save them, discard them or
    // cancel; true when the command may go on (saved, or discarded).
    bool confirme_abandon();

    // Words left after the toolkit took its switches (program name included).
    int nb_mots = 0;
    // Whether the main window was modal before the Run or Verify window
    // opened; it cannot be while one of them is open.
    bool fenetre_modale = false;
    // Set by Quit: the loop ends after this command.
    bool fin_demandee = false;

    // Commands reached by keys no widget took, waiting for the loop, which
    // carries them out as it does the widgets' commands.
    std::vector<const commande_principale*> raccourcis_en_attente;
    // Where the pointer was, in window pixels, when the last key queued.
    int pointeur_x = -1, pointeur_y = -1;
    // Carries out the waiting shortcuts; false for Quit.
    bool executer_raccourcis();
    // From construction to destruction the window hears the events no
    // widget took and its close requests (app/kvq_interface_keys.cpp).
    void ecouter_evenements_globaux();
    void cesser_ecoute();

    void construire_fenetre(const std::string& version);
    // Gives the buttons their labels and shortcuts and the menus their
    // entries, from the table of commands.
    void installer_commandes();
    // Why a command may not run now, told to the user; false when it may.
    bool refusee(const commande_principale& c);
    // The buttons show the state: the zoom buttons up, the mode of the
    // chart (Ins without one), Run down while the chart is played.
    void montrer_etat();
    // Ends Run first: the Run window never outlives the editor it plays.
    void detruire_editeur();
    // Loads a chart file in place of the open chart, as Load does; false,
    // with the chart kept and an alert shown, when it cannot be read.
    bool charger(const std::string& path);
    void ouvrir_fichier_initial(const std::string& fichier, int check);
    void reponse_finale(const std::string& text);
    void redessiner_sliders();
    // Tells the user there is no chart in the window and how to get one, and
    // drops the uses already queued of commands that need one (a dragged
    // slider queues one per step of the drag).
    void dire_sans_graphe();
    // Sets the mode's button on and the three others off.
    void montrer_mode(mode_edition mode);
    void entrer_jeu();
    // Run with this session, replaying `rejeu` when given.
    void montrer_jeu(std::unique_ptr<seance_jeu> seance, std::unique_ptr<rejeu_violation> rejeu);
    // A session on the chart; nullptr, told to the user, when it cannot be played.
    std::unique_ptr<seance_jeu> ouvrir_seance();
    void quitter_jeu();
    // Another window of the program opened: the main window stops being
    // modal. One closed: with none left, it is modal again if it was.
    void liberer_fenetre();
    void reprendre_modalite();

    // ---- Verify (app/kvq_interface_verify.cpp)
    // The editor and the chart's revision the Verify window explored.
    const visugrafcet* editeur_verifie = nullptr;
    unsigned long long revision_verifiee = 0;
    // Every turn of the loop: the Verify window's progress, its report and
    // the marks it brings; marks a change of the chart made stale go.
    void suivre_verification();
    // Carries out the command of a widget of the Verify window.
    void commande_verification(Fl_Widget* w);
    // Replay: Run plays the chosen broken property's scenario.
    void rejouer_violation();
    // Closes the Verify window, cancelling what it still explores.
    void fermer_verification();

    // ---- the chart's file (app/kvq_interface_targets.cpp)
    // The file the chart was last loaded from or saved to, absolute; empty
    // for a chart that has none.
    std::string fichier_graphe;
    // The folder of the last chart file loaded or saved; proposals of files
    // go there (the current folder before there is one).
    std::string dossier_fichiers;
    // The chart now belongs to this file (none: "").
    void associer_fichier(const std::string& chemin);
    // A file name proposed in that folder.
    std::string proposition(const std::string& nom) const;
    // Whether `cible` is the chart's own file.
    bool fichier_du_graphe(const std::string& cible) const;
    // Whether a write to `cible` may go on: no file is there, or the user
    // says to replace it.
    bool remplacement_accepte(const std::string& cible) const;
    // Tells the user that `cible` could not be written, why (as the writer
    // left it, unless given), and what did or did not happen: "The chart is
    // not saved."
    void ecriture_manquee(const std::string& cible, const std::string& consequence,
                          const std::string& pourquoi = last_write_failure()) const;

    // ---- what the window shows of the chart (app/kvq_interface_title.cpp)
    // The title: the file's name, '*' while there are unsaved changes, then
    // " — kvq"; "kvq" alone for a chart without a file. The same name and
    // mark show in the top bar where no window manager shows the title.
    void montrer_titre();
    // The sliders reach the whole chart at the current scale.
    void ajuster_sliders();
    // What the sliders' reach was worked out for.
    struct {
        const visugrafcet* editeur = nullptr;
        std::size_t pas = 0, position = 0;
        int echelle = 0;
    } cle_emprise;
};

#endif
