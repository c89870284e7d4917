// Names and texts of an imported chart.
#include "interop/plcopen_import_textes.h"

#include <algorithm>
#include <climits>

#include "check/receptivity_vocabulary.h"
#include "gtfile/gt_text_rules.h"
#include "interop/st_jetons.h"

namespace plcopen {
namespace {

// Only ASCII letters, digits and '_' count, so each byte of a non-ASCII character fails and is
// treated as a non-word character.
bool caractere_de_mot(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string remplace(const std::string& s, char par) {
    std::string r = s;
    for (char& c : r) {
        // Each character is tested alone, so a character that is writable on its own is kept even
        // where the whole text was refused.
        if (gt_quoted_text_writable(std::string(1, c))) continue;
        // With '?', tabs and line ends become spaces and other unwritable characters become '?';
        // with '_', all of them become '_'.
        c = (c == '\t' || c == '\n' || c == '\r') && par == '?' ? ' ' : par;
    }
    return r;
}

void rend_lisible(std::string& texte, char par, const std::string& quoi, std::vector<std::string>& notes) {
    // A text that is already writable is left as it is and adds no note; otherwise it adds exactly
    // one note, naming the old and the new text.
    if (gt_quoted_text_writable(texte)) return;
    const std::string nouveau = remplace(texte, par);
    notes.push_back(quoi + ": '" + texte + "' holds characters a chart file cannot; written '" + nouveau + "'");
    texte = nouveau;
}

// Operand words kvq gives a meaning of its own: operators, constants, the
// tick and step variables.
bool lu_autrement(const std::string& n) {
    // `valeur` and `r` only receive outputs of the tests and are then dropped.
    bool valeur = false;
    reference_etape r;
    return operateur_de(n) != operateur_receptivite::aucun || est_constante(n, valeur) || n == mot_tick ||
           (decoupe_variable_etape(n, r) && numero_etape_en_chiffres(r.numero));
}

}  // namespace

std::string nom_de_signal(const std::string& nom) {
    std::string s = nom;
    for (char& c : s)
        if (!caractere_de_mot(c)) c = '_';
    if (s.empty()) return "signal";
    // A leading digit or a word kvq reads as an operator, constant, tick or step variable gets
    // "v_", so it stays one plain operand; for example "3a" gives "v_3a".
    if ((s[0] >= '0' && s[0] <= '9') || lu_autrement(s)) s = "v_" + s;
    return s;
}

std::string nom_parlant(const std::string& piece) {
    static const std::pair<const char*, const char*> mots[] = {
        {">=", "ge"},   {"<=", "le"},  {"<>", "ne"},    {">", "gt"},    {"<", "lt"},   {"=", "eq"},
        {"+", "plus"},  {"-", "minus"}, {"**", "pow"},  {"*", "times"}, {"/", "div"},  {":=", "set"},
        {"&", "and"},   {"AND", "and"}, {"OR", "or"},   {"XOR", "xor"}, {"NOT", "not"}, {"MOD", "mod"}};
    std::string s;
    for (const st::jeton& j : st::jetons(piece)) {
        std::string mot = j.texte;
        for (const auto& m : mots)
            if (j.majuscules == m.first) mot = m.second;
        // Quotes are stripped from string literals: 'on' gives on.
        if (j.s == st::sorte::litteral && (mot[0] == '\'' || mot[0] == '"')) mot = mot.substr(1, mot.size() - 2);
        // Example: `WDT > 5` gives the tokens WDT, > and 5, which build "WDT_gt_5_".
        for (char c : mot) s += caractere_de_mot(c) ? c : '_';
        s += '_';
    }
    std::string r;
    for (char c : s)
        if (c != '_' || (!r.empty() && r.back() != '_')) r += c;
    while (!r.empty() && r.back() == '_') r.pop_back();
    if (r.size() > 40) {
        const std::size_t coupure = r.rfind('_', 40);
        // The name is cut at the last '_' at or before index 40 when that '_' lies at index 20 or
        // later, so a word is not split; otherwise it is cut hard at 40 characters.
        r = r.substr(0, coupure != std::string::npos && coupure >= 20 ? coupure : 40);
    }
    return nom_de_signal(r.empty() ? "condition" : r);
}

long numero_de_nom(const std::string& nom, char prefixe) {
    // The prefix plus at most ten digits keeps std::stol within range.
    if (nom.empty() || nom[0] != prefixe || nom.size() > 11 ||
        !numero_etape_en_chiffres(std::string_view(nom).substr(1)))
        return -1;
    const long v = std::stol(nom.substr(1));
    // Numbers above INT_MAX are refused, because the chart file holds 32-bit numbers.
    return v <= INT_MAX ? v : -1;
}

bool numero_de_transition(const std::string& nom, long& numero) {
    const bool negatif = nom.size() > 1 && nom[0] == 'T' && nom[1] == '-';
    // For example, "T-3" is read as "T3", which gives 3 and then -3; "T-0" is refused.
    const long v = numero_de_nom(negatif ? "T" + nom.substr(2) : nom, 'T');
    if (v < 0 || (negatif && v == 0)) return false;
    numero = negatif ? -v : v;
    return true;
}

bool numero_lisible(const std::string& numero) { return gt_step_number_fault(numero).empty(); }

long numero_final(const std::string& nom) {
    std::size_t debut = nom.size();
    while (debut > 0 && nom[debut - 1] >= '0' && nom[debut - 1] <= '9') --debut;
    if (debut == nom.size()) return -1;
    const std::string chiffres_finaux = nom.substr(debut);
    if (!numero_lisible(chiffres_finaux)) return -1;
    return std::stol(chiffres_finaux);
}

bool numeros_libres::prend(long n) {
    if (!pris_.insert(n).second) return false;
    plus_haut_ = std::max(plus_haut_, n);
    return true;
}

long numeros_libres::suivant() {
    // While the highest taken number is below INT_MAX, the next number is one past it; for
    // example, with {3, 7} taken the next is 8.
    if (plus_haut_ < INT_MAX) {
        prend(plus_haut_ + 1);
        return plus_haut_;
    }
    while (pris_.count(libre_)) ++libre_;
    pris_.insert(libre_);
    return libre_;
}

std::string nom_de_module(const pou_lu& pou, std::vector<std::string>& notes) {
    // kvq's own module name is used only when the POU carries kvq data and the name is writable;
    // in that case no note is added.
    if (pou.a_kvq && pou.kvq.count("module") && gt_module_name_writable(pou.kvq.at("module")))
        return pou.kvq.at("module");
    std::string nom = pou.nom;
    for (char& c : nom)
        if (!caractere_de_mot(c)) c = '_';
    if (!gt_module_name_writable(nom)) nom = "pou_" + nom;
    // A note is added only when the name actually changed.
    if (nom != pou.nom)
        notes.push_back("the POU's name '" + pou.nom + "' is not a chart name; the chart is named '" + nom + "'");
    return nom;
}

void rend_lisible(tpen_fichier& f, std::vector<std::string>& notes) {
    for (auto* table : {&f.table_inputs, &f.table_outputs})
        for (gt_declaration_variables& v : *table) {
            const std::string quoi = table == &f.table_inputs ? "input" : "output";
            rend_lisible(v.nom_var, '_', quoi, notes);
            // Only bool and event types are kept; any other type is noted and rewritten as bool.
            if (v.type_var == "bool" || v.type_var == "event") continue;
            notes.push_back(quoi + " '" + v.nom_var + "': the type '" + v.type_var +
                            "' is not one a chart file holds; written bool");
            v.type_var = "bool";
        }
    for (tpen_etape& e : f.table_etapes)
        for (tpen_action& a : e.actions)
            rend_lisible(a.condition, '?', "step " + e.nom_etape + ", action condition", notes);
    for (tpen_transition& t : f.table_transitions)
        rend_lisible(t.receptivite, '?', "transition T" + std::to_string(t.num_grafcet) + ", receptivity", notes);
    for (std::string& a : f.table_assertions) rend_lisible(a, '?', "assertion", notes);
}

}  // namespace plcopen
