// The in-memory chart: signal declarations, assertions, steps with their
// actions, transitions, graphic links and their polylines.
//
// Every reference between records is a 0-based index into a table.
//
// Tables and their counts: every table is a std::vector, and its size() is
// the number of its elements. The count fields (nb_etapes, nb_transitions,
// nb_liens, nb_inputs, nb_outputs, nb_assertions) mirror those sizes for the
// records' readers; every change of a table sets its count from its size()
// at once. Loops and index checks therefore take their bounds from the
// table's size() (table_size below), never from a count alone, so that no
// index can leave a table.
// Geometry of steps and transitions is in grid cells; polylines are in link
// units, 20 to a cell.
//
// The methods are implemented by concern, each group in the file its section
// comment names: model/ for the records, editing and geometry, gtfile/ for
// reading and writing chart files, check/ for checking, pdf/ for the export.
#ifndef KVQ_MODEL_GT_NORM_H
#define KVQ_MODEL_GT_NORM_H

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "model/gt_codes.h"
#include "model/gt_journal.h"
#include "support/ensemble_indices.h"
#include "support/list_helpers.h"

class tpen_fichier;

// One input or output signal.
class gt_declaration_variables {
public:
    std::string type_var = "?";  // "bool" or "event"
    std::string nom_var = "?";

    gt_declaration_variables() = default;
    gt_declaration_variables(const std::string& type, const std::string& nom)
        : type_var(type), nom_var(nom) {}

    bool operator==(const gt_declaration_variables& o) const {
        return type_var == o.type_var && nom_var == o.nom_var;
    }
    std::string nom() const { return nom_var; }
    std::string typev() const { return type_var; }

    // ---- chart file (gtfile/gt_writer.cpp)
    // Chart file record: "name": type
    std::ostream& put_gt(std::ostream& out) const;
};

// One action attached to a step.
class tpen_action {
public:
    int qualificatif = code_qualificatif::VIDE;  // a code_qualificatif
    int ident_output = -1;        // index in the chart's outputs, -1 for none
    std::string condition = "1";  // "1": no condition

    tpen_action() = default;
    tpen_action(int output, int qualif, const std::string& cond)
        : qualificatif(qualif), ident_output(output), condition(cond) {}
    bool operator==(const tpen_action& o) const {
        return qualificatif == o.qualificatif && ident_output == o.ident_output &&
               condition == o.condition;
    }

    // ---- qualifier text (model/gt_norm.cpp)
    std::string convert_qualificatif() const;

    // ---- chart file (gtfile/gt_writer.cpp)
    std::ostream& put_gt(std::ostream& out, const tpen_fichier& chart) const;
    // ---- PDF export (pdf/chart_pdf.cpp)
    // Writes the action in column k from row r; returns the row after it.
    int put_pdf(std::ostream& out, const tpen_fichier& chart, int k, int r) const;
};

// One step.
class tpen_etape {
public:
    int type_etape = code_etape::NS;  // a code_etape
    int x = 0;
    int y = 0;
    std::string nom_etape;  // the user-visible number as decimal text
    std::vector<tpen_action> actions;
    ensemble_indices transitions_amont;  // transitions leading into this step
    ensemble_indices transitions_aval;   // transitions this step leads to

    // ---- construction and names (model/gt_norm.cpp)
    tpen_etape() = default;
    tpen_etape(int type, unsigned long numero, int px, int py,
               const std::vector<tpen_action>& acts = {});

    std::string convert_type() const;
    bool operator==(const tpen_etape& o) const;

    // ---- chart file (gtfile/gt_writer.cpp)
    std::ostream& put_gt(std::ostream& out, const tpen_fichier& chart) const;
    // ---- PDF export (pdf/chart_pdf.cpp)
    void put_pdf(std::ostream& out, const tpen_fichier& chart) const;

    // ---- structural editing (model/gt_editing.cpp)
    // Renumbers the actions' outputs after the output table was replaced:
    // map[old index] is the new index, negative when the output is gone.
    void update_outputs_ident(const std::vector<int>& map);
};

// One transition.
class tpen_transition {
public:
    std::string receptivite;
    int x = 0;
    int y = 0;
    int num_grafcet = 0;        // the user-visible number
    ensemble_indices etapes_amont; // steps leading into this transition
    ensemble_indices etapes_aval;  // steps this transition leads to

    tpen_transition() = default;
    tpen_transition(int px, int py, int numero) : x(px), y(py), num_grafcet(numero) {}
    bool operator==(const tpen_transition& o) const;

    // ---- chart file (gtfile/gt_writer.cpp)
    // Writes the record with every step reference renumbered among the kept steps.
    std::ostream& put_gt_with_supp_steps(std::ostream& out, const std::vector<int>& kept,
                                         const tpen_fichier& chart) const;
    // Position of step r among the steps whose flag is 1 (r unchanged, with an
    // error on stderr, when r >= n).
    static int renum_conserv_step(int r, int n, const std::vector<int>& kept);

    // ---- PDF export (pdf/chart_pdf.cpp)
    void put_pdf(std::ostream& out) const;
};

// A transition as read from a file, before it enters the chart.
class tpe_transition {
public:
    int num_grafcet = 0;
    int x = 0;
    int y = 0;
    std::string receptivite;
    std::vector<int> etapes_amont;
    std::vector<int> etapes_aval;

    tpe_transition() = default;
    tpe_transition(int numero, int px, int py, const std::vector<int>& amont,
                   const std::vector<int>& aval, const std::string& recep)
        : num_grafcet(numero), x(px), y(py), receptivite(recep), etapes_amont(amont),
          etapes_aval(aval) {}
};

// A polyline in link units, flattened as x1, y1, x2, y2, ...
class tpe_graphique {
public:
    std::vector<long> coords;

    tpe_graphique() = default;
    explicit tpe_graphique(const std::vector<long>& c) : coords(c) {}

    const std::vector<long>& my_coords() const { return coords; }
    int nb_points() const { return static_cast<int>(coords.size() / 2); }
    bool operator==(const tpe_graphique& o) const { return coords == o.coords; }

    // ---- chart file (gtfile/gt_writer.cpp)
    std::ostream& put_gt(std::ostream& out) const;
    // ---- PDF export (pdf/chart_pdf.cpp)
    void put_pdf(std::ostream& out, int nb_sousliens, int type_fin, int sens) const;

    // ---- re-routing edits (model/gt_polyline_edit.cpp)
    void update_last_x_and_co(long x);
    void update_last_y_and_co(long y, int sens);
    void update_first_y_and_co(long y, int sens);
    // Whether update_first_y_and_co(y, sens) would change the polyline.
    bool first_y_and_co_changes(long y, int sens) const;
    int update_segment(int seg, long x, long y, long y_fin, int type_lien, int sens);
};

// A sub-link: the stretch between a link's junction and one element.
class lien_graphique_elem {
public:
    int type_lien = code_element::etape;  // a code_element
    int sens = code_sens::sur_jonction;   // a code_sens
    int ident = -1;     // index of the step or transition
    tpe_graphique ligne;

    lien_graphique_elem() = default;
    lien_graphique_elem(int type, int s, int id, const tpe_graphique& l)
        : type_lien(type), sens(s), ident(id), ligne(l) {}

    int type_of_link() const { return type_lien; }
    int sens_of_link() const { return sens; }
    const tpe_graphique& my_line() const { return ligne; }
    bool operator==(const lien_graphique_elem& o) const {
        return type_lien == o.type_lien && sens == o.sens && ident == o.ident && ligne == o.ligne;
    }

    // ---- chart file (gtfile/gt_writer.cpp)
    std::ostream& put_gt(std::ostream& out) const;

    // ---- link re-routing (model/gt_rerouting.cpp)
    // Follows the element's centre; 1 when the sub-link changed.
    int update_deplacements(const std::vector<tpen_etape>& etapes, int nb_etapes,
                            const std::vector<tpen_transition>& transitions,
                            int nb_transitions, int simple);
    // Whether the sub-link's end is off its element's centre, so that the
    // update above would change it; false, silently, for an unknown element.
    bool hors_centre(const std::vector<tpen_etape>& etapes, int nb_etapes,
                     const std::vector<tpen_transition>& transitions, int nb_transitions) const;
    // Moves the junction level to y; 1 when the sub-link changed.
    int update_deplacements(long x, long y, int simple);
    // Drags segment seg; the result of tpe_graphique::update_segment.
    int update_deplacements(int seg, long x, long y);
    // Re-routes for a new element level a.
    void update_last_y(long a, int simple);
};

// A graphic link: the convergence above or the divergence below one transition.
class lien_graphique {
public:
    int convergence = code_jonction::convergence;  // a code_jonction
    std::vector<lien_graphique_elem> liste_liens;

    lien_graphique() = default;
    // ---- construction (model/gt_norm.cpp)
    // Copies the sub-links and sets each one's sens from the kind.
    lien_graphique(int conv, const std::vector<lien_graphique_elem>& liens);
    lien_graphique(int conv, std::vector<lien_graphique_elem>&& liens);

    int nombre_sousliens() const { return static_cast<int>(liste_liens.size()); }
    bool operator==(const lien_graphique& o) const {
        return convergence == o.convergence && liste_liens == o.liste_liens;
    }
    const std::vector<lien_graphique_elem>& ma_liste_liens_elem() const { return liste_liens; }

    // ---- sub-links and the junction's queries (model/gt_links.cpp)
    void add_etape_transition_sublink(int s, int sx, int sy, int t, int tx, int ty);
    void add_transition_etape_sublink(int t, int tx, int ty, int s, int sx, int sy);
    void sup_etape_transition_sublink(int s, int t);
    void sup_transition_etape_sublink(int t, int s);
    void decrement_identification(int type, int ident);

    int trans_aval() const;
    int trans_amont() const;
    std::set<int> etapes_amont() const;
    std::set<int> etapes_aval() const;
    lien_graphique_elem liens_elem(int n) const;  // n counted from 1
    long mon_y() const;
    long mon_x() const;
    long ma_largeur() const;

    // ---- link re-routing (model/gt_rerouting.cpp)
    int update_deplacements(const std::vector<tpen_etape>& etapes, int nb_etapes,
                            const std::vector<tpen_transition>& transitions,
                            int nb_transitions);
    void update_deplacements(long x, long y);
    void update_deplacements_souslien(int k, int seg, long x, long y);

    // ---- chart file (gtfile/gt_writer.cpp)
    std::ostream& put_gt(std::ostream& out) const;
    // ---- PDF export (pdf/chart_pdf.cpp)
    void put_pdf(std::ostream& out) const;
};

// The chart.
class tpen_fichier {
public:
    int nb_assertions = 0;
    std::vector<std::string> table_assertions;
    int nb_etapes = 0;
    int nb_transitions = 0;
    int nb_inputs = 0;
    int nb_outputs = 0;
    int nb_liens = 0;
    std::vector<gt_declaration_variables> table_inputs;
    std::vector<gt_declaration_variables> table_outputs;
    std::string nom_module;
    std::vector<tpen_etape> table_etapes;
    std::vector<tpen_transition> table_transitions;
    std::vector<lien_graphique> table_liens;

    tpen_fichier() = default;
    // ---- construction and queries (model/gt_norm.cpp)
    // The header of a chart read from a file.
    tpen_fichier(const std::string& nom, const std::vector<gt_declaration_variables>& inputs,
                 const std::vector<gt_declaration_variables>& outputs);
    tpen_fichier(const tpen_fichier&) = default;
    tpen_fichier& operator=(const tpen_fichier&) = default;
    tpen_fichier(tpen_fichier&&) = default;
    tpen_fichier& operator=(tpen_fichier&&) = default;
    virtual ~tpen_fichier() = default;

    std::string mon_nom_module() const { return nom_module; }
    int identification_numero_etape_max() const;
    int identification_numero_transition_max() const;
    int largueur_max() const;
    int hauteur_max() const;
    std::set<int> ens_ident_etapes() const;
    std::set<int> ens_ident_transitions() const;
    int num_grafcet_transition(int i) const;
    std::string receptivite_transition(int i) const;

    // ---- structural editing (model/gt_editing.cpp)
    // Appending takes the element by value: one given as a temporary moves in.
    tpen_etape& add_fin_etape(tpen_etape e);
    tpen_transition& add_fin_transition(tpen_transition t);
    // Appends several elements at once, in order, and tells the journal once.
    void add_fin_etapes(std::vector<tpen_etape> etapes);
    void add_fin_transitions(std::vector<tpen_transition> transitions);
    void add_fin_liens(std::vector<lien_graphique> liens);
    void add_etape_transition_link(int s, int t);
    void add_transition_etape_link(int t, int s);
    void sup_etape_transition_link(int s, int t);
    void sup_transition_etape_link(int t, int s);
    void sup_lien(int k, int b);
    void sup_etape(int s);
    void sup_transition(int t);
    // Replaces the outputs; the steps' actions follow their output by type
    // and name, and lose it when the new table has no equal. A chart that
    // had no outputs keeps its actions as they are.
    void remplace_outputs(std::vector<gt_declaration_variables> outputs);

    // ---- element and declaration edits of the editor (model/gt_element_edits.cpp)
    // A step or a transition goes to grid cell (x, y); the links follow.
    void deplace_etape(int i, int x, int y);
    void deplace_transition(int i, int x, int y);
    // The junction bar of link k goes to the level y (link units).
    void deplace_jonction(int k, long x, long y);
    // Segment seg of sub-link sub (both from 1) of link k is dragged to
    // (x, y) in link units; the links follow.
    void deplace_segment(int k, int sub, int seg, long x, long y);
    // What a dialog gives back takes the place of a step or a transition.
    void remplace_etape(int i, const tpen_etape& e);
    void remplace_transition(int i, const tpen_transition& t);
    void remplace_inputs(std::vector<gt_declaration_variables> inputs);
    void remplace_assertions(std::vector<std::string> assertions);
    void remplace_nom_module(const std::string& nom);

    // ---- the journal of changes and the primitive changes it hears of
    // (model/gt_journal.cpp). Every operation above changes the chart
    // through these, so that an attached journal hears of every change.
    // Copies of a chart have no journal.
    void attache_journal(journal_modifications* j) { journal_attache.j = j; }
    journal_modifications* journal() const { return journal_attache.j; }
    // An element about to change in place, announced first.
    tpen_etape& etape_a_modifier(int i);
    tpen_transition& transition_a_modifier(int i);
    lien_graphique& lien_a_modifier(int i);
    // Appends a link; the count follows.
    lien_graphique& add_fin_lien(lien_graphique l);
    // Erases an element; the count follows, nothing else is renumbered.
    void efface_etape(int i);
    void efface_transition(int i);
    void efface_lien(int i);
    // Element k of the table was erased: every reference above k to that
    // table goes down by one, and a set's reference to k itself is dropped.
    void renumerote_apres_suppression(table_graphe table, int k);
    // The renumbering itself, without the journal: delta -1 lowers every
    // reference above k (a set drops k itself, a sub-link naming k keeps
    // it); delta +1 raises every reference from k on, undoing the former.
    void decale_references(table_graphe table, int k, int delta);
    // Erases the elements at `indices` (increasing) at once; the count
    // follows, nothing else is renumbered.
    void efface_elements(table_graphe table, const std::vector<int>& indices);
    // The elements at `indices` (increasing) left the table at once: every
    // reference to the table goes down by the number of them below it. No
    // reference may name one of them (their holders are changed first).
    void renumerote_apres_suppressions(table_graphe table, const std::vector<int>& indices);
    // That renumbering without the journal; `en_arriere` raises every
    // reference back, undoing it.
    void decale_references(table_graphe table, const std::vector<int>& indices, bool en_arriere);

    // ---- link re-routing after moves (model/gt_rerouting.cpp)
    void update_deplacements_liens();

    // ---- chart file writing (gtfile/gt_writer.cpp)
    // Writes the chart; true when the whole file was written. A failed write
    // leaves any previous file untouched.
    bool put_gt(const std::string& fichier, const std::string& module,
                const std::set<int>& etapes, const std::set<int>& transitions) const;
    // Writes the chart file's text to a stream.
    std::ostream& put_gt(std::ostream& out, const std::string& module,
                         const std::set<int>& etapes, const std::set<int>& transitions) const;

    // ---- chart file reading: the reader's records enter the chart (gtfile/gt_normalise.cpp)
    void parse_etapes(const std::vector<tpen_etape>& etapes);
    void parse_body(const std::vector<tpe_transition>& transitions,
                    const std::vector<lien_graphique>& liens,
                    const std::vector<std::string>& assertions);
    void normalise_table_transitions(const std::vector<tpe_transition>& transitions);
    void normalise_liens_etape_transition(const std::vector<tpe_transition>& transitions);

    // ---- checking a receptivity or an assertion (check/expression_valide.cpp)
    int expression_boolenne_valide(const std::string& expression) const;

    // ---- chart verification (check/verification.cpp)
    std::string verif_syntaxe_inputs() const;
    std::string verif_syntaxe_outputs() const;
    int verif_existence_etape_initiale() const;
    std::string verif_traitement_tout_type_etape_vnqt() const;
    std::string verif_noms_identiques_etapes() const;
    std::string verif_non_existence_receptivite_vide() const;
    std::string verif_aucune_superposition_transition(std::string& autre) const;
    std::string verif_aucune_receptivite_syntaxe_incorrect(std::string& recep) const;
    std::string verif_aucune_superposition_etape(std::string& autre) const;
    std::string verif_aucune_superposition_etape_transition(std::string& etape) const;
    std::string verif_connexion_transition() const;

    // ---- PDF export (pdf/chart_pdf.cpp); true when the file was written. A failed export
    // leaves any previous file untouched.
    bool put_pdf(const std::string& fichier, int format) const;

private:
    // Whether re-routing changes link l (model/gt_rerouting.cpp).
    bool change_au_reroutage(const lien_graphique& l, bool meme_colonne, long level, int ns,
                             int nt) const;
    // The journal, never copied with the chart.
    struct lien_journal {
        journal_modifications* j = nullptr;
        lien_journal() = default;
        lien_journal(const lien_journal&) {}
        lien_journal& operator=(const lien_journal&) { return *this; }
    } journal_attache;
};

#endif
