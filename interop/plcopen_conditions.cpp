// Conditions of imported transitions.
#include "interop/plcopen_conditions.h"

#include "interop/plcopen_import_textes.h"
#include "interop/st_jetons.h"

namespace plcopen {

// A text over 200 bytes keeps its first 200 and gets "..." appended, so a 250-byte code is quoted
// as 203 bytes.
std::string extrait(const std::string& texte) {
    return texte.size() > 200 ? texte.substr(0, 200) + "..." : texte;
}

// Accepts only one statement of the form `name := expression`, with or without a closing
// semicolon; it needs at least three tokens before that semicolon.
bool affectation(const std::string& code, std::string& variable, std::string& expression) {
    const std::vector<st::jeton> j = st::jetons(code);
    std::size_t fin = j.size();
    // A single trailing ";" is dropped before counting, so "X := A;" gives fin = 3.
    if (fin > 0 && j[fin - 1].texte == ";") --fin;
    if (fin < 3 || j[0].s != st::sorte::nom || j[1].texte != ":=") return false;
    // Any other ";" or ":=" means more than one statement, which is refused.
    for (std::size_t k = 2; k < fin; ++k)
        if (j[k].texte == ";" || j[k].texte == ":=") return false;
    variable = j[0].texte;
    // The expression is cut from the code by its tokens' places, so that a
    // comment before the assignment or after its end stays out of it.
    const std::size_t debut = j[1].debut + 2;
    // The expression runs from just after ":=", its leading spaces kept, to the end of the last
    // token: "X := A AND B;" gives " A AND B".
    expression = code.substr(debut, j[fin - 1].debut + j[fin - 1].texte.size() - debut);
    return true;
}

// Keeps references to the POU, the signals and the notes, which must outlive this object.
conditions_import::conditions_import(const pou_lu& pou, const std::unordered_map<unsigned long, int>& par_id,
                                     std::size_t budget, signaux_import& signaux, std::vector<std::string>& notes)
    : pou_(pou), signaux_(signaux), notes_(notes), reseau_(pou.elements, par_id, budget) {}

std::string conditions_import::receptivite(const element_lu& e, int numero, const numero_de_etape& etape) {
    // A "receptivity" value of kvq's own is taken as it stands, before the condition's kind is
    // looked at.
    if (e.a_kvq && e.kvq.count("receptivity")) return e.kvq.at("receptivity");
    const std::string qui = "transition T" + std::to_string(numero);
    const std::string sans_condition = "T" + std::to_string(numero) + "_condition";
    std::string st;
    switch (e.condition) {
        case element_lu::aucune: return entiere(qui, sans_condition, "it has no condition");
        case element_lu::autre_langage: {
            long n = 0;
            // The inline name is used for the new input unless numero_de_transition accepts it; in
            // that case the name "T<n>_condition" is used instead.
            const bool nomme = !e.nom_inline.empty() && !numero_de_transition(e.nom_inline, n);
            return entiere(qui, nomme ? e.nom_inline : sans_condition,
                           "kvq cannot express a condition written in " + e.texte_condition + " ('" +
                               extrait(e.code_condition) + "')");
        }
        case element_lu::connexion: {
            std::string raison;
            if (!reseau_.texte(e.sources_condition, st, raison))
                return entiere(qui, sans_condition, "kvq cannot read the network that gives its condition (" + raison + ")");
            break;
        }
        case element_lu::reference: {
            st = code_de_reference(e.texte_condition);
            // An unknown reference gives an empty code, so it is handled like code that is not an
            // expression: the reference's name becomes the new input.
            if (st.empty() || !st_expression(st))
                return entiere(qui, e.texte_condition,
                               "kvq cannot express the transition code '" + e.texte_condition + "'" +
                                   (st.empty() ? std::string() : " ('" + extrait(st) + "')"));
            break;
        }
        case element_lu::st: st = e.texte_condition; break;
    }
    // An empty condition gives an empty receptivity for a POU kvq wrote, with no note; otherwise
    // it becomes a new input.
    if (st::jetons(st).empty())
        return pou_.a_kvq ? std::string() : entiere(qui, sans_condition, "its condition is empty");
    // The parentheses make NOT cover the whole condition: "A OR B" becomes "NOT (A OR B)".
    if (e.negation) st = "NOT (" + st + ")";
    return traduit(st, qui, etape);
}

std::string conditions_import::traduit(const std::string& st, const std::string& qui, const numero_de_etape& etape) {
    vocabulaire_st v;
    v.etape = etape;
    v.temporisations = true;
    v.variable = [this](const std::string& nom) { return signaux_.lue(nom); };
    // This captures `qui` by reference, so it holds only during the call to st_vers_receptivite;
    // each piece it replaces adds one note.
    v.remplacant = [&](const std::string& piece, const std::string& raison) {
        const std::string n = signaux_.remplacant(piece, nom_parlant(piece));
        notes_.push_back(qui + ": kvq cannot express '" + extrait(piece) + "' (" + raison + "); the new input '" + n +
                         "' stands for it");
        return n;
    };
    return st_vers_receptivite(st, v).texte;
}

// A condition kvq takes whole as one new input, named after it.
std::string conditions_import::entiere(const std::string& qui, const std::string& nom, const std::string& pourquoi) {
    const std::string n = signaux_.remplacant("\n" + qui, nom);
    notes_.push_back(qui + ": " + pourquoi + "; the new input '" + n + "' stands for it");
    return n;
}

// The ST code of a POU transition, as an expression: `Name := expr;` gives
// expr.
std::string conditions_import::code_de_reference(const std::string& nom) const {
    const auto code = pou_.code_transitions.find(nom);
    if (code == pou_.code_transitions.end()) return std::string();
    std::string st = code->second;
    const std::vector<st::jeton> j = st::jetons(st);
    // The header is stripped only when its name matches `nom` ignoring case. Any other code is
    // kept whole.
    if (j.size() > 2 && j[0].s == st::sorte::nom && j[0].majuscules == st::en_majuscules(nom) && j[1].texte == ":=") {
        st = st.substr(st.find(":=") + 2);
        const std::size_t fin = st.find_last_not_of(" \t\r\n");
        // Erasing from the semicolon also drops the spaces after it: "T1 := A ;\n" gives " A ".
        if (fin != std::string::npos && st[fin] == ';') st.erase(fin);
    }
    return st;
}

}  // namespace plcopen
