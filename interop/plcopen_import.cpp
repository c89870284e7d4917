// A PLCopen SFC body made into a chart.
#include "interop/plcopen_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/receptivity_vocabulary.h"
#include "interop/notes_echange.h"
#include "interop/plcopen_conditions.h"
#include "interop/plcopen_import_textes.h"
#include "interop/plcopen_lecture.h"
#include "interop/plcopen_placement.h"
#include "interop/plcopen_signaux.h"
#include "interop/st_jetons.h"
#include "interop/st_receptivite.h"
#include "layout/arrange.h"
#include "layout/placement_check.h"
#include "support/large_heap.h"

namespace plcopen {
namespace {

using element = element_lu;

bool est_etape(const element& e) { return e.g == element::etape || e.g == element::macro_etape; }

// FBD and LD elements, which conditions may use.
bool est_reseau(const element& e) { return e.g >= element::variable_entree && e.g < element::autre; }

bool est_noeud(const element& e) {
    return e.g == element::divergence_selection || e.g == element::convergence_selection ||
           e.g == element::divergence_simultanee || e.g == element::convergence_simultanee;
}

// "the step 'Fill'", "the element 'block' (localId 7)": an element as the
// notes name it.
std::string designation(const element& e) {
    if (est_etape(e)) return "step '" + e.nom + "'";
    std::string s = e.balise;
    if (e.a_id) s += " (localId " + std::to_string(e.id) + ")";
    return s;
}

class import_sfc {
public:
    import_sfc(const pou_lu& pou, std::vector<std::string>& notes)
        : pou_(pou), el_(pou.elements), notes_(notes), signaux_(pou, notes) {}

    // The chart, or none with `erreur` saying why.
    std::unique_ptr<tpen_fichier> construit(std::string& erreur) {
        indexe();
        f_.nom_module = nom_de_module(pou_, notes_);
        // The texts networks give are held to a multiple of the body's size.
        conditions_ = std::make_unique<conditions_import>(pou_, par_id_, 16 * taille_ + 1000000, signaux_, notes_);
        numerote_etapes();
        if (!pou_.a_kvq && f_.nb_etapes == 0) {
            notes_.clear();
            erreur = "the SFC body holds no step";
            return nullptr;
        }
        numerote_transitions();
        if (!relie()) {
            notes_.clear();
            erreur = "the branch nodes of the SFC body join its steps and transitions in more than " +
                     std::to_string(budget_initial_) + " ways (the limit for a body of " + std::to_string(taille_) +
                     " elements and connections); kvq imports no chart whose branches multiply that far";
            return nullptr;
        }
        if (!pou_.a_kvq) retire_isolees();
        traduit_conditions();
        if (!pou_.a_kvq) assure_initiale();
        ajoute_actions();
        lit_commentaires();
        signaux_.declare(f_, !pou_.a_kvq);
        const bool deplacees = place();
        trace_liens();
        if (!pou_.a_kvq) dispose(deplacees);
        rend_lisible(f_, notes_);
        return std::make_unique<tpen_fichier>(std::move(f_));
    }

private:
    void note(const std::string& n) { notes_.push_back(n); }

    // Element by local id; an id given twice names its first element.
    void indexe() {
        par_id_.reserve(el_.size() * 2);
        nom_vers_numero_.reserve(el_.size());
        etape_par_nom_.reserve(el_.size());
        for (std::size_t i = 0; i < el_.size(); ++i) {
            const element& e = el_[i];
            if (!e.a_id) continue;
            if (!par_id_.emplace(e.id, static_cast<int>(i)).second)
                note(designation(e) + ": localId " + std::to_string(e.id) +
                     " is already used; connections naming it reach the first element");
        }
        taille_ = el_.size();
        for (const element& e : el_) taille_ += e.sources.size();
        budget_initial_ = 4 * taille_ + 10000;
        budget_ = budget_initial_;
        for (const element& e : el_) {
            for (const connexion_lue& k : e.sources)
                if (!par_id_.count(k.ref))
                    note(designation(e) + ": connection from the unknown localId " + std::to_string(k.ref) +
                         " ignored");
            for (const std::string& r : e.refs_invalides)
                note(designation(e) + ": connection with refLocalId '" + r + "' ignored");
        }
    }

    // ---- steps and transitions

    // Steps keep the numbers kvq wrote; in other files, when every step's
    // name ends in digits and no two give the same number, each step takes
    // its number; otherwise steps named S and a number keep it and the others
    // are numbered in document order, each such number listed.
    void numerote_etapes() {
        etape_de_.assign(el_.size(), -1);
        std::vector<int> elements;
        for (std::size_t i = 0; i < el_.size(); ++i)
            if (est_etape(el_[i])) elements.push_back(static_cast<int>(i));
        std::vector<long> numeros(elements.size(), -1);
        numeros_libres libres(1);
        bool par_chiffres_finaux = !pou_.a_kvq && !elements.empty();
        for (std::size_t k = 0; k < elements.size() && par_chiffres_finaux; ++k) {
            numeros[k] = numero_final(el_[static_cast<std::size_t>(elements[k])].nom);
            par_chiffres_finaux = numeros[k] >= 0 && libres.prend(numeros[k]);
        }
        std::vector<std::string> textes(elements.size());
        if (par_chiffres_finaux) {
            for (std::size_t k = 0; k < elements.size(); ++k) textes[k] = std::to_string(numeros[k]);
        } else {
            libres = numeros_libres(1);
            for (std::size_t k = 0; k < elements.size(); ++k) {
                const element& e = el_[static_cast<std::size_t>(elements[k])];
                std::string n;
                if (e.a_kvq && e.kvq.count("number")) n = e.kvq.at("number");
                else if (const long v = numero_de_nom(e.nom, 'S'); v >= 0 && !libres.pris(v)) n = std::to_string(v);
                if (!n.empty() && numero_lisible(n) && libres.prend(std::stol(n))) textes[k] = n;
                else if (!n.empty() && numero_lisible(n) && e.a_kvq) textes[k] = n;  // kvq's own, even repeated
            }
        }
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const element& e = el_[static_cast<std::size_t>(elements[k])];
            std::string& n = textes[k];
            if (n.empty()) {
                n = std::to_string(libres.suivant());
                note("step '" + e.nom + "' is numbered " + n);
            }
            tpen_etape s;
            s.nom_etape = n;
            s.type_etape = type_etape(e);
            etape_de_[static_cast<std::size_t>(elements[k])] = static_cast<int>(f_.table_etapes.size());
            f_.table_etapes.push_back(s);
            if (!e.nom.empty()) nom_vers_numero_.emplace(pou_.a_kvq ? e.nom : st::en_majuscules(e.nom), n);
            if (!e.nom.empty()) etape_par_nom_.emplace(e.nom, etape_de_[static_cast<std::size_t>(elements[k])]);
            if (e.g == element::macro_etape)
                note("step '" + e.nom + "': a macro step, imported as a plain step" +
                     (e.corps ? std::string(" (its own body is not imported)") : std::string()));
        }
        f_.nb_etapes = static_cast<int>(f_.table_etapes.size());
    }

    // A step's number from its name in ST, whose names ignore case; S and a
    // number names that number even where no step has it, as Xn does in kvq.
    std::string numero_st(const std::string& nom) const {
        auto it = nom_vers_numero_.find(nom);
        if (it == nom_vers_numero_.end() && !pou_.a_kvq) it = nom_vers_numero_.find(st::en_majuscules(nom));
        if (it != nom_vers_numero_.end()) return it->second;
        return numero_du_nom_d_etape(nom);
    }

    void traduit_conditions() {
        const numero_de_etape numero = [this](const std::string& nom) { return numero_st(nom); };
        for (std::size_t i = 0; i < el_.size(); ++i) {
            if (transition_de_[i] < 0) continue;
            tpen_transition& t = f_.table_transitions[static_cast<std::size_t>(transition_de_[i])];
            t.receptivite = conditions_->receptivite(el_[i], t.num_grafcet, numero);
        }
    }

    // Transitions joined to no step carry nothing a chart can play: in
    // other tools' files they are left out.
    void retire_isolees() {
        std::vector<int> nouveau(f_.table_transitions.size(), -1);
        std::vector<tpen_transition> gardees;
        std::vector<std::set<int>> amont, aval;
        for (std::size_t t = 0; t < f_.table_transitions.size(); ++t) {
            if (amont_t_[t].empty() && aval_t_[t].empty()) continue;
            nouveau[t] = static_cast<int>(gardees.size());
            gardees.push_back(f_.table_transitions[t]);
            amont.push_back(std::move(amont_t_[t]));
            aval.push_back(std::move(aval_t_[t]));
        }
        for (std::size_t i = 0; i < el_.size(); ++i) {
            if (transition_de_[i] < 0) continue;
            const int t = nouveau[static_cast<std::size_t>(transition_de_[i])];
            if (t < 0) note(designation(el_[i]) + " is joined to no step; it is not imported");
            transition_de_[i] = t;
        }
        f_.table_transitions = std::move(gardees);
        f_.nb_transitions = static_cast<int>(f_.table_transitions.size());
        amont_t_ = std::move(amont);
        aval_t_ = std::move(aval);
    }

    // A chart plays from its initial steps: when the file marks none, the
    // first step that no transition leads into (else the first step) is.
    void assure_initiale() {
        std::vector<char> atteinte(f_.table_etapes.size(), 0);
        for (const std::set<int>& a : aval_t_)
            for (int s : a) atteinte[static_cast<std::size_t>(s)] = 1;
        std::size_t choisie = 0;
        for (std::size_t s = 0; s < f_.table_etapes.size(); ++s) {
            if (f_.table_etapes[s].type_etape == code_etape::IS) return;
            if (!atteinte[s] && atteinte[choisie]) choisie = s;
        }
        f_.table_etapes[choisie].type_etape = code_etape::IS;
        note("no step is initial; step " + f_.table_etapes[choisie].nom_etape + " is made the initial step");
    }

    int type_etape(const element& e) {
        if (e.a_kvq && e.kvq.count("type")) {
            for (int code = code_etape::premier; code <= code_etape::dernier; ++code)
                if (code_etape::mot(code) == e.kvq.at("type")) return code;
        }
        return e.initiale ? code_etape::IS : code_etape::NS;
    }

    // Transitions whose inline condition is named T and a number keep it
    // (in other tools' files, the first of several); the others are numbered
    // after the highest.
    void numerote_transitions() {
        transition_de_.assign(el_.size(), -1);
        numeros_libres libres(1);
        std::vector<long> numeros;
        for (const element& e : el_) {
            if (e.g != element::transition) continue;
            long n = 0;
            // kvq's own files keep their numbers, even when two transitions share one.
            const bool nomme = numero_de_transition(e.nom_inline, n);
            numeros.push_back(nomme && (libres.prend(n) || pou_.a_kvq) ? n : LONG_MIN);
        }
        std::size_t rang = 0;
        for (std::size_t i = 0; i < el_.size(); ++i) {
            const element& e = el_[i];
            if (e.g != element::transition) continue;
            tpen_transition t;
            const long n = numeros[rang++];
            t.num_grafcet = static_cast<int>(n != LONG_MIN ? n : libres.suivant());
            transition_de_[i] = static_cast<int>(f_.table_transitions.size());
            f_.table_transitions.push_back(t);
        }
        f_.nb_transitions = static_cast<int>(f_.table_transitions.size());
    }

    // ---- connections

    // The steps (or transitions) reached going upstream from element i
    // through the branch nodes. Every element visited and every element
    // found spends the budget, so that a body whose nodes join many
    // producers to many consumers stops before its work grows past a
    // multiple of its size; false then.
    bool amont(std::size_t i, bool etapes, std::vector<int>& trouves) {
        trouves.clear();
        std::vector<int> pile;
        std::unordered_set<int> vus;
        const auto pousse = [&](const element& e) {
            for (const connexion_lue& k : e.sources) {
                const auto it = par_id_.find(k.ref);
                if (it != par_id_.end() && vus.insert(it->second).second) pile.push_back(it->second);
            }
        };
        pousse(el_[i]);
        while (!pile.empty()) {
            if (budget_ == 0) return false;
            --budget_;
            const int k = pile.back();
            pile.pop_back();
            const element& p = el_[static_cast<std::size_t>(k)];
            if (est_noeud(p)) pousse(p);
            else if (etapes ? est_etape(p) : p.g == element::transition) trouves.push_back(k);
            else note(designation(el_[i]) + ": the connection from " + designation(p) + " is ignored");
        }
        return true;
    }

    bool relie() {
        amont_t_.resize(f_.table_transitions.size());
        aval_t_.resize(f_.table_transitions.size());
        std::vector<int> trouves;
        for (std::size_t i = 0; i < el_.size(); ++i) {
            const element& e = el_[i];
            if (e.g == element::transition) {
                if (!amont(i, true, trouves)) return false;
                for (int k : trouves) amont_t_[transition_de_[i]].insert(etape_de_[k]);
            } else if (est_etape(e)) {
                if (!amont(i, false, trouves)) return false;
                for (int k : trouves) aval_t_[transition_de_[k]].insert(etape_de_[i]);
            } else if (e.g == element::saut) {
                const auto cible = etape_par_nom_.find(e.nom);
                if (cible == etape_par_nom_.end()) {
                    note(designation(e) + ": the jump to '" + e.nom + "' is not imported (no step of that name)");
                    continue;
                }
                if (!amont(i, false, trouves)) return false;
                for (int k : trouves) aval_t_[transition_de_[k]].insert(cible->second);
            }
        }
        return true;
    }

    void ajoute_actions() {
        for (const element& e : el_) {
            if (e.g != element::bloc_actions) continue;
            int etape = -1;
            for (const connexion_lue& k : e.sources) {
                const auto it = par_id_.find(k.ref);
                if (it != par_id_.end() && est_etape(el_[static_cast<std::size_t>(it->second)])) {
                    etape = etape_de_[static_cast<std::size_t>(it->second)];
                    break;
                }
            }
            if (etape < 0) {
                note(designation(e) + ": connected to no step; its " + std::to_string(e.actions.size()) +
                     " action(s) are not imported");
                continue;
            }
            const std::string qui = "step " + f_.table_etapes[static_cast<std::size_t>(etape)].nom_etape;
            if (e.bloc_nie) note(qui + ": the action block's negation is not imported");
            for (const action_lue& a : e.actions) ajoute_action(etape, a, qui);
        }
    }

    // Whether `variable` := `expression` gives a bool: the variable is
    // declared BOOL or not at all, and the expression is no number.
    bool affectation_booleenne(const std::string& variable, const std::string& expression) const {
        for (const variable_lue& v : pou_.variables)
            if (st::en_majuscules(v.nom) == st::en_majuscules(variable) && !v.type.empty() && v.type != "BOOL")
                return false;
        const traduction_st t = st_vers_receptivite(expression, numero_de_etape());
        return t.exprimable || (t.raison.rfind("arithmetic", 0) != 0 && t.raison.rfind("the literal", 0) != 0);
    }

    // An action written as one ST assignment of a bool drives its variable
    // with the assigned expression as its condition.
    void ajoute_action(int etape, const action_lue& a, const std::string& qui) {
        std::string variable, expression;
        if (pou_.a_kvq || !a.corps_inline || !affectation(a.code, variable, expression) ||
            !affectation_booleenne(variable, expression)) {
            signaux_.ajoute_action(f_, etape, a, qui);
            return;
        }
        action_lue b = a;
        b.a_reference = true;
        b.reference = variable;
        b.corps_inline = false;
        const numero_de_etape numero = [this](const std::string& nom) { return numero_st(nom); };
        const std::string condition = conditions_->condition_d_action(expression, qui, numero);
        note(qui + ", action without a name: its code '" + extrait(a.code) + "' becomes an action on '" + variable +
             "' whose condition is '" + condition + "' (kvq drives it only while the step is active)");
        signaux_.ajoute_action(f_, etape, b, qui, condition);
    }

    void lit_commentaires() {
        for (std::size_t i = 0; i < el_.size(); ++i) {
            const element& e = el_[i];
            if (e.g == element::commentaire && e.a_assertions) {
                for (const std::string& a : e.assertions) f_.table_assertions.push_back(a);
            } else if (e.g == element::commentaire) {
                note("comment '" + e.texte.substr(0, 60) + (e.texte.size() > 60 ? "...'" : "'") +
                     " is not imported");
            } else if (e.g == element::autre || (est_reseau(e) && !conditions_->utilise(i))) {
                note(designation(e) + " is not imported (kvq charts hold steps, transitions and actions)");
            }
        }
        f_.nb_assertions = static_cast<int>(f_.table_assertions.size());
    }

    // ---- geometry

    // Whether elements that shared a cell were moved apart.
    bool place() {
        std::vector<centre> centres;
        std::vector<int> elements;
        for (std::size_t i = 0; i < el_.size(); ++i)
            if (est_etape(el_[i])) elements.push_back(static_cast<int>(i));
        for (std::size_t i = 0; i < el_.size(); ++i)
            if (el_[i].g == element::transition) elements.push_back(static_cast<int>(i));
        for (int k : elements) {
            const element& e = el_[static_cast<std::size_t>(k)];
            centres.push_back({e.x + e.largeur / 2, e.y + e.hauteur / 2, e.a_position});
        }
        std::vector<std::pair<int, int>> voisins;
        const int ns = table_size(f_.table_etapes);
        for (std::size_t t = 0; t < amont_t_.size(); ++t) {
            for (int s : amont_t_[t]) voisins.push_back({s, ns + static_cast<int>(t)});
            for (int s : aval_t_[t]) voisins.push_back({ns + static_cast<int>(t), s});
        }
        const placement_grille p = place_sur_grille(centres, voisins, pou_.a_kvq);
        const std::vector<case_grille>& cases = p.cases;
        for (int s = 0; s < ns; ++s) {
            f_.table_etapes[static_cast<std::size_t>(s)].x = cases[static_cast<std::size_t>(s)].x;
            f_.table_etapes[static_cast<std::size_t>(s)].y = cases[static_cast<std::size_t>(s)].y;
        }
        for (std::size_t t = 0; t < f_.table_transitions.size(); ++t) {
            f_.table_transitions[t].x = cases[static_cast<std::size_t>(ns) + t].x;
            f_.table_transitions[t].y = cases[static_cast<std::size_t>(ns) + t].y;
        }
        return p.deplacees;
    }

    // A placement that would show elements on top of each other, actions
    // over an element or a link through a step or its actions is replaced
    // by the automatic layout, so that every imported chart can be read.
    void dispose(bool deplacees) {
        std::string faute =
            deplacees ? "the file gives no position of its own to every step and transition" : placement_fault(f_);
        if (faute.empty()) faute = voisins_serres();
        if (faute.empty()) return;
        if (arrange_chart(f_))
            note("positions: " + faute + "; the chart is laid out afresh");
        else
            note("positions: " + faute + "; the layout could not be run, the elements keep the cells given");
    }

    // A step and a transition joined in neighbouring cells leave no room
    // for the link between them nor for the transition's number: the first
    // such pair, in words, or an empty text.
    std::string voisins_serres() const {
        for (std::size_t t = 0; t < f_.table_transitions.size(); ++t) {
            const tpen_transition& tr = f_.table_transitions[t];
            for (const std::set<int>* etapes : {&amont_t_[t], &aval_t_[t]})
                for (int s : *etapes) {
                    const tpen_etape& e = f_.table_etapes[static_cast<std::size_t>(s)];
                    if (std::abs(e.x - tr.x) < 2 && std::abs(e.y - tr.y) < 2)
                        return "step " + e.nom_etape + " and transition (" + std::to_string(tr.num_grafcet) +
                               ") are joined in neighbouring cells";
                }
        }
        return "";
    }

    // Cross references, and each transition's convergence and divergence
    // routed as the editor routes new links.
    void trace_liens() {
        std::vector<tpen_etape>& etapes = f_.table_etapes;
        for (std::size_t t = 0; t < f_.table_transitions.size(); ++t) {
            tpen_transition& tr = f_.table_transitions[t];
            const int ti = static_cast<int>(t);
            if (!amont_t_[t].empty()) {
                lien_graphique l;
                for (int s : amont_t_[t]) {
                    tr.etapes_amont.insert(s);
                    etapes[static_cast<std::size_t>(s)].transitions_aval.insert(ti);
                    l.add_etape_transition_sublink(s, etapes[static_cast<std::size_t>(s)].x,
                                                   etapes[static_cast<std::size_t>(s)].y, ti, tr.x, tr.y);
                }
                f_.table_liens.push_back(std::move(l));
            }
            if (!aval_t_[t].empty()) {
                lien_graphique l;
                for (int s : aval_t_[t]) {
                    tr.etapes_aval.insert(s);
                    etapes[static_cast<std::size_t>(s)].transitions_amont.insert(ti);
                    l.add_transition_etape_sublink(ti, tr.x, tr.y, s, etapes[static_cast<std::size_t>(s)].x,
                                                   etapes[static_cast<std::size_t>(s)].y);
                }
                f_.table_liens.push_back(std::move(l));
            }
        }
        f_.nb_liens = static_cast<int>(f_.table_liens.size());
    }

    const pou_lu& pou_;
    const std::deque<element>& el_;
    std::vector<std::string>& notes_;
    signaux_import signaux_;
    std::unique_ptr<conditions_import> conditions_;
    tpen_fichier f_;
    std::unordered_map<unsigned long, int> par_id_;
    std::vector<int> etape_de_, transition_de_;  // element index to step or transition index
    std::unordered_map<std::string, std::string> nom_vers_numero_;
    std::unordered_map<std::string, int> etape_par_nom_;
    std::vector<std::set<int>> amont_t_, aval_t_;
    std::size_t taille_ = 0, budget_initial_ = 0, budget_ = 0;
};

}  // namespace
}  // namespace plcopen

namespace {

// The chart of the POU that `lit(pou, erreur)` reads, with its notes.
template <class Lit>
resultat_import importe_pou(Lit lit) {
    resultat_import r;
    plcopen::pou_lu lu;
    if (!lit(lu, r.erreur)) return r;
    r.chart = plcopen::import_sfc(lu, r.notes).construit(r.erreur);
    r.de_kvq = lu.a_kvq;
    notes_sur_une_ligne(r.notes);
    return r;
}

}  // namespace

resultat_import importe_plcopen_octets(const std::string& octets, const std::string& pou) {
    return importe_pou([&](plcopen::pou_lu& lu, std::string& erreur) { return plcopen::lit_pou(octets, pou, lu, erreur); });
}

resultat_import importe_plcopen(const std::string& fichier, const std::string& pou) {
    // The chart and the file's records take some three times the file's
    // size: the heap gets that much room at once (see support/large_heap.h).
    struct stat st;
    const std::size_t taille = stat(fichier.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    kvq::prepare_heap_for_large_charts(std::max<std::size_t>(std::size_t{256} << 20, 3 * taille));
    return importe_pou(
        [&](plcopen::pou_lu& lu, std::string& erreur) { return plcopen::lit_pou_fichier(fichier, pou, lu, erreur); });
}
