// Receptivities to and from Structured Text.
#include "interop/st_receptivite.h"

#include <cstddef>
#include <string>
#include <vector>

#include "check/Stringexp.h"
#include "check/receptivity_check.h"

namespace {

// ---------------------------------------------------------------- kvq to ST

bool chiffres(const std::string& s, std::size_t debut) {
    if (s.size() <= debut) return false;
    for (std::size_t i = debut; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool prefixe_kvq(const std::string& t) { return t == "!" || t == "not" || t == "NOT"; }
bool front_montant(const std::string& t) { return t.compare(0, 2, "RE") == 0 && chiffres(t, 2); }
bool front_descendant(const std::string& t) { return t.compare(0, 2, "FE") == 0 && chiffres(t, 2); }

std::string operande_st(const std::string& t) {
    if (t == "1") return "TRUE";
    if (t == "0") return "FALSE";
    if (t == "tick") return "TRUE";
    if (t[0] == 'X' && chiffres(t, 1)) return "S" + t.substr(1) + ".X";
    if (front_montant(t)) return "S" + t.substr(2) + ".X";
    if (front_descendant(t)) return "NOT S" + t.substr(2) + ".X";
    return t;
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
        std::string t = next_expression_token(texte, pos);
        if (!t.empty() && t != " ") jetons.push_back(t);
    }
    std::vector<std::string> morceaux;
    std::vector<int> fermetures{0};  // brackets to close when the operand at each depth ends
    auto operande_fini = [&]() {
        for (; fermetures.back() > 0; --fermetures.back()) morceaux.push_back(")");
    };
    for (std::size_t i = 0; i < jetons.size(); ++i) {
        const std::string& t = jetons[i];
        if (t == "+" || t == "or" || t == "OR") {
            morceaux.push_back("OR");
        } else if (t == "*" || t == "and" || t == "AND") {
            morceaux.push_back("AND");
        } else if (prefixe_kvq(t)) {
            const bool imbrique = i + 1 < jetons.size() &&
                                  (prefixe_kvq(jetons[i + 1]) || front_descendant(jetons[i + 1]));
            morceaux.push_back(imbrique ? "NOT (" : "NOT");
            if (imbrique) ++fermetures.back();
        } else if (t == "(" || t == "[") {
            morceaux.push_back("(");
            fermetures.push_back(0);
        } else if (t == ")" || t == "]") {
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
        return nom.size() > 1 && nom[0] == 'S' && chiffres(nom, 1) ? nom.substr(1) : std::string();
    };
    const traduction_st t = st_vers_receptivite(receptivite_vers_st(receptivite), numero_du_nom);
    return t.exprimable && t.texte == receptivite;
}

bool receptivite_hors_st(const std::string& receptivite) {
    if (receptivite.find(':') != std::string::npos) return true;
    for (std::size_t pos = 0; pos < receptivite.size();) {
        const std::string t = next_expression_token(receptivite, pos);
        if (t == "tick" || front_montant(t) || front_descendant(t)) return true;
    }
    return false;
}
