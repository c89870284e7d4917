// Pasting a fragment into a chart.
#include "selection/collage.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "selection/cote_lien.h"
#include "selection/edition_groupe.h"
#include "selection/fragment.h"

namespace {

// "a bool input", "an event output".
std::string decrit(const gt_declaration_variables& d, bool input) {
    const std::string article =
        !d.type_var.empty() && std::string("aeiou").find(d.type_var[0]) != std::string::npos ? "an "
                                                                                             : "a ";
    return article + d.type_var + (input ? " input" : " output");
}

int cherche(const std::vector<gt_declaration_variables>& table, const std::string& nom) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].nom_var == nom) return static_cast<int>(i);
    return -1;
}

// The chart's declarations once the fragment's signals are in, and where
// each output of the fragment went.
struct signaux_colles {
    std::vector<gt_declaration_variables> inputs;
    std::vector<gt_declaration_variables> outputs;
    std::vector<int> outputs_fragment;  // fragment output index -> chart output index
    std::string refus;
};

signaux_colles associe_signaux(const tpen_fichier& f, const tpen_fichier& g) {
    signaux_colles r;
    r.inputs.assign(f.table_inputs.begin(),
                    f.table_inputs.begin() +
                        std::min<long>(f.nb_inputs, static_cast<long>(f.table_inputs.size())));
    r.outputs.assign(f.table_outputs.begin(),
                     f.table_outputs.begin() +
                         std::min<long>(f.nb_outputs, static_cast<long>(f.table_outputs.size())));
    r.outputs_fragment.assign(g.table_outputs.size(), -1);
    std::vector<int> etapes(g.table_etapes.size()), transitions(g.table_transitions.size());
    for (std::size_t i = 0; i < etapes.size(); ++i) etapes[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < transitions.size(); ++i) transitions[i] = static_cast<int>(i);
    const signaux_utilises u = signaux_des_elements(g, etapes, transitions);

    // One signal of the fragment: found under its name with its kind and
    // type, or declared; any other match refuses the paste.
    auto associe = [&](const gt_declaration_variables& d, bool input) -> int {
        std::vector<gt_declaration_variables>& meme = input ? r.inputs : r.outputs;
        const std::vector<gt_declaration_variables>& autre = input ? r.outputs : r.inputs;
        const int i = cherche(meme, d.nom_var);
        const int j = cherche(autre, d.nom_var);
        if (i >= 0 && meme[static_cast<std::size_t>(i)].type_var == d.type_var) return i;
        if (i >= 0 || j >= 0) {
            const std::string ici = i >= 0 ? decrit(meme[static_cast<std::size_t>(i)], input)
                                           : decrit(autre[static_cast<std::size_t>(j)], !input);
            r.refus = "Nothing was pasted: the signal \"" + d.nom_var + "\" is " + ici +
                      " in this chart and " + decrit(d, input) +
                      " in the copied elements.\nRename one of them, then paste again.";
            return -1;
        }
        meme.push_back(d);
        return static_cast<int>(meme.size()) - 1;
    };
    for (std::size_t i = 0; i < g.table_inputs.size() && r.refus.empty(); ++i)
        if (u.inputs[i]) associe(g.table_inputs[i], true);
    for (std::size_t i = 0; i < g.table_outputs.size() && r.refus.empty(); ++i)
        if (u.outputs[i]) r.outputs_fragment[i] = associe(g.table_outputs[i], false);
    return r;
}

// A step number's value, for ordering; a text that is no plain number
// counts as 0.
long long valeur_numero(const std::string& s) {
    if (s.empty() || s.size() > 18) return 0;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

// For each element, its rank when the elements are ordered by key, equal
// keys in table order.
std::vector<int> rangs(const std::vector<long long>& cles) {
    std::vector<int> ordre(cles.size());
    for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = static_cast<int>(i);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
        return cles[static_cast<std::size_t>(a)] < cles[static_cast<std::size_t>(b)];
    });
    std::vector<int> r(cles.size());
    for (std::size_t k = 0; k < ordre.size(); ++k)
        r[static_cast<std::size_t>(ordre[k])] = static_cast<int>(k);
    return r;
}

bool dans_limite(long v) { return v >= -LIMITE_CELLULE && v <= LIMITE_CELLULE; }

// Whether a polyline has whole points, two at least.
bool trace_valide(const tpe_graphique& l) {
    return l.coords.size() >= 4 && l.coords.size() % 2 == 0;
}

// Translates a polyline by (ux, uy) link units; false when a value would
// leave the file's 32-bit numbers.
bool translate(tpe_graphique& l, long ux, long uy) {
    for (std::size_t c = 0; c < l.coords.size(); ++c) {
        const long v = l.coords[c] + (c % 2 == 0 ? ux : uy);
        if (v < INT_MIN || v > INT_MAX) return false;
        l.coords[c] = v;
    }
    return true;
}

// What places the fragment's elements in the chart.
struct placement {
    const tpen_fichier& g;
    int ns0, nt0;  // the chart's counts before the paste
    long ux, uy;   // the move, in link units
};

// The sub-links of the fragment's link `modele` (on the side of its
// transition j) that can be kept: its transition's sub-link and those of
// the connected steps, each once, whole, starting at the junction level,
// moved into place and renamed for the chart. Empty when the transition's
// sub-link cannot be kept. The kept sub-links are moved out of `modele`.
std::vector<lien_graphique_elem> souslien_gardes(const placement& p, lien_graphique& modele,
                                                 int j, const ensemble_indices& connectees) {
    const lien_graphique_elem* propre = nullptr;
    for (const lien_graphique_elem& e : modele.liste_liens)
        if (e.type_lien == code_element::transition) propre = &e;
    if (!propre || propre->ident != j || !trace_valide(propre->ligne)) return {};
    const long niveau = propre->ligne.coords[1];
    std::vector<lien_graphique_elem> r;
    std::vector<int> vues;  // a link holds a few sub-links
    for (lien_graphique_elem& e : modele.liste_liens) {
        if (e.type_lien == code_element::transition) {
            if (&e != propre) continue;
        } else {
            if (!connectees.count(e.ident) ||
                std::find(vues.begin(), vues.end(), e.ident) != vues.end())
                continue;
            vues.push_back(e.ident);
        }
        if (!trace_valide(e.ligne) || e.ligne.coords[1] != niveau) continue;
        lien_graphique_elem n = std::move(e);
        n.ident += n.type_lien == code_element::transition ? p.nt0 : p.ns0;
        if (!translate(n.ligne, p.ux, p.uy)) return {};
        r.push_back(std::move(n));
    }
    return r;
}

// The link of transition j (fragment index) on one side, in the chart: the
// fragment's link where it can be kept, with a sub-link drawn afresh for
// each connection it lacks; drawn afresh whole otherwise.
lien_graphique lien_colle(const tpen_fichier& f, const placement& p, lien_graphique* modele,
                          int conv, int j) {
    const tpen_transition& tg = p.g.table_transitions[static_cast<std::size_t>(j)];
    const ensemble_indices& connectees = etapes_du_cote(tg, conv);
    std::vector<lien_graphique_elem> gardes;
    if (modele) gardes = souslien_gardes(p, *modele, j, connectees);
    lien_graphique l(conv, std::move(gardes));
    const int t = p.nt0 + j;
    const tpen_transition& tr = f.table_transitions[static_cast<std::size_t>(t)];
    for (int s0 : connectees) {
        const int s = p.ns0 + s0;
        bool present = false;
        for (const lien_graphique_elem& e : l.liste_liens)
            present |= e.type_lien != code_element::transition && e.ident == s;
        if (present) continue;
        const tpen_etape& e = f.table_etapes[static_cast<std::size_t>(s)];
        if (conv == code_jonction::convergence)
            l.add_etape_transition_sublink(s, e.x, e.y, t, tr.x, tr.y);
        else
            l.add_transition_etape_sublink(t, tr.x, tr.y, s, e.x, e.y);
    }
    // Sub-links whose element lies elsewhere than the text said follow it.
    l.update_deplacements(f.table_etapes, f.nb_etapes, f.table_transitions, f.nb_transitions);
    return l;
}

}  // namespace

bool coin_fragment(const tpen_fichier& g, long& x, long& y) {
    bool vu = false;
    auto prend = [&](int ex, int ey) {
        x = vu ? std::min(x, static_cast<long>(ex)) : ex;
        y = vu ? std::min(y, static_cast<long>(ey)) : ey;
        vu = true;
    };
    for (const tpen_etape& e : g.table_etapes) prend(e.x, e.y);
    for (const tpen_transition& t : g.table_transitions) prend(t.x, t.y);
    return vu;
}

void cellule_a_cote(const tpen_fichier& g, long& x, long& y) {
    x = 0;
    y = 0;
    coin_fragment(g, x, y);
    long droite = x;
    for (const tpen_etape& e : g.table_etapes) droite = std::max(droite, static_cast<long>(e.x));
    for (const tpen_transition& t : g.table_transitions)
        droite = std::max(droite, static_cast<long>(t.x));
    x = droite + 2;
}

resultat_collage colle_fragment(tpen_fichier& f, tpen_fichier g, long x, long y, int num_etape_max,
                                int num_transition_max) {
    resultat_collage r;
    r.num_etape_max = num_etape_max;
    r.num_transition_max = num_transition_max;
    long x0 = 0, y0 = 0;
    if (!coin_fragment(g, x0, y0)) {
        r.refus = "Nothing was pasted: the copied chart has no step and no transition.";
        return r;
    }
    const long dx = x - x0, dy = y - y0;
    auto place_ok = [&](int ex, int ey) { return dans_limite(ex + dx) && dans_limite(ey + dy); };
    bool dedans = dans_limite(x) && dans_limite(y);
    for (const tpen_etape& e : g.table_etapes) dedans = dedans && place_ok(e.x, e.y);
    for (const tpen_transition& t : g.table_transitions) dedans = dedans && place_ok(t.x, t.y);
    if (!dedans) {
        r.refus =
            "Nothing was pasted: the copied elements would lie beyond the sheet's last "
            "cell.\nPaste them nearer the top left of the sheet.";
        return r;
    }
    signaux_colles sig = associe_signaux(f, g);
    if (!sig.refus.empty()) {
        r.refus = sig.refus;
        return r;
    }

    const int base_etapes = std::max(num_etape_max, f.identification_numero_etape_max());
    const int base_transitions =
        std::max(num_transition_max, f.identification_numero_transition_max());
    const int gns = static_cast<int>(g.table_etapes.size());
    const int gnt = static_cast<int>(g.table_transitions.size());
    if (static_cast<long long>(base_etapes) + gns > INT_MAX ||
        static_cast<long long>(base_transitions) + gnt > INT_MAX) {
        r.refus =
            "Nothing was pasted: the chart's step or transition numbers are too high to "
            "number the copied elements.";
        return r;
    }
    // The signals the chart lacks are declared after its own.
    if (sig.inputs.size() != static_cast<std::size_t>(f.nb_inputs)) f.remplace_inputs(sig.inputs);
    if (sig.outputs.size() != static_cast<std::size_t>(f.nb_outputs)) {
        if (f.journal()) f.journal()->avant_modification(en_tete::outputs);
        f.table_outputs = sig.outputs;
        f.nb_outputs = static_cast<int>(f.table_outputs.size());
    }

    const placement p{g, static_cast<int>(f.table_etapes.size()),
                      static_cast<int>(f.table_transitions.size()), 20 * dx, 20 * dy};

    std::vector<long long> cles_etapes, cles_transitions;
    for (const tpen_etape& e : g.table_etapes) cles_etapes.push_back(valeur_numero(e.nom_etape));
    for (const tpen_transition& t : g.table_transitions) cles_transitions.push_back(t.num_grafcet);
    const std::vector<int> rang_etapes = rangs(cles_etapes);
    const std::vector<int> rang_transitions = rangs(cles_transitions);

    // Steps, their connections taken from the transitions' side.
    std::vector<tpen_etape> etapes;
    etapes.reserve(static_cast<std::size_t>(gns));
    for (int i = 0; i < gns; ++i) {
        tpen_etape e = std::move(g.table_etapes[static_cast<std::size_t>(i)]);
        e.x = static_cast<int>(e.x + dx);
        e.y = static_cast<int>(e.y + dy);
        e.nom_etape = std::to_string(static_cast<long long>(base_etapes) + 1 +
                                     rang_etapes[static_cast<std::size_t>(i)]);
        e.transitions_amont.clear();
        e.transitions_aval.clear();
        std::vector<tpen_action> actions;
        actions.reserve(e.actions.size());
        for (tpen_action& a : e.actions) {
            if (a.ident_output != -1) {
                if (a.ident_output < 0 ||
                    static_cast<std::size_t>(a.ident_output) >= sig.outputs_fragment.size())
                    continue;  // an output that does not exist: nothing to drive
                a.ident_output = sig.outputs_fragment[static_cast<std::size_t>(a.ident_output)];
                if (a.ident_output < 0) continue;
            }
            actions.push_back(std::move(a));
        }
        e.actions = std::move(actions);
        etapes.push_back(std::move(e));
    }
    std::vector<tpen_transition> transitions;
    transitions.reserve(static_cast<std::size_t>(gnt));
    for (int j = 0; j < gnt; ++j) {
        tpen_transition& tg = g.table_transitions[static_cast<std::size_t>(j)];
        tpen_transition t(static_cast<int>(tg.x + dx), static_cast<int>(tg.y + dy),
                          base_transitions + 1 + rang_transitions[static_cast<std::size_t>(j)]);
        t.receptivite = std::move(tg.receptivite);
        for (int s : tg.etapes_amont)
            if (s >= 0 && s < gns) {
                t.etapes_amont.insert(t.etapes_amont.end(), p.ns0 + s);
                etapes[static_cast<std::size_t>(s)].transitions_aval.insert(p.nt0 + j);
            }
        for (int s : tg.etapes_aval)
            if (s >= 0 && s < gns) {
                t.etapes_aval.insert(t.etapes_aval.end(), p.ns0 + s);
                etapes[static_cast<std::size_t>(s)].transitions_amont.insert(p.nt0 + j);
            }
        transitions.push_back(std::move(t));
    }
    f.add_fin_etapes(std::move(etapes));
    f.add_fin_transitions(std::move(transitions));

    // Links in the fragment's order, then those of connections it drew none for.
    const int nl0 = static_cast<int>(f.table_liens.size());
    std::vector<lien_graphique> liens;
    liens.reserve(g.table_liens.size());
    // Whether the link of each transition on each side is in, by link kind.
    std::vector<char> faits[2] = {std::vector<char>(static_cast<std::size_t>(gnt), 0),
                                  std::vector<char>(static_cast<std::size_t>(gnt), 0)};
    for (lien_graphique& l : g.table_liens) {
        const int conv = genre_lien(l);
        const int j = transition_du_lien(l);
        if (j < 0 || j >= gnt || faits[conv][static_cast<std::size_t>(j)]) continue;
        faits[conv][static_cast<std::size_t>(j)] = 1;
        const tpen_transition& tg = g.table_transitions[static_cast<std::size_t>(j)];
        if (etapes_du_cote(tg, conv).empty()) continue;
        liens.push_back(lien_colle(f, p, &l, conv, j));
    }
    for (int j = 0; j < gnt; ++j)
        for (int conv : {code_jonction::convergence, code_jonction::divergence}) {
            const tpen_transition& tg = g.table_transitions[static_cast<std::size_t>(j)];
            if (etapes_du_cote(tg, conv).empty() || faits[conv][static_cast<std::size_t>(j)])
                continue;
            liens.push_back(lien_colle(f, p, nullptr, conv, j));
        }
    f.add_fin_liens(std::move(liens));

    for (int i = 0; i < gns; ++i) r.colles.ajoute(table_graphe::etapes, p.ns0 + i);
    for (int j = 0; j < gnt; ++j) r.colles.ajoute(table_graphe::transitions, p.nt0 + j);
    for (int k = nl0; k < static_cast<int>(f.table_liens.size()); ++k)
        r.colles.ajoute(table_graphe::liens, k);
    r.num_etape_max = base_etapes + gns;
    r.num_transition_max = base_transitions + gnt;
    return r;
}
