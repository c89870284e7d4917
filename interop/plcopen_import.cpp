// A PLCopen SFC body made into a chart.
#include "interop/plcopen_import.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/receptivity_vocabulary.h"
#include "interop/plcopen_import_textes.h"
#include "interop/plcopen_lecture.h"
#include "interop/plcopen_placement.h"
#include "interop/plcopen_signaux.h"
#include "interop/st_receptivite.h"
#include "support/large_heap.h"

namespace plcopen {
namespace {

using element = element_lu;

bool est_etape(const element& e) { return e.g == element::etape || e.g == element::macro_etape; }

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

    std::unique_ptr<tpen_fichier> construit() {
        indexe();
        f_.nom_module = nom_de_module(pou_, notes_);
        numerote_etapes();
        numerote_transitions();
        relie();
        ajoute_actions();
        lit_commentaires();
        signaux_.declare(f_, !pou_.a_kvq);
        place();
        trace_liens();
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
        for (const element& e : el_) {
            for (unsigned long r : e.entrees)
                if (!par_id_.count(r))
                    note(designation(e) + ": connection from the unknown localId " + std::to_string(r) +
                         " ignored");
            for (const std::string& r : e.refs_invalides)
                note(designation(e) + ": connection with refLocalId '" + r + "' ignored");
        }
    }

    // ---- steps and transitions

    void numerote_etapes() {
        etape_de_.assign(el_.size(), -1);
        std::vector<std::string> numeros;
        std::vector<int> elements;
        std::set<long> pris;
        long plus_haut = 0;
        for (std::size_t i = 0; i < el_.size(); ++i) {
            const element& e = el_[i];
            if (!est_etape(e)) continue;
            std::string n;
            if (e.a_kvq && e.kvq.count("number")) n = e.kvq.at("number");
            else if (const long v = numero_de_nom(e.nom, 'S'); v >= 0 && !pris.count(v)) n = std::to_string(v);
            if (!n.empty() && numero_lisible(n)) {
                pris.insert(std::stol(n));
                plus_haut = std::max(plus_haut, std::stol(n));
            }
            numeros.push_back(n);
            elements.push_back(static_cast<int>(i));
        }
        for (std::size_t k = 0; k < elements.size(); ++k) {
            const element& e = el_[static_cast<std::size_t>(elements[k])];
            std::string& n = numeros[k];
            if (n.empty() || !numero_lisible(n)) {
                n = std::to_string(++plus_haut);
                note("step '" + e.nom + "' is numbered " + n);
            }
            tpen_etape s;
            s.nom_etape = n;
            s.type_etape = type_etape(e);
            etape_de_[static_cast<std::size_t>(elements[k])] = static_cast<int>(f_.table_etapes.size());
            f_.table_etapes.push_back(s);
            if (!e.nom.empty()) nom_vers_numero_.emplace(e.nom, n);
            if (!e.nom.empty()) etape_par_nom_.emplace(e.nom, etape_de_[static_cast<std::size_t>(elements[k])]);
            if (e.g == element::macro_etape && e.corps)
                note("step '" + e.nom + "': the macro step's own body is not imported");
        }
        f_.nb_etapes = static_cast<int>(f_.table_etapes.size());
    }

    int type_etape(const element& e) {
        if (e.a_kvq && e.kvq.count("type")) {
            for (int code = code_etape::premier; code <= code_etape::dernier; ++code)
                if (code_etape::mot(code) == e.kvq.at("type")) return code;
        }
        if (e.g == element::macro_etape) return code_etape::MS;
        return e.initiale ? code_etape::IS : code_etape::NS;
    }

    void numerote_transitions() {
        transition_de_.assign(el_.size(), -1);
        long plus_haut = 0, n = 0;
        for (const element& e : el_)
            if (e.g == element::transition && numero_de_transition(e.nom_inline, n))
                plus_haut = std::max(plus_haut, n);
        // A step's name gives its number; S and a number names that number
        // even where no step has it, as Xn does in kvq.
        const numero_de_etape numero = [this](const std::string& nom) {
            const auto it = nom_vers_numero_.find(nom);
            if (it != nom_vers_numero_.end()) return it->second;
            return numero_du_nom_d_etape(nom);
        };
        for (std::size_t i = 0; i < el_.size(); ++i) {
            const element& e = el_[i];
            if (e.g != element::transition) continue;
            tpen_transition t;
            t.num_grafcet = static_cast<int>(numero_de_transition(e.nom_inline, n) ? n : ++plus_haut);
            t.receptivite = receptivite(e, "transition T" + std::to_string(t.num_grafcet), numero);
            transition_de_[i] = static_cast<int>(f_.table_transitions.size());
            f_.table_transitions.push_back(t);
        }
        f_.nb_transitions = static_cast<int>(f_.table_transitions.size());
    }

    std::string receptivite(const element& e, const std::string& qui, const numero_de_etape& numero) {
        if (e.a_kvq && e.kvq.count("receptivity")) return e.kvq.at("receptivity");
        std::string texte;
        switch (e.condition) {
            case element::aucune:
                note(qui + ": no condition; the receptivity is left empty");
                return std::string();
            case element::autre_langage:
                note(qui + ": a condition written in " + e.texte_condition + " is not imported");
                return std::string();
            case element::connexion:
                note(qui + ": a condition given by a connection is not imported");
                return std::string();
            case element::reference: {
                const auto code = pou_.code_transitions.find(e.texte_condition);
                texte = code != pou_.code_transitions.end() && !code->second.empty() ? code->second
                                                                                     : e.texte_condition;
                note(qui + ": the condition is given by reference to the transition code '" + e.texte_condition +
                     "'; kept as text");
                break;
            }
            case element::st: {
                const traduction_st t = st_vers_receptivite(e.texte_condition, numero);
                if (t.exprimable) {
                    signaux_.utilise(t.texte);
                    return e.negation ? nie(t.texte) : t.texte;
                }
                note(qui + ": the condition '" + e.texte_condition + "' cannot be said in kvq (" + t.raison +
                     "); kept as text");
                texte = e.texte_condition;
                break;
            }
        }
        return e.negation ? "NOT (" + texte + ")" : texte;
    }

    static std::string nie(const std::string& r) {
        const bool simple = r.find_first_of(" ()") == std::string::npos;
        return simple ? "!" + r : "!(" + r + ")";
    }

    // ---- connections

    // The steps (or transitions) reached going upstream from element i
    // through the branch nodes.
    std::vector<int> amont(std::size_t i, bool etapes) {
        std::vector<int> trouves, pile;
        std::unordered_set<int> vus;
        const auto pousse = [&](const element& e) {
            for (unsigned long r : e.entrees) {
                const auto it = par_id_.find(r);
                if (it != par_id_.end() && vus.insert(it->second).second) pile.push_back(it->second);
            }
        };
        pousse(el_[i]);
        while (!pile.empty()) {
            const int k = pile.back();
            pile.pop_back();
            const element& p = el_[static_cast<std::size_t>(k)];
            if (est_noeud(p)) pousse(p);
            else if (etapes ? est_etape(p) : p.g == element::transition) trouves.push_back(k);
            else note(designation(el_[i]) + ": the connection from " + designation(p) + " is ignored");
        }
        return trouves;
    }

    void relie() {
        amont_t_.resize(f_.table_transitions.size());
        aval_t_.resize(f_.table_transitions.size());
        for (std::size_t i = 0; i < el_.size(); ++i) {
            const element& e = el_[i];
            if (e.g == element::transition) {
                for (int k : amont(i, true)) amont_t_[transition_de_[i]].insert(etape_de_[k]);
            } else if (est_etape(e)) {
                for (int k : amont(i, false)) aval_t_[transition_de_[k]].insert(etape_de_[i]);
            } else if (e.g == element::saut) {
                const auto cible = etape_par_nom_.find(e.nom);
                if (cible == etape_par_nom_.end()) {
                    note(designation(e) + ": the jump to '" + e.nom + "' is not imported (no step of that name)");
                    continue;
                }
                for (int k : amont(i, false)) aval_t_[transition_de_[k]].insert(cible->second);
            }
        }
    }

    void ajoute_actions() {
        for (const element& e : el_) {
            if (e.g != element::bloc_actions) continue;
            int etape = -1;
            for (unsigned long r : e.entrees) {
                const auto it = par_id_.find(r);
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
            for (const action_lue& a : e.actions) signaux_.ajoute_action(f_, etape, a, qui);
        }
    }

    void lit_commentaires() {
        for (const element& e : el_) {
            if (e.g == element::commentaire && e.a_assertions) {
                for (const std::string& a : e.assertions) f_.table_assertions.push_back(a);
            } else if (e.g == element::commentaire) {
                note("comment '" + e.texte.substr(0, 60) + (e.texte.size() > 60 ? "...'" : "'") +
                     " is not imported");
            } else if (e.g == element::autre) {
                note(designation(e) + " is not imported (kvq charts hold steps, transitions and actions)");
            }
        }
        f_.nb_assertions = static_cast<int>(f_.table_assertions.size());
    }

    // ---- geometry

    void place() {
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
        const std::vector<case_grille> cases = place_sur_grille(centres, voisins, pou_.a_kvq);
        for (int s = 0; s < ns; ++s) {
            f_.table_etapes[static_cast<std::size_t>(s)].x = cases[static_cast<std::size_t>(s)].x;
            f_.table_etapes[static_cast<std::size_t>(s)].y = cases[static_cast<std::size_t>(s)].y;
        }
        for (std::size_t t = 0; t < f_.table_transitions.size(); ++t) {
            f_.table_transitions[t].x = cases[static_cast<std::size_t>(ns) + t].x;
            f_.table_transitions[t].y = cases[static_cast<std::size_t>(ns) + t].y;
        }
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
    tpen_fichier f_;
    std::unordered_map<unsigned long, int> par_id_;
    std::vector<int> etape_de_, transition_de_;  // element index to step or transition index
    std::unordered_map<std::string, std::string> nom_vers_numero_;
    std::unordered_map<std::string, int> etape_par_nom_;
    std::vector<std::set<int>> amont_t_, aval_t_;
};

}  // namespace
}  // namespace plcopen

resultat_import importe_plcopen_octets(const std::string& octets, const std::string& pou) {
    resultat_import r;
    plcopen::pou_lu lu;
    if (!plcopen::lit_pou(octets, pou, lu, r.erreur)) return r;
    r.chart = plcopen::import_sfc(lu, r.notes).construit();
    return r;
}

resultat_import importe_plcopen(const std::string& fichier, const std::string& pou) {
    // The chart and the file's records take some three times the file's
    // size: the heap gets that much room at once (see support/large_heap.h).
    struct stat st;
    const std::size_t taille = stat(fichier.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    kvq::prepare_heap_for_large_charts(std::max<std::size_t>(std::size_t{256} << 20, 3 * taille));
    resultat_import r;
    plcopen::pou_lu lu;
    if (!plcopen::lit_pou_fichier(fichier, pou, lu, r.erreur)) return r;
    r.chart = plcopen::import_sfc(lu, r.notes).construit();
    return r;
}
