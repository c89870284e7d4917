// The editor object: one chart with its view (scale, scroll offsets), the
// drawing sheet it places in a window, and the state of the mouse interaction.
#ifndef KVQ_EDITOR_VISUGRAFCET_H
#define KVQ_EDITOR_VISUGRAFCET_H

#include <FL/Enumerations.H>

#include <string>
#include <utility>
#include <vector>

#include "check/receptivity_vocabulary.h"
#include "gui/formspp.h"
#include "editor/visugrafcet_selection.h"
#include "history/historique.h"
#include "model/gt_norm.h"
#include "spatial/index_spatial.h"
#include "view/sheet_clipping.h"
#include "view/view_mapping.h"

class Fl_Window;
class OFL_feuille;
class tpe_graphique;

// The edit mode chosen with the main window's mode buttons. The numbers are
// the ones change_mode(int) takes.
enum class mode_edition { ins = 1, edit = 2, mov = 3, del = 4 };

// The kind of an element on the sheet: the one under the pointer, or the one
// where an Ins link gesture began (then only a step or a transition).
enum class type_element { rien = 0, etape = 1, transition = 2, lien = 3 };
// The chart's table that holds elements of a kind (the links for none).
table_graphe table_du_type(type_element t);

// Colours of a played chart: the tokens of the active steps, and the
// transitions that fire in the next round.
constexpr Fl_Color COULEUR_JETON = FL_BLACK;
constexpr Fl_Color COULEUR_FRANCHISSABLE = FL_DARK_GREEN;
// The time a transition's temporisations have left, written left of its number.
constexpr Fl_Color COULEUR_RESTANT = FL_DARK_BLUE;

// The frame of the steps that no behaviour activates and of the transitions
// that never fire, as Verify found them: amber, far from the selection's
// blue, the pointer's red and Go to's magenta.
constexpr Fl_Color COULEUR_VERIFICATION = couleur_rgb(0xFF, 0xA0, 0x00);

class visugrafcet : public tpen_fichier {
public:
    int couleur_fond = 49;   // FL_GRAY: background, also used to erase
    int echelle = 30;        // pixels per grid cell
    int decalage_x = 0;      // scroll offsets in pixels
    int decalage_y = 0;
    OFL_feuille* feuille = nullptr;  // owned while attached
    Fl_Window* fenetre = nullptr;    // not owned
    OFL_vision_sheet vision;
    int check_receptivities = 1;
    type_element type_surligne = type_element::rien;
    int index_surligne = 0;
    int souslien_surligne = 0;  // 0 junction bar, k >= 1 sub-link k
    int segment_surligne = 0;   // 1-based segment of that sub-link
    type_element type_origine_lien = type_element::rien;
    int index_origine_lien = 0;
    mode_edition mode = mode_edition::ins;
    int prochain_est_etape = 1;
    int num_etape_max = 0;
    int num_transition_max = 0;
    // While the chart is played (Run), the sheet edits nothing and shows the
    // situation: a token in every active step, the transitions that fire in
    // the next round in their own colour, and beside a transition the time
    // its counting temporisations have left. One flag per step and per
    // transition; the times left, transition by transition.
    bool en_jeu = false;
    std::vector<char> etapes_actives_jeu;
    std::vector<char> franchissables_jeu;
    std::vector<std::pair<int, duree_ms>> restants_jeu;

    visugrafcet();
    explicit visugrafcet(const tpen_fichier& chart);
    // Takes over a chart that nothing else uses (a chart just read from a file).
    explicit visugrafcet(tpen_fichier&& chart);
    ~visugrafcet() override;
    visugrafcet(const visugrafcet&) = delete;
    visugrafcet& operator=(const visugrafcet&) = delete;

    // ---- attachment, view, redraw
    OFL_feuille* fl_add_visugrafcet(Fl_Window* window, int x, int y, int w, int h, int scale);
    void fl_sup_visugrafcet();
    void change_scale(int s) { echelle = s; }
    void xforms_hslide(int v) { decalage_x = v; }
    void xforms_vslide(int v) { decalage_y = v; }
    void change_mode(mode_edition m) { mode = m; }
    void change_mode(int m) { mode = static_cast<mode_edition>(m); }  // 1 Ins ... 4 Del
    void change_check_receptivities(int c) { check_receptivities = c; }
    void xforms_draw();
    void xforms_redraw(int scale);

    // ---- drawing of elements
    void step_xforms_draw(int step, unsigned fill);
    int step_xforms_highlight(int step, int mx, int my);
    void step_xforms_undraw(int step);
    void actions_xforms_draw(int step, unsigned fill);
    void trans_xforms_draw(int transition, unsigned colour);
    int trans_xforms_highlight(int transition, int mx, int my);
    void trans_xforms_undraw(int transition);
    void line_xforms_draw(const tpe_graphique& line, int type_fin, int sens);
    void lien_xforms_draw(int link, int with_sublinks, unsigned colour);
    int lien_xforms_highlight(int link, int* segment, int mx, int my);
    void lien_xforms_undraw(int link);
    int subline_xforms_highlight(const tpe_graphique& line, int mx, int my);

    // ---- mouse interaction: the sheet's events, each handed to its mode
    void motion(int x, int y);
    void push(int x, int y);
    void drag(int x, int y);
    void release(int x, int y);
    void xforms_unhighlight();
    void surligne_etapes_transitions(int x, int y);
    void step_xforms_move(int step, int x, int y);
    void trans_xforms_move(int transition, int x, int y);
    void lien_xforms_move(int link, int x, int y);
    void souslien_xforms_move(int link, int sublink, int segment, int x, int y);

    // ---- the chart being played
    // Shows this situation over the chart (and enters Run), then repaints.
    // `restants` holds (transition, milliseconds left) for the transitions
    // whose temporisations are counting.
    void montre_jeu(const std::vector<int>& etapes_actives, const std::vector<int>& franchissables,
                    const std::vector<std::pair<int, duree_ms>>& restants = {});
    // Leaves Run: the editing modes come back, the sheet shows the chart alone.
    void quitte_jeu();
    // The token of an active step: a filled dot in the lower half of the step.
    void jeton_xforms_draw(int step);
    // The time left before transition t's temporisations change, in
    // COULEUR_RESTANT, right-aligned a quarter cell left of its number.
    void restant_xforms_draw(int transition, duree_ms restant);

    // ---- declarations and checking
    void inputs_handling();
    void outputs_handling();
    void assertions_handling();
    void check_grafcet();

    // ---- saving; true when the file was written, and the chart then counts
    // as saved
    bool sauve(const std::string& fichier, const std::string& module);

    // ---- the history of the chart's changes, one step per user gesture
    // Every change of the chart between these two calls is one step.
    void debut_geste();
    void fin_geste();
    // Takes back the last step, or makes the next undone one again, with the
    // counters for new numbers and the Ins alternation as they were then,
    // and redraws the sheet; false when there was none.
    bool annule_geste();
    bool retablit_geste();
    // Whether the chart differs from what was last loaded or saved.
    bool modifie() const { return historique_edition.modifie(); }
    const historique& historique_modifications() const { return historique_edition; }
    // The chart's edits of the declarations and the name, each one step.
    void change_nom_module(const std::string& nom);

    // ---- working on many elements at once (editor/visugrafcet_selection*.cpp)
    const selection_graphe& selection() const { return selection_.choix; }
    // Chooses these elements, every element, or none, and shows it.
    void change_selection(selection_graphe s);
    void selectionne_tout();
    void efface_selection();
    // Each a gesture of the history: the chosen elements move by (dx, dy)
    // cells, or are deleted as Del would delete them one by one.
    void deplace_selection(int dx, int dy);
    void supprime_selection();
    // Puts the chosen elements on the desktop clipboard as chart text;
    // cutting then deletes them, as one gesture. Nothing chosen: nothing
    // happens. A text the chart file could not carry is refused with a
    // message naming it.
    void copie_selection(bool couper);
    // Asks the desktop clipboard for its text, to be pasted at the cell of
    // the pointer (x, y) when it lies on the sheet, otherwise beside what
    // was copied; the text arrives through the sheet (colle_texte).
    void demande_collage(int x, int y);
    // Pastes chart text as one gesture; the pasted elements become the
    // selection. Text that is no chart, or that would clash with the chart's
    // signals, is refused with a message and changes nothing.
    void colle_texte(const std::string& texte);
    // Marks the element Go to brought into view until the next gesture.
    void marque_repere(type_element type, int index);
    void efface_repere();

    // Where the chart's elements lie, kept in step with every change.
    const index_spatial& index_elements() const { return index_; }

    // ---- what Verify found (editor/visugrafcet_verify_marks.cpp)
    // A number that changes with every change of the chart, undo and redo
    // included.
    unsigned long long revision() const { return historique_edition.revision(); }
    // Frames these steps and transitions (indices in table order) on the
    // sheet while the chart stays as it is at revision `revision`; any later
    // change drops the frames.
    void marque_verification(std::vector<int> etapes, std::vector<int> transitions,
                             unsigned long long revision);
    bool a_marques_verification() const { return marques_verification_.presentes; }
    // Drops marks that a change of the chart made stale; true when it did,
    // and the sheet must be painted again to take them away.
    bool oublie_marques_perimees();

    // ---- view helpers
    // The current view: the sheet's corner, scale and scroll offsets.
    vue_feuille vue() const;
    // Whether painting is possible: attached to a window that is shown.
    bool peut_peindre() const;
    // Makes the window the current drawing target when it is shown.
    void rendre_courante();
    // Paints the whole sheet into the current drawing target.
    void peindre_feuille();
    // Paints again the part of the sheet within the box (window pixels),
    // leaving the rest of the window as it is.
    void peindre_zone(int x, int y, int w, int h);
    // The sheet's rectangle in window pixels, empty while it is unknown.
    rect_feuille rect_vision() const { return {vision.xmin, vision.ymin, vision.xmax, vision.ymax}; }
    // Whether the box (left, top, right, bottom; window pixels) may touch the
    // sheet; always true while the sheet rectangle is unknown.
    bool boite_visible(long long l, long long t, long long r, long long b) const {
        return rect_vision().touche(l, t, r, b);
    }
    // Whether a box whose right edge is not worked out yet surely misses the
    // sheet: it lies to the right of it, above or below it.
    bool hors_feuille_sans_droite(long long l, long long t, long long b) const {
        if (vision.xmin >= vision.xmax || vision.ymin >= vision.ymax) return false;
        return l >= vision.xmax || b < vision.ymin || t >= vision.ymax;
    }
    // A line and a filled rectangle through `vision`, first cut to the sheet
    // (widened by a margin) when their coordinates are too large for the toolkit.
    void trait_borne(long long x0, long long y0, long long x1, long long y1, int colour);
    void aplat_borne(long long x, long long y, long long w, long long h, int colour);

private:
    // Painting of one element in a given view, once the window is known to
    // be shown (the xforms operations check the index and the window first).
    void peint_etape(const tpen_etape& e, const vue_feuille& v, unsigned fill);
    void peint_actions(const tpen_etape& e, const vue_feuille& v, unsigned fill);
    void peint_transition(const tpen_transition& t, const vue_feuille& v, unsigned colour);
    void peint_ligne(const tpe_graphique& line, const vue_feuille& v, int type_fin, int sens,
                     int colour = FL_BLACK);
    void peint_lien(const lien_graphique& l, const vue_feuille& v, int with_sublinks,
                    unsigned colour);

    historique historique_edition{*this};
    // Listens to the chart after the history, passing every notice on to it.
    index_spatial index_{*this};
    // A motion came already: the next one builds the index if still unbuilt.
    bool motion_sans_index = false;
    struct {
        bool presentes = false;
        std::vector<int> etapes, transitions;
        unsigned long long revision = 0;
    } marques_verification_;
    // The frames of what Verify found, over the painted sheet.
    void peint_marques_verification(const vue_feuille& v);
    etat_selection selection_;
    // The Mov gestures on the selection: true when the selection takes the
    // press, drag or release (editor/visugrafcet_selection_mouse.cpp).
    bool push_selection(int x, int y);
    bool drag_selection(int x, int y);
    bool release_selection(int x, int y);
    // The element whose box holds the pointer, as motion finds it (a
    // transition before a step before a link), without painting.
    type_element element_sous(int x, int y, int& index) const;
    // The marks of the selection and of Go to over the painted sheet, and
    // over one element repainted alone.
    void peint_selection(const vue_feuille& v);
    void peint_marques(type_element type, int index, const vue_feuille& v);
    // A frame `epaisseur` pixels wide standing `marge` pixels off step or
    // transition `index` (a step's square, a transition's bar), in colour c.
    void peint_cadre(const vue_feuille& v, type_element type, int index, long long marge,
                     int epaisseur, Fl_Color c);
    // The chart, its marks and the rubber band, within `vision`, over a
    // background already painted.
    void peindre_contenu();
    // The rubber band while a band gesture shows one: a dashed rectangle
    // from the press to the pointer, cut to `vision`.
    void peint_bande();
    compteurs_edition compteurs() const;
    // After an undo or a redo: the counters as they were, nothing under the
    // pointer any more (indices may have moved), the sheet redrawn.
    void reprend(const compteurs_edition& c);

    // ---- what a press, a drag and a release do in each mode
    void push_ins(int x, int y);
    void push_edit();
    void push_del();
    void drag_ins(int x, int y);
    void drag_mov(int x, int y);
    void release_ins();
    // Creates the next element of the Ins alternation in the cell under the pointer.
    void insere_element(int x, int y);
    void edite_etape(int step);
    void edite_transition(int transition);
};

// Reads a chart file into a new editor (trace in fichier + ".log"); nullptr
// when the file cannot be opened or read. The caller owns the result. Why
// the trace could not be written, if it could not, goes to `trace_failure`.
visugrafcet* parse_visugrafcet(const std::string& fichier, std::string* trace_failure = nullptr);

// Text size for a scale: 18 above 40, 14 above 30, 12 above 20, 9 above 15,
// 7 above 10, otherwise 0 (no text).
int scale2font_size(int scale);

#endif
