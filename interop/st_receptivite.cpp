// Receptivities to and from Structured Text.
#include "interop/st_receptivite.h"

#include <cctype>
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

// ---------------------------------------------------------------- ST to kvq

enum class sorte { fin, nom, nombre, litteral, symbole };

struct jeton {
    sorte s = sorte::fin;
    std::string texte;
    std::string majuscules;  // the text in capitals, for keywords
};

std::string en_majuscules(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool lettre(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Cuts ST text into tokens; comments are dropped.
std::vector<jeton> jetons_st(const std::string& s) {
    std::vector<jeton> v;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
        if (s.compare(i, 2, "(*") == 0 || s.compare(i, 2, "/*") == 0) {
            const std::size_t f = s.find(c == '(' ? "*)" : "*/", i + 2);
            i = f == std::string::npos ? n : f + 2;
            continue;
        }
        if (s.compare(i, 2, "//") == 0) {
            const std::size_t f = s.find('\n', i);
            i = f == std::string::npos ? n : f + 1;
            continue;
        }
        jeton j;
        const std::size_t debut = i;
        if (lettre(c)) {
            j.s = sorte::nom;
            while (i < n && alnum(s[i])) ++i;
            // Members (step.X) stay with their name; a typed literal
            // (BOOL#TRUE, T#5s) is one literal.
            while (i + 1 < n && s[i] == '.' && lettre(s[i + 1]))
                for (++i; i < n && alnum(s[i]); ++i) {}
            if (i < n && s[i] == '#') {
                j.s = sorte::litteral;
                for (++i; i < n && (alnum(s[i]) || s[i] == '.' || s[i] == '#'); ++i) {}
            }
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            j.s = sorte::nombre;
            while (i < n && (alnum(s[i]) || s[i] == '.' || s[i] == '#')) ++i;
        } else if (c == '\'' || c == '"') {
            j.s = sorte::litteral;
            const std::size_t f = s.find(c, i + 1);
            i = f == std::string::npos ? n : f + 1;
        } else {
            j.s = sorte::symbole;
            static const char* const doubles[] = {":=", "<=", ">=", "<>", "**", "=>"};
            i += 1;
            for (const char* d : doubles)
                if (s.compare(debut, 2, d) == 0) i = debut + 2;
        }
        j.texte = s.substr(debut, i - debut);
        j.majuscules = en_majuscules(j.texte);
        v.push_back(j);
    }
    return v;
}

// What a parsed piece is, to know where kvq needs brackets.
enum class forme { atome, non, et, ou };

struct morceau {
    std::string texte;
    forme f = forme::atome;
};

// Recursive descent over the boolean part of ST; the first thing outside it
// ends the parse with a reason.
class lecteur_st {
public:
    lecteur_st(std::vector<jeton> j, const numero_de_etape& etape)
        : jetons_(std::move(j)), etape_(etape) {}

    traduction_st lit() {
        traduction_st r;
        if (jetons_.empty()) {
            r.exprimable = true;
            return r;
        }
        const morceau m = ou();
        if (raison_.empty() && courant().s != sorte::fin) raison_ = pourquoi(courant());
        r.exprimable = raison_.empty();
        if (r.exprimable) r.texte = m.texte;
        r.raison = raison_;
        return r;
    }

private:
    const jeton& courant() const {
        static const jeton fin;
        return i_ < jetons_.size() ? jetons_[i_] : fin;
    }
    bool est(const char* mot) const { return courant().majuscules == mot; }

    static std::string pourquoi(const jeton& j) {
        const std::string& m = j.majuscules;
        if (j.s == sorte::fin) return "the condition ends too early";
        if (m == "XOR") return "XOR";
        if (m == "=" || m == "<>" || m == "<" || m == ">" || m == "<=" || m == ">=")
            return "a comparison ('" + j.texte + "')";
        if (m == "+" || m == "-" || m == "*" || m == "/" || m == "**" || m == "MOD")
            return "arithmetic ('" + j.texte + "')";
        if (m == ":=" || m == ";") return "a statement ('" + j.texte + "')";
        if (j.s == sorte::nombre || j.s == sorte::litteral) return "the literal '" + j.texte + "'";
        return "'" + j.texte + "'";
    }

    void echec(const std::string& r) {
        if (raison_.empty()) raison_ = r;
    }

    // Terms joined by an operator, in brackets where kvq, which gives its
    // operators no precedence, needs them to keep ST's grouping.
    static morceau joint(const std::vector<morceau>& termes, forme f, const char* operateur) {
        if (termes.size() == 1) return termes[0];
        morceau r{"", f};
        for (std::size_t k = 0; k < termes.size(); ++k) {
            if (k) r.texte += operateur;
            const bool crochets = termes[k].f == forme::ou || (f == forme::ou && termes[k].f == forme::et);
            r.texte += crochets ? "(" + termes[k].texte + ")" : termes[k].texte;
        }
        return r;
    }

    morceau ou() {
        std::vector<morceau> termes{et()};
        while (raison_.empty() && est("OR")) {
            ++i_;
            termes.push_back(et());
        }
        return joint(termes, forme::ou, " + ");
    }

    morceau et() {
        std::vector<morceau> facteurs{unaire()};
        while (raison_.empty() && (est("AND") || est("&"))) {
            ++i_;
            facteurs.push_back(unaire());
        }
        return joint(facteurs, forme::et, " * ");
    }

    morceau unaire() {
        if (!est("NOT")) return primaire();
        ++i_;
        const morceau m = unaire();
        const bool crochets = m.f == forme::et || m.f == forme::ou;
        return {crochets ? "!(" + m.texte + ")" : "!" + m.texte, forme::non};
    }

    morceau primaire() {
        if (!raison_.empty()) return {};
        const jeton j = courant();
        if (j.texte == "(") {
            ++i_;
            const morceau m = ou();
            if (raison_.empty() && courant().texte != ")") echec(pourquoi(courant()));
            ++i_;
            return m;
        }
        ++i_;
        const std::string& m = j.majuscules;
        if (m == "TRUE" || m == "BOOL#TRUE" || m == "BOOL#1" || (j.s == sorte::nombre && j.texte == "1"))
            return {"1", forme::atome};
        if (m == "FALSE" || m == "BOOL#FALSE" || m == "BOOL#0" || (j.s == sorte::nombre && j.texte == "0"))
            return {"0", forme::atome};
        if (j.s != sorte::nom || m == "OR" || m == "AND" || m == "XOR" || m == "MOD") {
            echec(pourquoi(j));
            return {};
        }
        if (courant().texte == "(") {
            echec("a function call ('" + j.texte + "')");
            return {};
        }
        const std::size_t point = j.texte.find('.');
        if (point == std::string::npos) return {j.texte, forme::atome};
        const std::string nom = j.texte.substr(0, point);
        const std::string numero = etape_ ? etape_(nom) : std::string();
        if (numero.empty() || en_majuscules(j.texte.substr(point + 1)) != "X") {
            echec("the member '" + j.texte + "'");
            return {};
        }
        return {"X" + numero, forme::atome};
    }

    std::vector<jeton> jetons_;
    std::size_t i_ = 0;
    const numero_de_etape& etape_;
    std::string raison_;
};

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

traduction_st st_vers_receptivite(const std::string& st, const numero_de_etape& etape) {
    return lecteur_st(jetons_st(st), etape).lit();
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
