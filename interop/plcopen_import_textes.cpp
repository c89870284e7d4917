// Names and texts of an imported chart.
#include "interop/plcopen_import_textes.h"

#include <climits>

#include "check/receptivity_vocabulary.h"
#include "gtfile/gt_text_rules.h"

namespace plcopen {
namespace {

bool caractere_de_mot(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string remplace(const std::string& s, char par) {
    std::string r = s;
    for (char& c : r) {
        if (gt_quoted_text_writable(std::string(1, c))) continue;
        c = (c == '\t' || c == '\n' || c == '\r') && par == '?' ? ' ' : par;
    }
    return r;
}

void rend_lisible(std::string& texte, char par, const std::string& quoi, std::vector<std::string>& notes) {
    if (gt_quoted_text_writable(texte)) return;
    const std::string nouveau = remplace(texte, par);
    notes.push_back(quoi + ": '" + texte + "' holds characters a chart file cannot; written '" + nouveau + "'");
    texte = nouveau;
}

}  // namespace

long numero_de_nom(const std::string& nom, char prefixe) {
    if (nom.empty() || nom[0] != prefixe || nom.size() > 11 ||
        !numero_etape_en_chiffres(std::string_view(nom).substr(1)))
        return -1;
    const long v = std::stol(nom.substr(1));
    return v <= INT_MAX ? v : -1;
}

bool numero_de_transition(const std::string& nom, long& numero) {
    const bool negatif = nom.size() > 1 && nom[0] == 'T' && nom[1] == '-';
    const long v = numero_de_nom(negatif ? "T" + nom.substr(2) : nom, 'T');
    if (v < 0 || (negatif && v == 0)) return false;
    numero = negatif ? -v : v;
    return true;
}

bool numero_lisible(const std::string& numero) { return gt_step_number_fault(numero).empty(); }

std::string nom_de_module(const pou_lu& pou, std::vector<std::string>& notes) {
    if (pou.a_kvq && pou.kvq.count("module") && gt_module_name_writable(pou.kvq.at("module")))
        return pou.kvq.at("module");
    std::string nom = pou.nom;
    for (char& c : nom)
        if (!caractere_de_mot(c)) c = '_';
    if (!gt_module_name_writable(nom)) nom = "pou_" + nom;
    if (nom != pou.nom)
        notes.push_back("the POU's name '" + pou.nom + "' is not a chart name; the chart is named '" + nom + "'");
    return nom;
}

void rend_lisible(tpen_fichier& f, std::vector<std::string>& notes) {
    for (auto* table : {&f.table_inputs, &f.table_outputs})
        for (gt_declaration_variables& v : *table) {
            const std::string quoi = table == &f.table_inputs ? "input" : "output";
            rend_lisible(v.nom_var, '_', quoi, notes);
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
