// The SFC body of the PLCopen export.
//
// kvq links a step to a transition directly; PLCopen puts a node between
// them wherever a branch starts or ends: a simultaneousConvergence before a
// transition with several upstream steps, a simultaneousDivergence after one
// with several downstream steps, a selectionDivergence after a step with
// several downstream transitions and a selectionConvergence before a step
// with several upstream transitions. Every element names its producers in its
// connectionPointIn; a connection's positions run from the consumer's pin to
// the producer's pin along the chart's link polylines.
#include "interop/plcopen_sfc_export.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include "check/receptivity_vocabulary.h"
#include "interop/plcopen_noms.h"
#include "interop/st_receptivite.h"
#include "interop/xml_texte.h"

namespace {

using plcopen::unites_par_case;
// Half a grid cell in PLCopen units, with integer division. Step boxes are one cell square, so
// their pins and top-left corner sit this far from the step's centre.
const long demi_case = unites_par_case / 2;

// A position in PLCopen units. Its equality lets connexion drop consecutive repeated points with
// std::unique.
struct point {
    long x, y;
    bool operator==(const point& o) const { return x == o.x && y == o.y; }
};

std::string nombre(long v) { return std::to_string(v); }

std::string attribut(const char* nom, const std::string& valeur) {
    return std::string(" ") + nom + "=\"" + xml_attribut(valeur) + "\"";
}

std::string position(const char* balise, long x, long y) {
    return std::string("<") + balise + " x=\"" + nombre(x) + "\" y=\"" + nombre(y) + "\"/>";
}

// True only for a plain decimal that fits a signed 32-bit int: no sign, no leading zero except "0"
// itself, at most 10 digits. A 10-digit string is compared as text against the limit, which is
// correct only because both have the same length. So "2147483647" passes, while "2147483648" and
// "007" fail.
bool nombre_canonique(const std::string& s) {
    if (s.empty() || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return s.size() < 10 || s <= "2147483647";
}

// A junction bar around one transition: where the branches meet it, in
// PLCopen units, and the polyline of each step's branch in link units.
struct barre {
    // x0 and y0 are the bar's top-left corner and largeur its width, all in PLCopen units.
    // construit_barre gets them by doubling link-unit coordinates.
    long x0 = 0, y0 = 0, largeur = 0;
    long x_transition = 0;
    // Branches keep their insertion order. The first coordinate pair of each polyline is the end
    // that meets the bar.
    std::vector<std::pair<int, std::vector<long>>> branches;  // step index, polyline
    std::unordered_map<int, std::size_t> rang;                 // step index to its branch

    // Null when step s has no branch on this bar.
    const std::vector<long>* branche(int s) const {
        const auto it = rang.find(s);
        return it == rang.end() ? nullptr : &branches[it->second].second;
    }
    // The first polyline given for a step wins and later ones are ignored. This lets the link's
    // own polylines take precedence over the default ones added after them.
    void ajoute(int s, std::vector<long> ligne) {
        if (rang.emplace(s, branches.size()).second) branches.push_back({s, std::move(ligne)});
    }
};

// The chart seen as PLCopen elements, with every local id decided before
// anything is written, since connections name their producers.
class graphe_sfc {
public:
    // relie must run first: numerote decides which junction nodes exist from the branch counts it
    // builds, and later steps read them. Every id is fixed here, so the writers can name producers
    // that have not been written yet.
    graphe_sfc(const tpen_fichier& f, std::vector<std::string>& notes) : f_(f), notes_(notes) {
        ns_ = table_size(f.table_etapes);
        nt_ = table_size(f.table_transitions);
        relie();
        nomme_etapes();
        numerote();
        cherche_liens();
    }

    // Elements are written in a fixed order: steps, transitions, per-transition nodes, per-step
    // nodes, action blocks, then the assertions' comment. Only the action, action-block and
    // comment ids depend on this order, because they are handed out from id_suivant_ as they are
    // written.
    void ecrit(std::ostream& out) {
        out << "<SFC>\r\n";
        for (int s = 0; s < ns_; ++s) ecrit_etape(out, s);
        for (int t = 0; t < nt_; ++t) ecrit_transition(out, t);
        for (int t = 0; t < nt_; ++t) {
            if (amont_t_[t].size() > 1) ecrit_convergence_simultanee(out, t);
            if (aval_t_[t].size() > 1) ecrit_divergence_simultanee(out, t);
        }
        for (int s = 0; s < ns_; ++s) {
            if (aval_s_[s].size() > 1) ecrit_divergence_selection(out, s);
            if (amont_s_[s].size() > 1) ecrit_convergence_selection(out, s);
        }
        for (int s = 0; s < ns_; ++s)
            if (!f_.table_etapes[s].actions.empty()) ecrit_bloc_actions(out, s);
        if (!f_.table_assertions.empty()) ecrit_assertions(out);
        out << "</SFC>\r\n";
    }

private:
    // ---- structure

    static std::uint64_t paire(int a, int b) {
        // Packs two indices into one map key. The cast through uint32_t stops a negative int from
        // sign-extending into the high half. For example, paire(3, 5) is 3 << 32 | 5.
        return (std::uint64_t{static_cast<std::uint32_t>(a)} << 32) | static_cast<std::uint32_t>(b);
    }

    // The transitions' step sets are the links; the steps' sets are built
    // from them so that both sides always agree. Each branch's place among
    // its node's outputs is kept for the connections that name it.
    void relie() {
        // Both sides' sets are sized before the loop, because a transition pushes onto steps of
        // any index.
        amont_t_.resize(nt_);
        aval_t_.resize(nt_);
        amont_s_.resize(ns_);
        aval_s_.resize(ns_);
        for (int t = 0; t < nt_; ++t) {
            // Step indices outside [0, ns_) are dropped here, so no later lookup can index past
            // the step tables.
            for (int s : f_.table_transitions[t].etapes_amont)
                if (s >= 0 && s < ns_) {
                    amont_t_[t].push_back(s);
                    // Records t's place among step s's downstream transitions; depuis_etape turns
                    // it into the selection divergence's output number. For example, if T0 and T1
                    // both have step 2 upstream, the pair (2, 0) gets 0 and (2, 1) gets 1, so they
                    // use outputs "1" and "2". If a transition lists the same step twice, the map
                    // keeps the later place.
                    rang_apres_etape_[paire(s, t)] = static_cast<int>(aval_s_[s].size());
                    aval_s_[s].push_back(t);
                }
            for (int s : f_.table_transitions[t].etapes_aval)
                if (s >= 0 && s < ns_) {
                    // s's place among t's downstream steps, in the same order that
                    // ecrit_divergence_simultanee numbers its outputs.
                    rang_apres_transition_[paire(t, s)] = static_cast<int>(aval_t_[t].size());
                    aval_t_[t].push_back(s);
                    amont_s_[s].push_back(t);
                }
        }
    }

    // Gives every step a distinct name. A clash gets the first free suffix: a second step whose
    // base is B becomes B_2, a third B_3.
    void nomme_etapes() {
        std::unordered_set<std::string> pris;
        pris.reserve(static_cast<std::size_t>(ns_) * 2);
        noms_.resize(ns_);
        for (int s = 0; s < ns_; ++s) {
            const std::string base = nom_d_etape(f_.table_etapes[s].nom_etape);
            std::string nom = base;
            for (int k = 2; pris.count(nom); ++k) nom = base + "_" + std::to_string(k);
            pris.insert(nom);
            noms_[s] = nom;
        }
    }

    // Ids start at 1. Steps come first, then transitions, then one id per junction node that
    // exists, in this order: simultaneous convergences, simultaneous divergences, selection
    // divergences, selection convergences. 0 marks an index with no node. For example, with 3
    // steps and 2 transitions, steps get 1–3 and transitions 4–5; if only transition 1 has two
    // upstream steps, its convergence gets 6. Later writers continue numbering from id_suivant_.
    void numerote() {
        unsigned long id = 1;
        auto suivant = [&id](std::vector<unsigned long>& v, int n) {
            v.assign(n, 0);
            for (int i = 0; i < n; ++i) v[i] = id++;
        };
        suivant(id_s_, ns_);
        suivant(id_t_, nt_);
        auto si = [&id](std::vector<unsigned long>& v, const std::vector<std::vector<int>>& ens) {
            v.assign(ens.size(), 0);
            for (std::size_t i = 0; i < ens.size(); ++i)
                if (ens[i].size() > 1) v[i] = id++;
        };
        si(id_simc_, amont_t_);
        si(id_simd_, aval_t_);
        si(id_seld_, aval_s_);
        si(id_selc_, amont_s_);
        id_suivant_ = id;
    }

    // For each transition, finds the first chart link that draws its bar. A convergence link is
    // filed under its downstream transition and any other link under its upstream one. -1 means
    // the chart has none, and construit_barre then falls back to default geometry.
    void cherche_liens() {
        conv_.assign(nt_, -1);
        div_.assign(nt_, -1);
        const int nl = table_size(f_.table_liens);
        for (int k = 0; k < nl; ++k) {
            const lien_graphique& l = f_.table_liens[k];
            const bool conv = l.convergence == code_jonction::convergence;
            const int t = conv ? l.trans_aval() : l.trans_amont();
            if (t < 0 || t >= nt_) continue;
            int& place = conv ? conv_[t] : div_[t];
            if (place < 0) place = k;
        }
    }

    // ---- geometry

    const tpen_etape& etape(int s) const { return f_.table_etapes[s]; }
    const tpen_transition& transition(int t) const { return f_.table_transitions[t]; }

    // Pins in PLCopen units. A step's input and output are half a cell above and below its centre,
    // and a transition's are 2 units either side, matching its height of 4.
    point entree_etape(int s) const { return {unites_par_case * etape(s).x, unites_par_case * etape(s).y - demi_case}; }
    point sortie_etape(int s) const { return {unites_par_case * etape(s).x, unites_par_case * etape(s).y + demi_case}; }
    point entree_transition(int t) const { return {unites_par_case * transition(t).x, unites_par_case * transition(t).y - 2}; }
    point sortie_transition(int t) const { return {unites_par_case * transition(t).x, unites_par_case * transition(t).y + 2}; }
    // Each selection node is 2 units high. A divergence spans 4 to 6 units below the step's
    // output, and a convergence spans 6 to 4 units above the step's input.
    point entree_divergence_selection(int s) const { return {sortie_etape(s).x, sortie_etape(s).y + 4}; }
    point sortie_divergence_selection(int s) const { return {sortie_etape(s).x, sortie_etape(s).y + 6}; }
    point entree_convergence_selection(int s) const { return {entree_etape(s).x, entree_etape(s).y - 6}; }
    point sortie_convergence_selection(int s) const { return {entree_etape(s).x, entree_etape(s).y - 4}; }

    // The bar of the convergence (amont) or divergence below transition t,
    // built once: every branch of a wide bar asks for it.
    const barre& barre_de(int t, bool amont) const {
        // The caches are resized only while empty, so references already returned stay valid. They
        // are mutable so that const writers can fill them on first use.
        std::vector<std::optional<barre>>& barres = amont ? barres_amont_ : barres_aval_;
        if (barres.empty()) barres.resize(static_cast<std::size_t>(nt_));
        std::optional<barre>& b = barres[static_cast<std::size_t>(t)];
        if (!b) b = construit_barre(t, amont);
        return *b;
    }

    // The bar from its link when the chart has one, else where the editor
    // would put it.
    barre construit_barre(int t, bool amont) const {
        barre b;
        // The bar is built in link units, with 20 per grid column and row. By default it sits 10
        // units above a convergence or below a divergence.
        const int k = amont ? conv_[t] : div_[t];
        const std::vector<int>& etapes = amont ? amont_t_[t] : aval_t_[t];
        const long tx = 20L * transition(t).x;
        long g = 20L * transition(t).y + (amont ? -10 : 10);
        long x_t = tx;
        // With a link, the bar's height comes from the link. Its transition element gives the
        // transition's x at the bar, and every other element becomes the branch of the step named
        // by its ident.
        if (k >= 0) {
            const lien_graphique& l = f_.table_liens[k];
            g = l.mon_y();
            for (const lien_graphique_elem& e : l.liste_liens) {
                // Polylines with fewer than two points are skipped, so every stored branch has
                // both a bar end and a step end.
                if (e.ligne.coords.size() < 4) continue;
                if (e.type_lien == code_element::transition) x_t = e.ligne.coords[0];
                else b.ajoute(e.ident, e.ligne.coords);
            }
        }
        // Steps the link did not draw get a straight vertical branch from the bar to their own
        // row. ajoute ignores steps already present.
        for (int s : etapes) b.ajoute(s, {20L * etape(s).x, g, 20L * etape(s).x, 20L * etape(s).y});
        // The bar spans the transition's x and every branch's bar end. For example, a transition
        // at column 3, row 4 with downstream steps in columns 2 and 5 and no link gives tx 60, g
        // 90 and branch ends 40 and 100. That yields x0 80, largeur 120, y0 178 and x_transition
        // 120.
        long xmin = x_t, xmax = x_t;
        for (const auto& br : b.branches) {
            xmin = std::min(xmin, br.second[0]);
            xmax = std::max(xmax, br.second[0]);
        }
        b.x0 = 2 * xmin;
        b.y0 = 2 * g - 2;
        b.largeur = 2 * (xmax - xmin);
        b.x_transition = 2 * x_t;
        return b;
    }

    // Points of a branch polyline between its two ends, in PLCopen units,
    // from the junction towards the step.
    static std::vector<point> interieur(const std::vector<long>& ligne) {
        std::vector<point> v;
        for (std::size_t i = 2; i + 3 < ligne.size(); i += 2) v.push_back({2 * ligne[i], 2 * ligne[i + 1]});
        return v;
    }

    // ---- writing

    std::string connexion(unsigned long ref, std::vector<point> chemin, const std::string& formel = "") const {
        // Only consecutive duplicates are removed. A formalParameter is written only when formel
        // is non-empty, which is how node outputs are told apart.
        chemin.erase(std::unique(chemin.begin(), chemin.end()), chemin.end());
        std::string s = "<connection refLocalId=\"" + std::to_string(ref) + "\"";
        if (!formel.empty()) s += attribut("formalParameter", formel);
        s += ">";
        for (const point& p : chemin) s += position("position", p.x, p.y);
        return s + "</connection>";
    }

    static std::string entree(long rx, long ry, const std::string& connexions) {
        return "<connectionPointIn>" + position("relPosition", rx, ry) + connexions + "</connectionPointIn>";
    }

    // The producer that step s hands on to transition t through: the step
    // itself, or its selection divergence.
    std::string depuis_etape(int s, int t, std::vector<point> chemin) const {
        if (aval_s_[s].size() <= 1) {
            chemin.push_back(sortie_etape(s));
            return connexion(id_s_[s], chemin);
        }
        const int rang = rang_apres_etape_.at(paire(s, t));
        chemin.push_back(sortie_divergence_selection(s));
        return connexion(id_seld_[s], chemin, std::to_string(rang + 1));
    }

    // The producer that transition t hands on to step s through: the
    // transition itself, or its simultaneous divergence.
    std::string depuis_transition(int t, int s, std::vector<point> chemin) const {
        // The path walks the branch from the step side back to its bar end. With a single
        // downstream step there is no node, so it turns at the bar's height to the transition's x
        // and climbs to the transition's output. With several, the bar end is moved onto the
        // divergence's output row, 4 below its top.
        const barre& b = barre_de(t, false);
        const std::vector<long>* br = b.branche(s);
        const std::vector<point> milieu = interieur(*br);
        chemin.insert(chemin.end(), milieu.rbegin(), milieu.rend());
        chemin.push_back({2 * (*br)[0], 2 * (*br)[1]});
        if (aval_t_[t].size() <= 1) {
            chemin.push_back({b.x_transition, 2 * (*br)[1]});
            chemin.push_back(sortie_transition(t));
            return connexion(id_t_[t], chemin);
        }
        const int rang = rang_apres_transition_.at(paire(t, s));
        chemin.back().y = b.y0 + 4;
        return connexion(id_simd_[t], chemin, std::to_string(rang + 1));
    }

    // The connection from step s into the convergence bar of transition t,
    // starting at the consumer's pin.
    std::string vers_barre_amont(int t, int s, const barre& b, point pin) const {
        // When the transition has only one upstream step, there is no convergence node. The path
        // then first turns from the transition's input to the branch's bar end at the transition's
        // x, and depuis_etape adds the step's end.
        const std::vector<long>* br = b.branche(s);
        std::vector<point> chemin{pin};
        if (amont_t_[t].size() <= 1) chemin.push_back({b.x_transition, 2 * (*br)[1]});
        chemin.push_back({2 * (*br)[0], 2 * (*br)[1]});
        const std::vector<point> milieu = interieur(*br);
        chemin.insert(chemin.end(), milieu.begin(), milieu.end());
        return depuis_etape(s, t, chemin);
    }

    void ecrit_etape(std::ostream& out, int s) {
        const tpen_etape& e = etape(s);
        const bool initiale = code_etape::initiale(e.type_etape);
        // The step's position is its top-left corner, half a cell left of and above its centre.
        out << "<step localId=\"" << id_s_[s] << "\" height=\"" << unites_par_case << "\" width=\""
            << unites_par_case << "\"" << attribut("name", noms_[s])
            << (initiale ? " initialStep=\"true\"" : "") << ">"
            << position("position", unites_par_case * e.x - demi_case, unites_par_case * e.y - demi_case);
        std::string entrees;
        // A step with several upstream transitions takes one connection from its selection
        // convergence. With one, it takes the path from that transition. With none, the
        // connectionPointIn has no connection.
        if (amont_s_[s].size() > 1)
            entrees = connexion(id_selc_[s], {entree_etape(s), sortie_convergence_selection(s)});
        else if (amont_s_[s].size() == 1)
            entrees = depuis_transition(amont_s_[s][0], s, {entree_etape(s)});
        out << entree(demi_case, 0, entrees)
            << "<connectionPointOut formalParameter=\"\">" << position("relPosition", demi_case, unites_par_case)
            << "</connectionPointOut>";
        if (!e.actions.empty())
            out << "<connectionPointOutAction formalParameter=\"\">"
                << position("relPosition", unites_par_case, demi_case) << "</connectionPointOutAction>";
        // Only the IS and NS kinds count as carried by the step element itself. Any other kind,
        // and any number the name cannot restore, goes into kvq's data.
        const bool type_dit = e.type_etape == code_etape::IS || e.type_etape == code_etape::NS;
        // The name carries the number only when no clash suffix was added and the number is
        // canonical, so that the number read back from the name is exactly the original text.
        const bool nom_dit = noms_[s] == nom_d_etape(e.nom_etape) && nombre_canonique(e.nom_etape);
        if (!type_dit || !nom_dit) {
            std::string d = "<kvq:step";
            if (!nom_dit) d += attribut("number", e.nom_etape);
            if (!type_dit) d += attribut("type", e.convert_type());
            out << donnee_kvq(plcopen::donnee_etape, d + "/>");
        }
        if (!type_dit)
            notes_.push_back("step " + noms_[s] + ": kind " + e.convert_type() +
                             " has no PLCopen form; written as a" +
                             (initiale ? "n initial step" : " plain step") + ", its kind kept in kvq's data");
        if (!nom_dit)
            notes_.push_back("step " + noms_[s] + ": its number '" + e.nom_etape +
                             "' is kept in kvq's data");
        out << "</step>\r\n";
    }

    void ecrit_transition(std::ostream& out, int t) {
        const tpen_transition& tr = transition(t);
        out << "<transition localId=\"" << id_t_[t] << "\" height=\"4\" width=\"" << unites_par_case << "\">"
            << position("position", unites_par_case * tr.x - demi_case, unites_par_case * tr.y - 2);
        std::string entrees;
        // Several upstream steps meet at the convergence, whose output sits at the transition's x,
        // 4 below the bar's top.
        if (amont_t_[t].size() > 1) {
            const barre& b = barre_de(t, true);
            entrees = connexion(id_simc_[t], {entree_transition(t), {b.x_transition, b.y0 + 4}});
        } else if (amont_t_[t].size() == 1) {
            entrees = vers_barre_amont(t, amont_t_[t][0], barre_de(t, true), entree_transition(t));
        }
        const std::string st = receptivite_vers_st(tr.receptivite);
        out << entree(demi_case, 0, entrees) << "<connectionPointOut>" << position("relPosition", demi_case, 4)
            << "</connectionPointOut><condition><inline" << attribut("name", "T" + std::to_string(tr.num_grafcet))
            << "><ST><xhtml:p>" << xml_contenu(st) << "</xhtml:p></ST></inline></condition>";
        const std::string qui = "transition T" + std::to_string(tr.num_grafcet);
        // The note fires when the receptivity is empty or only spaces.
        if (tr.receptivite.find_first_not_of(' ') == std::string::npos)
            notes_.push_back(qui + ": its receptivity is empty, and so is the condition written");
        // The original receptivity is kept whenever its ST form is not exact. The notes then tell
        // apart text with no inline ST form from ST that cannot be read back as an expression.
        if (!receptivite_exacte_en_st(tr.receptivite)) {
            out << donnee_kvq(plcopen::donnee_transition,
                              "<kvq:transition" + attribut("receptivity", tr.receptivite) + "/>");
            if (receptivite_hors_st(tr.receptivite))
                notes_.push_back(qui + ": receptivity '" + tr.receptivite + "' has no inline ST form; the ST says '" +
                                 st + "', kvq's text is kept in kvq's data");
            else if (!st_vers_receptivite(st, numero_du_nom_d_etape).exprimable)
                notes_.push_back(qui + ": receptivity '" + tr.receptivite +
                                 "' is no expression; its ST is written untranslated, kvq's text is kept in kvq's data");
        }
        out << "</transition>\r\n";
    }

    void ecrit_noeud_debut(std::ostream& out, const char* balise, unsigned long id, long x, long y, long largeur) const {
        out << "<" << balise << " localId=\"" << id << "\" height=\"2\" width=\"" << largeur << "\">"
            << position("position", x, y);
    }

    // Output numbers start at 1 and match the formalParameter that consumers name.
    static std::string sortie(long rx, long ry, int rang) {
        return "<connectionPointOut formalParameter=\"" + std::to_string(rang) + "\">" +
               position("relPosition", rx, ry) + "</connectionPointOut>";
    }

    void ecrit_convergence_simultanee(std::ostream& out, int t) {
        const barre& b = barre_de(t, true);
        ecrit_noeud_debut(out, "simultaneousConvergence", id_simc_[t], b.x0, b.y0, b.largeur);
        // Each upstream step enters at its branch's bar end on the bar's top edge; the single
        // output is at the transition's x.
        for (int s : amont_t_[t]) {
            const long x = 2 * b.branche(s)->at(0);
            out << entree(x - b.x0, 0, vers_barre_amont(t, s, b, {x, b.y0}));
        }
        out << "<connectionPointOut>" << position("relPosition", b.x_transition - b.x0, 4)
            << "</connectionPointOut></simultaneousConvergence>\r\n";
    }

    void ecrit_divergence_simultanee(std::ostream& out, int t) {
        const barre& b = barre_de(t, false);
        ecrit_noeud_debut(out, "simultaneousDivergence", id_simd_[t], b.x0, b.y0, b.largeur);
        out << entree(b.x_transition - b.x0, 0,
                      connexion(id_t_[t], {{b.x_transition, b.y0}, sortie_transition(t)}));
        int rang = 0;
        // Outputs are numbered in aval_t_ order, which relie also used for rang_apres_transition_,
        // so depuis_transition names the matching output.
        for (int s : aval_t_[t]) out << sortie(2 * b.branche(s)->at(0) - b.x0, 4, ++rang);
        out << "</simultaneousDivergence>\r\n";
    }

    void ecrit_divergence_selection(std::ostream& out, int s) {
        const point p = entree_divergence_selection(s);
        // The node is one cell wide and centred on the step's x. Its outputs are numbered in
        // aval_s_ order, matching rang_apres_etape_.
        ecrit_noeud_debut(out, "selectionDivergence", id_seld_[s], p.x - demi_case, p.y, unites_par_case);
        out << entree(demi_case, 0, connexion(id_s_[s], {p, sortie_etape(s)}));
        for (std::size_t k = 0; k < aval_s_[s].size(); ++k) out << sortie(demi_case, 2, static_cast<int>(k) + 1);
        out << "</selectionDivergence>\r\n";
    }

    void ecrit_convergence_selection(std::ostream& out, int s) {
        const point p = entree_convergence_selection(s);
        ecrit_noeud_debut(out, "selectionConvergence", id_selc_[s], p.x - demi_case, p.y, unites_par_case);
        // One input per upstream transition, each routed along that transition's divergence
        // branch.
        for (int t : amont_s_[s]) out << entree(demi_case, 0, depuis_transition(t, s, {p}));
        out << "<connectionPointOut>" << position("relPosition", demi_case, 2)
            << "</connectionPointOut></selectionConvergence>\r\n";
    }

    void ecrit_bloc_actions(std::ostream& out, int s) {
        const tpen_etape& e = etape(s);
        // The block starts one cell right of the step's centre, with its top level with the step's
        // top. Its input is a short horizontal connection from the step's action pin.
        const long x = unites_par_case * e.x + unites_par_case, y = unites_par_case * e.y - demi_case;
        long rangees = 0;
        // An action with condition "1" takes one row and any other takes two. For example,
        // conditions "1", "a", "1" give 4 rows, with the actions at rows 0, 1 and 3.
        for (const tpen_action& a : e.actions) rangees += a.condition == "1" ? 1 : 2;
        out << "<actionBlock localId=\"" << id_suivant_++ << "\" width=\"" << 4 * unites_par_case
            << "\" height=\"" << rangees * unites_par_case << "\">" << position("position", x, y)
            << entree(0, demi_case,
                      connexion(id_s_[s], {{x, y + demi_case}, {x - demi_case, y + demi_case}}));
        long rangee = 0;
        for (const tpen_action& a : e.actions) {
            ecrit_action(out, s, a, rangee);
            rangee += a.condition == "1" ? 1 : 2;
        }
        out << "</actionBlock>\r\n";
    }

    void ecrit_action(std::ostream& out, int s, const tpen_action& a, long rangee) {
        // An unknown qualifier is written as N. A missing or out-of-range output gets no
        // reference; its index, like any condition other than "1", goes into kvq's data with a
        // note.
        const bool connu = code_qualificatif::connu(a.qualificatif);
        const bool sortie_valide = valid_index(a.ident_output, f_.table_outputs.size());
        const std::string nom_sortie = sortie_valide ? f_.table_outputs[a.ident_output].nom_var : "";
        const std::string qui = "step " + noms_[s] + ", action " +
                                (sortie_valide ? "on '" + nom_sortie + "'" : "without an output");
        out << "<action localId=\"" << id_suivant_++ << "\" qualifier=\""
            << (connu ? code_qualificatif::texte(a.qualificatif) : "N") << "\">"
            << position("relPosition", 0, rangee * unites_par_case);
        if (sortie_valide) out << "<reference" << attribut("name", nom_sortie) << "/>";
        std::string d;
        if (a.condition != "1") {
            d += attribut("condition", a.condition);
            notes_.push_back(qui + ": condition '" + a.condition +
                             "' kept in kvq's data (PLCopen actions have no condition)");
        }
        if (!connu)
            notes_.push_back(qui + ": qualifier " + a.convert_qualificatif() +
                             " has no PLCopen form; written as N");
        if (!sortie_valide) {
            d += attribut("output", std::to_string(a.ident_output));
            notes_.push_back(qui + ": written without a reference, kept in kvq's data");
        }
        if (!d.empty()) out << donnee_kvq(plcopen::donnee_action, "<kvq:action" + d + "/>");
        out << "</action>";
    }

    void ecrit_assertions(std::ostream& out) {
        std::string texte = "Assertions:";
        std::string donnees = "<kvq:assertions>";
        // The width is 8 units per character of the longest line, the header included. The height
        // is 20 units per line, so two assertions give 60.
        std::size_t large = texte.size();
        for (int i = 0; i < table_size(f_.table_assertions); ++i) {
            const std::string& a = f_.table_assertions[i];
            texte += "\n" + a;
            large = std::max(large, a.size());
            donnees += "<kvq:assertion" + attribut("text", a) + "/>";
        }
        long bas = 0;
        // The comment is placed two rows below the lowest step or transition.
        for (int s = 0; s < ns_; ++s) bas = std::max<long>(bas, etape(s).y);
        for (int t = 0; t < nt_; ++t) bas = std::max<long>(bas, transition(t).y);
        out << "<comment localId=\"" << id_suivant_++ << "\" height=\"" << 20 * (table_size(f_.table_assertions) + 1)
            << "\" width=\"" << 8 * static_cast<long>(large) << "\">"
            << position("position", 0, unites_par_case * (bas + 2)) << "<content><xhtml:p>"
            << xml_contenu(texte) << "</xhtml:p></content>"
            << donnee_kvq(plcopen::donnee_assertions, donnees + "</kvq:assertions>") << "</comment>\r\n";
    }

    const tpen_fichier& f_;
    std::vector<std::string>& notes_;
    int ns_ = 0, nt_ = 0;
    // Adjacency built by relie: the upstream and downstream steps of each transition, and the
    // upstream and downstream transitions of each step.
    std::vector<std::vector<int>> amont_t_, aval_t_, amont_s_, aval_s_;
    std::vector<std::string> noms_;
    std::vector<unsigned long> id_s_, id_t_, id_simc_, id_simd_, id_seld_, id_selc_;
    unsigned long id_suivant_ = 1;
    // For each transition, the index of its convergence or divergence link, or -1.
    std::vector<int> conv_, div_;
    // Output places keyed by paire, filled by relie and read by depuis_etape and
    // depuis_transition.
    std::unordered_map<std::uint64_t, int> rang_apres_etape_, rang_apres_transition_;
    mutable std::vector<std::optional<barre>> barres_amont_, barres_aval_;  // by transition, once built
};

}  // namespace

// The name is escaped as an attribute, but contenu is inserted verbatim, so callers pass markup
// already escaped. handleUnknown="preserve" asks other tools to keep the data.
std::string donnee_kvq(const char* nom, const std::string& contenu) {
    return std::string("<addData><data") + attribut("name", nom) + " handleUnknown=\"preserve\">" +
           contenu + "</data></addData>";
}

void ecrit_corps_sfc(std::ostream& out, const tpen_fichier& chart, std::vector<std::string>& notes) {
    // The temporary graph does all its analysis in the constructor and is discarded after writing.
    graphe_sfc(chart, notes).ecrit(out);
}
