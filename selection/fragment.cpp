// Taking the chosen elements out as a chart of their own, and that chart as
// text.
#include "selection/fragment.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string_view>
#include <unordered_map>

#include "gtfile/gt_reader.h"
#include "selection/cote_lien.h"
#include "gtfile/gt_text_rules.h"
#include "support/Stringpp.h"
#include "support/chunked_sink.h"

namespace {

// Marks the names of `noms` that stand as words in an expression, cut as
// the expression checker cuts it.
void marque_mots(const std::string& texte,
                 const std::unordered_map<std::string_view, std::vector<char*>>& noms) {
    // Each token from next_token_bounds is looked up as a whole word; every flag under that name
    // is set, since one name may be declared as both an input and an output.
    std::size_t p = 0;
    while (p < texte.size()) {
        const token_bounds t = next_token_bounds(texte, p, ' ');
        // A token that does not move past p ends the scan, so the loop cannot spin at the end of
        // the text.
        if (t.end <= p) break;
        const auto it = noms.find(std::string_view(texte).substr(t.start, t.end - t.start));
        if (it != noms.end())
            for (char* drapeau : it->second) *drapeau = 1;
        p = t.end;
    }
}

// The new index of each kept element, -1 for the others.
std::vector<int> renumerotation(std::size_t n, const std::vector<int>& gardes) {
    // With n = 5 and gardes {1, 3}, the result is [-1, 0, -1, 1, -1]; each kept index must be
    // below n.
    std::vector<int> r(n, -1);
    for (std::size_t k = 0; k < gardes.size(); ++k)
        r[static_cast<std::size_t>(gardes[k])] = static_cast<int>(k);
    return r;
}

// A negative or out-of-range index maps to -1, like an element that was not kept.
int nouvel_index(const std::vector<int>& r, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < r.size() ? r[static_cast<std::size_t>(i)] : -1;
}

// The references of a set that name kept elements, renumbered.
ensemble_indices garde(const ensemble_indices& e, const std::vector<int>& r) {
    // References to elements that were not kept are dropped, so the fragment never points outside
    // its own tables.
    ensemble_indices n;
    for (int v : e) {
        const int i = nouvel_index(r, v);
        if (i >= 0) n.insert(n.end(), i);
    }
    return n;
}

// Only the first nb declarations count. With flags {1, 0, 1} and nb = 3, r holds declarations 0
// and 2, and nouvel becomes [0, -1, 1].
std::vector<gt_declaration_variables> declarations_gardees(
    const std::vector<gt_declaration_variables>& table, int nb, const std::vector<char>& utilises,
    std::vector<int>& nouvel) {
    std::vector<gt_declaration_variables> r;
    nouvel.assign(table.size(), -1);
    for (std::size_t i = 0; i < table.size() && static_cast<int>(i) < nb; ++i)
        if (utilises[i]) {
            nouvel[i] = static_cast<int>(r.size());
            r.push_back(table[i]);
        }
    return r;
}

// An output buffer that appends to a string.
class vers_chaine : public std::streambuf {
public:
    explicit vers_chaine(std::string& s) : s_(s) {}

protected:
    // The whole block is appended at once; since no put area is set, each single character goes
    // through overflow.
    std::streamsize xsputn(const char* p, std::streamsize n) override {
        s_.append(p, static_cast<std::size_t>(n));
        return n;
    }
    // End-of-file appends nothing, and not_eof reports success either way.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            s_.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    std::string& s_;
};

// An input buffer that reads a string in place.
class lecture_chaine : public std::streambuf {
public:
    // The get area spans the string's own bytes without copying them, so the string must outlive
    // this buffer and stay unchanged while it is read.
    explicit lecture_chaine(const std::string& s) {
        char* debut = const_cast<char*>(s.data());  // only ever read
        setg(debut, debut, debut + s.size());
    }
};

}  // namespace

// The flags cover the whole tables. An action's output is flagged by its index when that index is
// below nb_outputs; any other signal counts as used when its name stands as a word in a condition
// or a receptivity.
signaux_utilises signaux_des_elements(const tpen_fichier& f, const std::vector<int>& etapes,
                                      const std::vector<int>& transitions) {
    signaux_utilises u;
    u.inputs.assign(f.table_inputs.size(), 0);
    u.outputs.assign(f.table_outputs.size(), 0);
    // The flags of each declared name; the tables are short, the texts many.
    std::unordered_map<std::string_view, std::vector<char*>> noms;
    for (std::size_t i = 0; i < f.table_inputs.size(); ++i)
        noms[f.table_inputs[i].nom_var].push_back(&u.inputs[i]);
    for (std::size_t i = 0; i < f.table_outputs.size(); ++i)
        noms[f.table_outputs[i].nom_var].push_back(&u.outputs[i]);
    for (int i : etapes)
        for (const tpen_action& a : f.table_etapes[static_cast<std::size_t>(i)].actions) {
            if (a.ident_output >= 0 && a.ident_output < f.nb_outputs &&
                static_cast<std::size_t>(a.ident_output) < u.outputs.size())
                u.outputs[static_cast<std::size_t>(a.ident_output)] = 1;
            // A condition of exactly "1" is not scanned.
            if (a.condition != "1") marque_mots(a.condition, noms);
        }
    for (int i : transitions)
        marque_mots(f.table_transitions[static_cast<std::size_t>(i)].receptivite, noms);
    return u;
}

tpen_fichier extrait_fragment(const tpen_fichier& f, const selection_graphe& brute) {
    selection_graphe s = brute;
    // The selection is first cut to f's tables, so every index below is valid.
    s.borne(f);
    const std::vector<int> etapes = s.indices(table_graphe::etapes);
    const std::vector<int> transitions = s.indices(table_graphe::transitions);
    const std::vector<int> r_etapes = renumerotation(f.table_etapes.size(), etapes);
    const std::vector<int> r_transitions = renumerotation(f.table_transitions.size(), transitions);

    const signaux_utilises u = signaux_des_elements(f, etapes, transitions);
    std::vector<int> r_inputs, r_outputs;
    // A module name that cannot be written is replaced by "fragment".
    tpen_fichier g(gt_module_name_writable(f.nom_module) ? f.nom_module : "fragment",
                   declarations_gardees(f.table_inputs, f.nb_inputs, u.inputs, r_inputs),
                   declarations_gardees(f.table_outputs, f.nb_outputs, u.outputs, r_outputs));

    g.table_etapes.reserve(etapes.size());
    for (int i : etapes) {
        tpen_etape e = f.table_etapes[static_cast<std::size_t>(i)];
        e.transitions_amont = garde(e.transitions_amont, r_transitions);
        e.transitions_aval = garde(e.transitions_aval, r_transitions);
        // An action keeps its output under the output's new index; one on an
        // output that does not exist has nothing to drive and stays behind.
        std::vector<tpen_action> actions;
        // An ident_output of -1 stays as it is; any other value is renumbered through r_outputs.
        for (tpen_action a : e.actions) {
            if (a.ident_output != -1) {
                a.ident_output = nouvel_index(r_outputs, a.ident_output);
                if (a.ident_output < 0) continue;
            }
            actions.push_back(a);
        }
        e.actions = std::move(actions);
        g.table_etapes.push_back(std::move(e));
    }
    g.table_transitions.reserve(transitions.size());
    for (int i : transitions) {
        tpen_transition t = f.table_transitions[static_cast<std::size_t>(i)];
        // Connections to steps that were not chosen are dropped on both sides.
        t.etapes_amont = garde(t.etapes_amont, r_etapes);
        t.etapes_aval = garde(t.etapes_aval, r_etapes);
        g.table_transitions.push_back(std::move(t));
    }

    // A link keeps its transition's sub-link and the sub-links of the kept
    // steps that its transition is connected with on that side.
    for (const lien_graphique& l : f.table_liens) {
        // A link whose transition was not chosen is skipped.
        const int t = nouvel_index(r_transitions, transition_du_lien(l));
        if (t < 0) continue;
        const ensemble_indices& connectees =
            etapes_du_cote(g.table_transitions[static_cast<std::size_t>(t)], genre_lien(l));
        std::vector<lien_graphique_elem> gardes;
        std::vector<int> vues;  // a link holds a few sub-links
        bool avec_etape = false;
        // Only the link's own transition keeps its sub-link; a step's sub-link is kept once, and
        // only for a kept step connected on the link's side.
        for (const lien_graphique_elem& e : l.liste_liens) {
            lien_graphique_elem n = e;
            if (e.type_lien == code_element::transition) {
                n.ident = nouvel_index(r_transitions, e.ident);
                if (n.ident != t) continue;
            } else {
                n.ident = nouvel_index(r_etapes, e.ident);
                if (n.ident < 0 || !connectees.count(n.ident) ||
                    std::find(vues.begin(), vues.end(), n.ident) != vues.end())
                    continue;
                vues.push_back(n.ident);
                avec_etape = true;
            }
            gardes.push_back(std::move(n));
        }
        // A link left with no step sub-link is dropped, even if its transition's sub-link was
        // kept.
        if (avec_etape) g.table_liens.push_back(lien_graphique(l.convergence, std::move(gardes)));
    }
    // The counts are set after the tables are filled, so they match the tables' sizes.
    g.nb_etapes = static_cast<int>(g.table_etapes.size());
    g.nb_transitions = static_cast<int>(g.table_transitions.size());
    g.nb_liens = static_cast<int>(g.table_liens.size());
    return g;
}

texte_fragment ecrit_fragment(const tpen_fichier& fragment) {
    texte_fragment r;
    // Any text the chart format cannot hold refuses the copy before anything is written.
    const gt_unwritable_text refus = gt_first_unwritable_text(fragment);
    if (refus.found()) {
        r.refus = "Cannot copy: " + refus.lieu + " is \"" + refus.texte +
                  "\", which a chart text cannot hold (" + refus.defaut +
                  ").\nCorrect it, then copy again.";
        return r;
    }
    // Written in blocks, then gathered once: the text of a big chart is
    // never copied to grow.
    chunked_sink blocs;
    {
        // The stream's use of blocs ends with this block, before blocs.size() is read below.
        std::ostream out(&blocs);
        fragment.put_gt(out, fragment.nom_module, fragment.ens_ident_etapes(),
                        fragment.ens_ident_transitions());
    }
    // Reserving the final size first means the blocks are gathered in a single allocation.
    r.texte.reserve(blocs.size());
    vers_chaine sortie(r.texte);
    std::ostream out(&sortie);
    blocs.write_to(out);
    return r;
}

std::unique_ptr<tpen_fichier> lit_fragment(const std::string& texte, std::string& refus) {
    lecture_chaine source(texte);
    std::istream in(&source);
    // A stream with no buffer drops everything written to it.
    std::ostream sans_trace(nullptr);  // what the scanner skips is dropped
    std::unique_ptr<tpen_fichier> g = read_gt_stream(in, sans_trace, 0);
    if (!g) {
        refus =
            "Nothing was pasted: the clipboard holds no kvq chart.\nSelect elements and copy "
            "them with Ctrl+C, or copy the whole text of a chart file.";
        return nullptr;
    }
    // A chart that reads without error but has no step and no transition is refused, as
    // colle_fragment would refuse it.
    if (g->table_etapes.empty() && g->table_transitions.empty()) {
        refus = "Nothing was pasted: the chart in the clipboard has no step and no transition.";
        return nullptr;
    }
    return g;
}
