// FBD and LD condition networks as ST text.
#include "interop/plcopen_reseau.h"

#include "interop/st_jetons.h"

namespace plcopen {
namespace {

// True when the text is one operand, needing no brackets around it.
bool simple(const std::string& t) {
    // Holds only for a nonempty run of letters, digits, '_', '.' and '#', so `Timer1.Q` or `T#5s`
    // stay bare while anything with a space or operator, such as `a AND b`, gets brackets from
    // groupe; an empty text is bracketed as "()".
    if (t.empty()) return false;
    for (char c : t) {
        const bool mot = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '.' || c == '#';
        if (!mot) return false;
    }
    return true;
}

// "a OR b" becomes "(a OR b)", "x" stays "x", so operators joined around it keep their grouping.
std::string groupe(const std::string& t) { return simple(t) ? t : "(" + t + ")"; }

// "x" gives "NOT x" and "a AND b" gives "NOT (a AND b)".
std::string nie(const std::string& t) { return "NOT " + groupe(t); }

// An element in messages: its tag, then its localId when it had one, as "contact (localId 7)".
std::string designation(const element_lu& e) {
    return e.balise + (e.a_id ? " (localId " + std::to_string(e.id) + ")" : std::string());
}

// The ST operator for a comparison block's upper-case type; nullptr for any other type, which
// calcule uses as its test for a comparison.
const char* comparaison(const std::string& type) {
    static const std::pair<const char*, const char*> ops[] = {{"GT", ">"},  {"GE", ">="}, {"EQ", "="},
                                                              {"NE", "<>"}, {"LT", "<"},  {"LE", "<="}};
    for (const auto& o : ops)
        if (type == o.first) return o.second;
    return nullptr;
}

}  // namespace

// Every element starts unused; connectors are indexed by name, and for a repeated name emplace
// keeps the first one.
reseau_st::reseau_st(const std::deque<element_lu>& elements, const std::unordered_map<unsigned long, int>& par_id,
                     std::size_t budget)
    : el_(elements), par_id_(par_id), utilises_(elements.size(), 0), budget_(budget) {
    for (std::size_t i = 0; i < el_.size(); ++i)
        if (el_[i].g == element_lu::connecteur) connecteurs_.emplace(el_[i].nom, static_cast<int>(i));
}

// Appends one key per connection, resolving its refLocalId through par_id_; the output parameter
// is kept only when the producer is a block, so any other producer has one key whatever the
// connection names. Stops at the first unknown id, with deps possibly half filled.
bool reseau_st::cles(const std::vector<connexion_lue>& sources, std::vector<cle>& deps, std::string& raison) const {
    for (const connexion_lue& k : sources) {
        const auto it = par_id_.find(k.ref);
        if (it == par_id_.end()) {
            raison = "a connection from the unknown localId " + std::to_string(k.ref);
            return false;
        }
        deps.push_back({it->second, el_[static_cast<std::size_t>(it->second)].g == element_lu::bloc ? k.parametre : ""});
    }
    return true;
}

// Lists the keys whose texts the element's text is built from: rails and inVariables need none,
// contacts, coils and connectors their connections, a continuation its connector, a block its
// connected inputs.
bool reseau_st::dependances(const cle& c, std::vector<cle>& deps, std::string& raison) const {
    const element_lu& e = el_[static_cast<std::size_t>(c.first)];
    switch (e.g) {
        case element_lu::rail_gauche: return true;
        case element_lu::variable_entree:
            if (!e.expression.empty()) return true;
            raison = designation(e) + " has no expression";
            return false;
        case element_lu::contact:
        case element_lu::bobine:
        case element_lu::connecteur:
            if (e.sources.empty()) {
                raison = designation(e) + " is connected to nothing";
                return false;
            }
            if (e.g == element_lu::contact && e.variable.empty()) {
                raison = designation(e) + " names no variable";
                return false;
            }
            return cles(e.sources, deps, raison);
        case element_lu::continuation: {
            const auto it = connecteurs_.find(e.nom);
            if (it == connecteurs_.end()) {
                raison = designation(e) + " continues no connector named '" + e.nom + "'";
                return false;
            }
            deps.push_back({it->second, ""});
            return true;
        }
        case element_lu::bloc:
            for (const entree_bloc& b : e.entrees_bloc) {
                // An unconnected EN input is optional and skipped; any other unconnected input
                // fails.
                if (b.sources.empty() && st::en_majuscules(b.parametre) == "EN") continue;
                if (b.sources.empty()) {
                    raison = designation(e) + ": its input " + b.parametre + " is connected to nothing";
                    return false;
                }
                if (!cles(b.sources, deps, raison)) return false;
            }
            return true;
        // Steps, transitions, comments and the other SFC elements cannot sit inside a condition
        // network.
        default:
            raison = "the network reaches " + designation(e);
            return false;
    }
}

// Every key here has its text already, since evalue or dependances resolved these sources first,
// so cles is not checked again. One source is taken as it is; several are ORed with brackets: "a"
// and "b AND c" give "a OR (b AND c)".
std::string reseau_st::valeur(const std::vector<connexion_lue>& sources) const {
    std::vector<cle> deps;
    std::string raison;
    cles(sources, deps, raison);
    std::string s;
    for (const cle& d : deps) {
        const std::string& t = textes_.at(d);
        if (!s.empty()) s += " OR ";
        s += deps.size() > 1 ? groupe(t) : t;
    }
    return s;
}

std::string reseau_st::calcule(const cle& c) const {
    const element_lu& e = el_[static_cast<std::size_t>(c.first)];
    switch (e.g) {
        case element_lu::rail_gauche: return "TRUE";
        case element_lu::variable_entree: return e.nie ? nie(e.expression) : e.expression;
        case element_lu::contact: {
            std::string v = e.variable;
            if (e.front == "rising") v = "R_TRIG(" + v + ")";
            else if (e.front == "falling") v = "F_TRIG(" + v + ")";
            if (e.nie) v = nie(v);
            const std::string amont = valeur(e.sources);
            // A contact fed straight from the rail gives just its variable; after contact a,
            // contact x gives "a AND x".
            return st::en_majuscules(amont) == "TRUE" ? v : groupe(amont) + " AND " + groupe(v);
        }
        case element_lu::bobine:
        case element_lu::connecteur: return valeur(e.sources);
        case element_lu::continuation: return textes_.at({connecteurs_.at(e.nom), ""});
        default: break;
    }
    // A block.
    std::vector<std::string> entrees;
    for (const entree_bloc& b : e.entrees_bloc) {
        if (b.sources.empty()) continue;
        const std::string v = valeur(b.sources);
        entrees.push_back(b.nie ? nie(v) : v);
    }
    const std::string type = st::en_majuscules(e.type_bloc);
    std::string s;
    // Inputs "a" and "b OR c" into an AND block give "a AND (b OR c)".
    if ((type == "AND" || type == "OR" || type == "XOR") && !entrees.empty()) {
        for (const std::string& v : entrees) s += (s.empty() ? "" : " " + type + " ") + groupe(v);
    } else if (type == "NOT" && entrees.size() == 1) {
        s = nie(entrees[0]);
    } else if (comparaison(type) && entrees.size() == 2) {
        s = groupe(entrees[0]) + " " + comparaison(type) + " " + groupe(entrees[1]);
    } else if (!e.nom.empty()) {
        // A function block instance: the output the connection names.
        std::string sortie = c.second;
        // With no output parameter in the connection, the first declared output is taken, or Q
        // when none is declared.
        if (sortie.empty()) sortie = e.sorties_bloc.empty() ? "Q" : e.sorties_bloc.front().first;
        s = e.nom + "." + sortie;
    } else {
        s = e.type_bloc + "(";
        for (std::size_t k = 0; k < entrees.size(); ++k) s += (k ? ", " : "") + entrees[k];
        s += ")";
    }
    // A negated output wraps the whole text; a key without parameter means the first output, as
    // above.
    for (const auto& sortie : e.sorties_bloc)
        if (sortie.second && (c.second.empty() ? &sortie == &e.sorties_bloc.front() : sortie.first == c.second))
            return nie(s);
    return s;
}

// A depth-first walk without recursion: a frame's first visit pushes its missing dependencies, its
// second visit, once they all have texts, computes its own, so a deep network cannot overflow the
// call stack.
bool reseau_st::evalue(const cle& racine, std::string& raison) {
    struct cadre {
        cle c;
        bool ouvert;
    };
    // A dependency still open is an ancestor of the current element, so reaching it means a cycle.
    std::map<cle, char> en_cours;  // opened and not yet written: a way round the network
    std::vector<cadre> pile{{racine, false}};
    // A failure fails every element on the way to it, once for all the
    // conditions that reach them.
    const auto echoue = [&]() {
        // Only opened frames have been shown to depend on the failure; frames still waiting to be
        // opened are left unmarked.
        for (const cadre& k : pile)
            if (k.ouvert) echecs_.emplace(k.c, raison);
        return false;
    };
    while (!pile.empty()) {
        // An element that failed for an earlier condition fails again at once with its stored
        // reason, without walking its network.
        if (const auto echec = echecs_.find(pile.back().c); echec != echecs_.end()) {
            raison = echec->second;
            return echoue();
        }
        // A key pushed by two parents may be computed by the time it is reached again.
        if (textes_.count(pile.back().c)) {
            pile.pop_back();
            continue;
        }
        if (!pile.back().ouvert) {
            const cle c = pile.back().c;
            pile.back().ouvert = true;
            en_cours[c] = 1;
            std::vector<cle> deps;
            if (!dependances(c, deps, raison)) return echoue();
            for (const cle& d : deps) {
                if (textes_.count(d)) continue;
                if (en_cours.count(d)) {
                    raison = "the network loops back into " + designation(el_[static_cast<std::size_t>(d.first)]);
                    return echoue();
                }
                pile.push_back({d, false});
            }
            continue;
        }
        const cle c = pile.back().c;
        pile.pop_back();
        en_cours.erase(c);
        std::string t = calcule(c);
        // The frame is pushed back as opened so that echoue records it among the failures as well.
        if (t.size() > budget_) {
            pile.push_back({c, true});
            raison = "the network gives a condition too long to translate";
            return echoue();
        }
        // Each text is charged once, when computed; later conditions reuse it from textes_ at no
        // cost.
        budget_ -= t.size();
        textes_.emplace(c, std::move(t));
        utilises_[static_cast<std::size_t>(c.first)] = 1;
    }
    return true;
}

// Resolves the connections, evaluates each producer, then ORs their texts; the composed condition
// is charged to the same budget as the element texts.
bool reseau_st::texte(const std::vector<connexion_lue>& sources, std::string& st, std::string& raison) {
    std::vector<cle> deps;
    if (sources.empty()) {
        raison = "the condition's connection is connected to nothing";
        return false;
    }
    if (!cles(sources, deps, raison)) return false;
    for (const cle& d : deps)
        if (!evalue(d, raison)) return false;
    st = valeur(sources);
    if (st.size() > budget_) {
        raison = "the network gives a condition too long to translate";
        return false;
    }
    budget_ -= st.size();
    return true;
}

}  // namespace plcopen
