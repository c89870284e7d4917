// Receptivities to and from Structured Text.
#include "interop/st_receptivite.h"

#include <cstddef>
#include <string>
#include <vector>

#include "check/receptivity_check.h"
#include "check/receptivity_vocabulary.h"

namespace {

// ---------------------------------------------------------------- kvq to ST

bool prefixe_kvq(const std::string& t) { return operateur_de(t) == operateur_receptivite::non; }

// The step variable `t` when it names a step by its number, else false.
bool variable_etape_numerotee(const std::string& t, reference_etape& r) {
    return decoupe_variable_etape(t, r) && numero_etape_en_chiffres(r.numero);
}

bool front_descendant(const std::string& t) {
    reference_etape r;
    return variable_etape_numerotee(t, r) && r.genre == variable_etape::front_descendant;
}

// A temporisation's V: a step's activity or a word (an input).
bool variable_de_temporisation(std::string_view v) {
    reference_etape r;
    if (decoupe_variable_etape(v, r)) return r.genre == variable_etape::activite && numero_etape_en_chiffres(r.numero);
    if (v.empty() || (v[0] >= '0' && v[0] <= '9')) return false;
    for (char c : v)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool temporisation(const std::string& t, temporisation_lue& lue) {
    return t.find('/') != std::string::npos && lire_temporisation(t, variable_de_temporisation, lue);
}

// An ST time literal.
std::string duree_st(duree_ms ms) {
    if (ms % 60000 == 0) return "T#" + std::to_string(ms / 60000) + "m";
    if (ms % 1000 == 0) return "T#" + std::to_string(ms / 1000) + "s";
    return "T#" + std::to_string(ms) + "ms";
}

// The ST of a step variable, with "NOT " before a falling edge.
std::string etape_st(const reference_etape& r) {
    const std::string pas = nom_d_etape(r.numero) + ".X";
    return r.genre == variable_etape::front_descendant ? "NOT " + pas : pas;
}

// A step's activity delayed, t1/Xn, is what ST says with the step's time:
// (Sn.X AND Sn.T >= T#t1). Other temporisations have no inline ST form:
// their variable is the nearest thing.
std::string temporisation_st(const temporisation_lue& t) {
    reference_etape r;
    const bool etape = decoupe_variable_etape(t.variable, r);
    if (etape && t.t1 > 0 && t.t2 == 0)
        return "(" + etape_st(r) + " AND " + nom_d_etape(r.numero) + ".T >= " + duree_st(t.t1) + ")";
    return etape ? etape_st(r) : std::string(t.variable);
}

std::string operande_st(const std::string& t) {
    bool vrai = false;
    if (est_constante(t, vrai)) return vrai ? "TRUE" : "FALSE";
    if (t == mot_tick) return "TRUE";
    temporisation_lue tempo;
    if (temporisation(t, tempo)) return temporisation_st(tempo);
    reference_etape r;
    if (!variable_etape_numerotee(t, r)) return t;
    return etape_st(r);
}

// Joins the pieces with one space, none inside brackets.
std::string joint(const std::vector<std::string>& morceaux) {
    std::string s;
    for (const std::string& m : morceaux) {
        if (!s.empty() && s.back() != '(' && m != ")") s += ' ';
        s += m;
    }
    return s;
}

// A boolean part of a kvq receptivity in ST. Several prefix operators in a
// row nest in brackets, since ST takes one NOT before an operand.
std::string partie_vers_st(const std::string& texte) {
    std::vector<std::string> jetons;
    for (std::size_t pos = 0; pos < texte.size();) {
        std::string t = jeton_receptivite(texte, pos, true);
        if (!t.empty() && t != " ") jetons.push_back(t);
    }
    std::vector<std::string> morceaux;
    std::vector<int> fermetures{0};  // brackets to close when the operand at each depth ends
    auto operande_fini = [&]() {
        for (; fermetures.back() > 0; --fermetures.back()) morceaux.push_back(")");
    };
    for (std::size_t i = 0; i < jetons.size(); ++i) {
        const std::string& t = jetons[i];
        const operateur_receptivite op = operateur_de(t);
        if (op == operateur_receptivite::ou) {
            morceaux.push_back("OR");
        } else if (op == operateur_receptivite::et) {
            morceaux.push_back("AND");
        } else if (op == operateur_receptivite::non) {
            const bool imbrique = i + 1 < jetons.size() &&
                                  (prefixe_kvq(jetons[i + 1]) || front_descendant(jetons[i + 1]));
            morceaux.push_back("NOT");
            if (imbrique) {
                morceaux.push_back("(");
                ++fermetures.back();
            }
        } else if (est_crochet_ouvrant(t)) {
            morceaux.push_back("(");
            fermetures.push_back(0);
        } else if (est_crochet_fermant(t)) {
            if (fermetures.size() > 1) {
                operande_fini();
                fermetures.pop_back();
            }
            morceaux.push_back(")");
            operande_fini();
        } else {
            morceaux.push_back(operande_st(t));
            operande_fini();
        }
    }
    while (!fermetures.empty()) {
        operande_fini();
        fermetures.pop_back();
    }
    return joint(morceaux);
}

bool vide(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string receptivite_vers_st(const std::string& receptivite) {
    const parties_receptivite parties = decoupe_receptivite(receptivite);
    if (!parties.avec_evenement) return partie_vers_st(receptivite);
    const std::string& evenement = parties.evenement;
    const std::string& booleen = parties.booleen;
    if (vide(evenement)) return partie_vers_st(booleen);
    if (vide(booleen)) return partie_vers_st(evenement);
    return "(" + partie_vers_st(evenement) + ") AND (" + partie_vers_st(booleen) + ")";
}

bool receptivite_exacte_en_st(const std::string& receptivite) {
    vocabulaire_st v;
    v.etape = [](const std::string& nom) { return numero_du_nom_d_etape(nom); };
    v.temporisations = true;
    const traduction_st t = st_vers_receptivite(receptivite_vers_st(receptivite), v);
    return t.exprimable && t.texte == receptivite;
}

bool receptivite_hors_st(const std::string& receptivite) {
    if (receptivite.find(':') != std::string::npos) return true;
    for (std::size_t pos = 0; pos < receptivite.size();) {
        const std::string t = jeton_receptivite(receptivite, pos, true);
        reference_etape r;
        temporisation_lue tempo;
        if (t == mot_tick || (variable_etape_numerotee(t, r) && r.genre != variable_etape::activite))
            return true;
        if (temporisation(t, tempo) && !(decoupe_variable_etape(tempo.variable, r) && tempo.t1 > 0 && tempo.t2 == 0))
            return true;
    }
    return false;
}
