// Turning the lists read from a chart file into the chart's tables and
// cross-references.
#include <algorithm>
#include <utility>

#include "gtfile/gt_normalise.h"

// Moves the parsed steps in as the step table, replacing any steps already there, and caches their
// count in nb_etapes.
void gt_take_etapes(tpen_fichier& chart, std::vector<tpen_etape>&& etapes) {
    chart.table_etapes = std::move(etapes);
    chart.nb_etapes = static_cast<int>(chart.table_etapes.size());
}

void gt_take_body(tpen_fichier& chart, const std::vector<tpe_transition>& transitions,
                  std::vector<lien_graphique>&& liens, std::vector<std::string>&& assertions) {
    // Steps must already be in place (gt_take_etapes first): the cross-references built below drop
    // any step reference outside the current step table.
    chart.table_assertions = std::move(assertions);
    chart.nb_assertions = static_cast<int>(chart.table_assertions.size());
    // Transitions are built first because the next call indexes table_transitions by the same
    // position k as the parsed list.
    chart.normalise_table_transitions(transitions);
    chart.normalise_liens_etape_transition(transitions);
    chart.table_liens = std::move(liens);
    chart.nb_liens = static_cast<int>(chart.table_liens.size());
}

void tpen_fichier::parse_etapes(const std::vector<tpen_etape>& etapes) {
    gt_take_etapes(*this, std::vector<tpen_etape>(etapes));
}

void tpen_fichier::parse_body(const std::vector<tpe_transition>& transitions,
                              const std::vector<lien_graphique>& liens,
                              const std::vector<std::string>& assertions) {
    gt_take_body(*this, transitions, std::vector<lien_graphique>(liens),
                 std::vector<std::string>(assertions));
}

// Rebuilds the table from scratch; only position, number and receptivity are copied here, and the
// step references are filled by normalise_liens_etape_transition.
void tpen_fichier::normalise_table_transitions(const std::vector<tpe_transition>& transitions) {
    table_transitions.clear();
    table_transitions.reserve(transitions.size());
    for (const tpe_transition& t : transitions) {
        tpen_transition n(t.x, t.y, t.num_grafcet);
        n.receptivite = t.receptivite;
        table_transitions.push_back(std::move(n));
    }
    nb_transitions = static_cast<int>(table_transitions.size());
}

// References outside the step table are dropped; a repeated one counts once.
void tpen_fichier::normalise_liens_etape_transition(
    const std::vector<tpe_transition>& transitions) {
    // The shorter of the two lists bounds k, so a table and a parsed list of different lengths are
    // never read past their ends.
    const int n_trans = std::min(table_size(table_transitions), table_size(transitions));
    for (int k = 0; k < n_trans; ++k) {
        tpen_transition& t = table_transitions[k];
        for (int n : transitions[k].etapes_amont) {
            if (!valid_index(n, table_etapes.size())) continue;
            t.etapes_amont.insert(n);
            // Example: transition 0 reading step 3 upstream adds 3 to its etapes_amont and 0 to
            // step 3's transitions_aval; k rises, so each new index goes at the end.
            table_etapes[n].transitions_aval.insert(table_etapes[n].transitions_aval.end(), k);
        }
        for (int n : transitions[k].etapes_aval) {
            if (!valid_index(n, table_etapes.size())) continue;
            t.etapes_aval.insert(n);
            table_etapes[n].transitions_amont.insert(table_etapes[n].transitions_amont.end(), k);
        }
    }
}
