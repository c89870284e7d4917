// The undo history of one chart. It listens to the chart's journal: between
// the start and the end of a user gesture it keeps, for each element the
// gesture touches, what that element was (or only where it was, for a
// move), each append and erasure with its index and value, and each
// renumbering after an erasure. That makes one step, whose size grows with
// what the gesture changed and never with the size of the chart. Undo
// exchanges a step's records with the chart last to first, redo first to
// last, so both cost about as much as the gesture did. A listener attached
// to the chart in front of the history (passing every notice on to it)
// hears what undo and redo change, record by record.
#ifndef KVQ_HISTORY_HISTORIQUE_H
#define KVQ_HISTORY_HISTORIQUE_H

#include <cstddef>
#include <memory>
#include <vector>

#include "history/enregistrements.h"
#include "model/gt_journal.h"
#include "model/gt_norm.h"

// The editor's own numbers that come back with an undo: the highest step
// and transition numbers handed out, and whether Ins makes a step next.
struct compteurs_edition {
    int num_etape_max = 0;
    int num_transition_max = 0;
    int prochain_est_etape = 1;
};

class historique : public journal_modifications {
public:
    // Listens to the chart from now on, until destroyed. A fresh history has
    // no step and counts the chart as saved.
    explicit historique(tpen_fichier& f);
    ~historique() override;
    historique(const historique&) = delete;
    historique& operator=(const historique&) = delete;

    // Begins a gesture: every change until fin_geste makes one step. A
    // gesture still open is ended first. A change made outside any gesture
    // opens one, ended at the next call below.
    void debut_geste(const compteurs_edition& c);
    // Ends the gesture: one step when it changed the chart, nothing
    // otherwise. A new step drops the steps that could be redone.
    void fin_geste(const compteurs_edition& c);
    // Takes the last step back, and gives the editor's numbers as they were
    // before it; false when there is nothing to undo.
    bool annule(compteurs_edition& c);
    // Makes the next undone step again, and gives the numbers as they were
    // after it; false when there is nothing to redo.
    bool retablit(compteurs_edition& c);
    bool peut_annuler() const { return courant > 0; }
    bool peut_retablir() const { return courant < pas_faits.size(); }

    // Whether the chart differs from the state last marked as saved.
    bool modifie() const;
    // The chart as it is now is the saved one (a gesture still open is ended).
    void marque_enregistre(const compteurs_edition& c);

    // A number that changes with every change of the chart, undo and redo
    // included: what was worked out for the chart at one value holds while
    // it stays.
    unsigned long long revision() const { return revision_; }
    // Steps kept, and how many of them are done (the others can be redone).
    std::size_t nombre_pas() const { return pas_faits.size(); }
    std::size_t position() const { return courant; }
    // The heap bytes the history keeps, its own object included.
    std::size_t octets() const;

    // ---- what the chart's journal hears
    void avant_modification(table_graphe table, int index) override;
    void avant_deplacement(table_graphe table, int index) override;
    void apres_ajout(table_graphe table) override;
    void apres_ajouts(table_graphe table, int premier) override;
    void avant_suppression(table_graphe table, int index) override;
    void avant_renumerotation(table_graphe table, int k) override;
    void avant_modification(en_tete partie) override;
    void avant_suppressions(table_graphe table, const std::vector<int>& indices) override;
    void avant_renumerotations(table_graphe table, const std::vector<int>& indices) override;
    // Told by undo and redo alone, which the history makes itself.
    void avant_insertion(table_graphe, int) override {}
    void avant_insertions(table_graphe, const std::vector<int>&) override {}
    void avant_releve(table_graphe, int) override {}
    void avant_releves(table_graphe, const std::vector<int>&) override {}

private:
    struct pas {
        compteurs_edition avant;
        compteurs_edition apres;
        std::vector<std::unique_ptr<enregistrement>> enregistrements;
    };

    tpen_fichier& graphe;
    std::vector<pas> pas_faits;
    std::size_t courant = 0;  // steps done; those after it can be redone
    // The step the chart was saved at; -1 once that state cannot come back.
    long enregistre = 0;
    unsigned long long revision_ = 0;
    compteurs_edition derniers;  // the editor's numbers last heard of

    // While a step is undone or redone: its records tell the chart's
    // journal (another listener, which passes the notices back here) what
    // they change, and nothing is recorded.
    bool rejoue = false;
    // The gesture being recorded.
    bool ouvert = false;
    bool structurel = false;  // it appends, erases or renumbers
    pas en_cours;
    // Elements already kept whole (or appended) in this gesture, and those
    // whose position alone was kept; sorted indices, per table.
    std::vector<int> gardes[3];
    std::vector<int> places[3];
    // Where the last look-up in each of them ended.
    std::size_t derniers_gardes[3] = {0, 0, 0};
    std::size_t derniers_places[3] = {0, 0, 0};
    bool en_tetes_gardes[4] = {false, false, false, false};

    void ouvre_si_besoin();
    void ajoute(std::unique_ptr<enregistrement> e);
};

#endif
