// Writing a chart file. Every line break is CR LF, written explicitly.
#include <algorithm>
#include <iostream>
#include <sstream>

#include "support/safe_write.h"
#include "model/gt_norm.h"

namespace {
// Used for every line break written, so the file has CR LF ends whatever the platform's own.
const char* const NL = "\r\n";

// Writes "(a,b,...) " for a non-empty reference set, each reference renumbered.
template <class Renum>
void put_step_refs(std::ostream& out, const ensemble_indices& refs, const Renum& renum) {
    // An empty set writes nothing, leaving "FR: TO: " bare; refs {2,5} renumbered to 1 and 3 give
    // "(1,3) ".
    if (refs.empty()) return;
    out << '(';
    bool first = true;
    for (int r : refs) {
        if (!first) out << ',';
        first = false;
        out << renum(r);
    }
    out << ") ";
}

template <class Renum>
std::ostream& put_transition(std::ostream& out, const tpen_transition& t, const Renum& renum) {
    // The renum callable maps each stored step index to the number written, so the same layout
    // serves both renumbering methods.
    out << t.num_grafcet << ' ' << t.x << ' ' << t.y << ' ' << "FR: ";
    put_step_refs(out, t.etapes_amont, renum);
    out << "TO: ";
    put_step_refs(out, t.etapes_aval, renum);
    return out << " : \"" << t.receptivite << '"';
}

// renum_conserv_step for a whole chart in linear time: before[r] is the
// number of kept steps below r.
class kept_positions {
public:
    // before_[0] is 0 and before_[i+1] adds kept[i]; example kept {1,0,1,1} gives before_
    // {0,1,1,2,3}, so step 3 becomes 2.
    kept_positions(const std::vector<int>& kept, int n) : n_(n), kept_(kept), before_(1, 0) {
        before_.reserve(kept.size() + 1);
        for (int flag : kept) before_.push_back(before_.back() + (flag == 1 ? 1 : 0));
    }
    int operator()(int r) const {
        // Indexes outside (0, n) go to renum_conserv_step for its same result and error report;
        // the clamp matches its stop at kept.size().
        if (r >= n_ || r <= 0) return tpen_transition::renum_conserv_step(r, n_, kept_);
        const std::size_t i = std::min(static_cast<std::size_t>(r), before_.size() - 1);
        return before_[i];
    }

private:
    int n_;
    // Held by reference: the flags vector must outlive this object.
    const std::vector<int>& kept_;
    std::vector<int> before_;
};
}  // namespace

std::ostream& gt_declaration_variables::put_gt(std::ostream& out) const {
    return out << '"' << nom_var << "\": " << type_var;
}

std::ostream& tpen_action::put_gt(std::ostream& out, const tpen_fichier&) const {
    return out << ident_output << " \"" << convert_qualificatif() << "\" : \"" << condition
               << '"';
}

std::ostream& tpen_etape::put_gt(std::ostream& out, const tpen_fichier& chart) const {
    out << convert_type() << ": " << nom_etape << ' ' << x << ' ' << y << ' ';
    // A step with no actions ends after its coordinates; otherwise the action block follows on its
    // own lines and the caller ends the last line.
    if (actions.empty()) return out;
    out << NL << "Action:" << NL;
    for (const tpen_action& a : actions) a.put_gt(out, chart) << NL;
    return out << "EndAction:";
}

int tpen_transition::renum_conserv_step(int r, int n, const std::vector<int>& kept) {
    // An index at or past n is reported on stderr and returned unchanged; zero or negative gives
    // 0.
    if (r >= n) {
        std::cerr << "internal error in ``tpen_transition::renum_conserv_step()''\n"
                  << "ident out of range ! \n";
        return r;
    }
    if (r <= 0) return 0;
    // Counts kept steps below r with one scan per call; kept_positions gives the same numbers from
    // one precomputed pass.
    int position = 0;
    for (int q = 0; q < r && q < static_cast<int>(kept.size()); ++q)
        if (kept[q] == 1) ++position;
    return position;
}

std::ostream& tpen_transition::put_gt_with_supp_steps(std::ostream& out,
                                                      const std::vector<int>& kept,
                                                      const tpen_fichier& chart) const {
    const int n = table_size(chart.table_etapes);
    return put_transition(out, *this, [&](int r) { return renum_conserv_step(r, n, kept); });
}

std::ostream& tpe_graphique::put_gt(std::ostream& out) const {
    out << "Line: ";
    for (long c : coords) out << c << ' ';
    return out << "EndLine:";
}

std::ostream& lien_graphique_elem::put_gt(std::ostream& out) const {
    // Any element type other than a step is written as a transition reference.
    out << (type_lien == code_element::etape ? "IdentS: " : "IdentT: ") << ident << ' ';
    return ligne.put_gt(out);
}

std::ostream& lien_graphique::put_gt(std::ostream& out) const {
    out << "BeginLink: " << (convergence == code_jonction::convergence ? "Conv:" : "Div:") << NL;
    for (const lien_graphique_elem& e : liste_liens) e.put_gt(out) << NL;
    return out << "EndLink:";
}

namespace {
void put_declarations(std::ostream& out, const char* open, const char* close,
                      const std::vector<gt_declaration_variables>& table) {
    out << open << NL;
    for (const gt_declaration_variables& d : table) d.put_gt(out) << NL;
    out << close << NL << NL;
}
}  // namespace

bool tpen_fichier::put_gt(const std::string& fichier, const std::string& module,
                          const std::set<int>& etapes, const std::set<int>& transitions) const {
    // The stream's state after writing is the lambda's result, handed to replace_file_with.
    return replace_file_with(fichier, [&](std::ostream& out) {
        return static_cast<bool>(put_gt(out, module, etapes, transitions));
    });
}

std::ostream& tpen_fichier::put_gt(std::ostream& out, const std::string& module,
                                   const std::set<int>& etapes,
                                   const std::set<int>& transitions) const {
    out << "Name: " << module << NL << NL;
    put_declarations(out, "Input:", "EndInput:", table_inputs);
    put_declarations(out, "Output:", "EndOutput:", table_outputs);

    out << "Step:" << NL;
    for (int i = 0; i < table_size(table_etapes); ++i)
        if (etapes.count(i)) table_etapes[i].put_gt(out, *this) << NL;
    out << "EndStep:" << NL << NL;

    const int ns = table_size(table_etapes);
    std::vector<int> kept(table_etapes.size(), 0);
    // Out-of-range indices are skipped so kept stays exactly table-sized.
    for (int i : etapes)
        if (i >= 0 && i < ns) kept[i] = 1;
    // Step references of written transitions become the count of kept steps below them, which for
    // a kept step is its position among the written steps.
    const kept_positions renum(kept, ns);
    out << "Transition:" << NL;
    bool first = true;
    for (int j = 0; j < table_size(table_transitions); ++j) {
        if (!transitions.count(j)) continue;
        // Transitions are separated by a comma and line break, with none after the last.
        if (!first) out << ',' << NL;
        first = false;
        put_transition(out, table_transitions[j], renum);
    }
    out << NL << "EndTransition:" << NL << NL;

    out << "Link:" << NL;
    // Links are written whole, whether or not the steps and transitions they reach were kept.
    for (int k = 0; k < table_size(table_liens); ++k) table_liens[k].put_gt(out) << NL;
    out << "EndLinkTable:" << NL << NL;

    out << "Assertion:" << NL;
    for (int k = 0; k < table_size(table_assertions); ++k) {
        if (k > 0) out << ',' << NL;
        out << '"' << table_assertions[k] << '"';
    }
    // The line break closes the last assertion only when there is one.
    if (!table_assertions.empty()) out << NL;
    out << "EndAssertion:  " << NL << NL;

    // Returned so the caller can test the stream for a failed write.
    return out;
}
