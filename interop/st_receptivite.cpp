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

std::string operande_st(const std::string& t) {
    bool vrai = false;
    if (est_constante(t, vrai)) return vrai ? "TRUE" : "FALSE";
    if (t == mot_tick) return "TRUE";
    reference_etape r;
    if (!variable_etape_numerotee(t, r)) return t;
    const std::string pas = nom_d_etape(r.numero) + ".X";
    return r.genre == variable_etape::front_descendant ? "NOT " + pas : pas;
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
            morceaux.push_back(imbrique ? "NOT (" : "NOT");
            if (imbrique) ++fermetures.back();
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
    // "NOT (" is one piece: split it so the join keeps its space.
    std::vector<std::string> separes;
    for (const std::string& m : morceaux) {
        if (m == "NOT (") {
            separes.push_back("NOT");
            separes.push_back("(");
        } else {
            separes.push_back(m);
        }
    }
    return joint(separes);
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
    const numero_de_etape numero_du_nom = [](const std::string& nom) {
        return numero_du_nom_d_etape(nom);
    };
    const traduction_st t = st_vers_receptivite(receptivite_vers_st(receptivite), numero_du_nom);
    return t.exprimable && t.texte == receptivite;
}

bool receptivite_hors_st(const std::string& receptivite) {
    if (receptivite.find(':') != std::string::npos) return true;
    for (std::size_t pos = 0; pos < receptivite.size();) {
        const std::string t = jeton_receptivite(receptivite, pos, true);
        reference_etape r;
        if (t == mot_tick ||
            (variable_etape_numerotee(t, r) && r.genre != variable_etape::activite))
            return true;
    }
    return false;
}
