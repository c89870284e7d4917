// The words of receptivities, said once.
#include "check/receptivity_vocabulary.h"

#include "support/Stringpp.h"

// operateur_de returns the first entry whose text matches. The texts are all distinct, so the
// order of the entries only matters for the checker.
const texte_operateur operateurs_receptivite[9] = {
    {"+", operateur_receptivite::ou},   {"or", operateur_receptivite::ou},
    {"OR", operateur_receptivite::ou},  {"*", operateur_receptivite::et},
    {"and", operateur_receptivite::et}, {"AND", operateur_receptivite::et},
    {"!", operateur_receptivite::non},  {"not", operateur_receptivite::non},
    {"NOT", operateur_receptivite::non}};

// Each test scans every pair on its own side, so any closing bracket matches regardless of which
// opening bracket it follows.
const char* const crochets_receptivite[2][2] = {{"(", ")"}, {"[", "]"}};

operateur_receptivite operateur_de(std::string_view tok) {
    for (const texte_operateur& o : operateurs_receptivite)
        if (tok == o.texte) return o.operateur;
    return operateur_receptivite::aucun;
}

bool est_crochet_ouvrant(std::string_view tok) {
    for (const auto& paire : crochets_receptivite)
        if (tok == paire[0]) return true;
    return false;
}

bool est_crochet_fermant(std::string_view tok) {
    for (const auto& paire : crochets_receptivite)
        if (tok == paire[1]) return true;
    return false;
}

// When the token is not a constant, `valeur` is left unchanged.
bool est_constante(std::string_view tok, bool& valeur) {
    if (tok != constante_vraie && tok != constante_fausse) return false;
    valeur = tok == constante_vraie;
    return true;
}

namespace {

// The prefixes are tried in order. None of them is a prefix of another, so a token matches at most
// one.
const struct {
    const char* prefixe;
    variable_etape genre;
} prefixes_etape[] = {{"X", variable_etape::activite},
                      {"RE", variable_etape::front_montant},
                      {"FE", variable_etape::front_descendant}};

}  // namespace

bool decoupe_variable_etape(std::string_view tok, reference_etape& r) {
    for (const auto& p : prefixes_etape) {
        const std::string_view prefixe(p.prefixe);
        // A bare "X" still matches, with an empty number; whether that number names a step is left
        // to the caller.
        if (tok.substr(0, prefixe.size()) == prefixe) {
            r.genre = p.genre;
            r.numero = tok.substr(prefixe.size());
            return true;
        }
    }
    return false;
}

const char* prefixe_variable(variable_etape genre) {
    for (const auto& p : prefixes_etape)
        if (p.genre == genre) return p.prefixe;
    return "";
}

// Leading zeros are accepted here: "007" counts as a step number.
bool numero_etape_en_chiffres(std::string_view texte) {
    if (texte.empty()) return false;
    for (char c : texte)
        if (c < '0' || c > '9') return false;
    return true;
}

// "S" alone or "S1a" gives an empty result, while "S07" gives "07".
std::string numero_du_nom_d_etape(std::string_view nom) {
    if (nom.empty() || nom[0] != 'S' || !numero_etape_en_chiffres(nom.substr(1)))
        return std::string();
    return std::string(nom.substr(1));
}

std::string nom_d_etape(std::string_view numero) {
    return "S" + std::string(numero);
}

// On failure `duree` is left unchanged.
bool lire_duree(std::string_view texte, duree_ms& duree) {
    std::size_t fin = 0;
    std::int64_t nombre = 0;
    // Testing after each digit keeps the number at or below 10^9, so even 10^9 min, which is
    // 6×10^13 ms, fits in the 64-bit result.
    while (fin < texte.size() && texte[fin] >= '0' && texte[fin] <= '9') {
        nombre = nombre * 10 + (texte[fin] - '0');
        if (nombre > duree_nombre_max) return false;
        ++fin;
    }
    // "ms5" has no leading digits and "0s" is below 1, so both are refused. "3s" gives 3 with unit
    // "s", which is 3000 ms.
    if (fin == 0 || nombre < 1) return false;
    const std::string_view unite = texte.substr(fin);
    if (unite == "ms")
        duree = nombre;
    else if (unite == "s")
        duree = nombre * 1000;
    else if (unite == "min")
        duree = nombre * 60000;
    else
        return false;
    return true;
}

bool lire_temporisation(std::string_view tok,
                        const std::function<bool(std::string_view)>& est_variable,
                        temporisation_lue& t) {
    // A temporisation has one or two '/'; a third one is refused.
    const std::size_t a = tok.find('/');
    if (a == std::string_view::npos) return false;
    const std::size_t b = tok.find('/', a + 1);
    const std::string_view premier = tok.substr(0, a);
    if (b != std::string_view::npos) {  // t1/V/t2
        if (tok.find('/', b + 1) != std::string_view::npos) return false;
        const std::string_view v = tok.substr(a + 1, b - a - 1);
        if (!lire_duree(premier, t.t1) || !est_variable(v) || !lire_duree(tok.substr(b + 1), t.t2))
            return false;
        t.variable = v;
        return true;
    }
    const std::string_view second = tok.substr(a + 1);
    // With two parts, t1/V is tried first. For "X2/3s", lire_duree("X2") fails on its first
    // character, so the V/t2 reading gives V "X2" and t2 3000.
    if (lire_duree(premier, t.t1) && est_variable(second)) {  // t1/V
        t.variable = second;
        t.t2 = 0;
        return true;
    }
    if (est_variable(premier) && lire_duree(second, t.t2)) {  // V/t2
        t.variable = premier;
        t.t1 = 0;
        return true;
    }
    return false;
}

std::string jeton_receptivite(const std::string& texte, std::size_t& pos, bool temporisations) {
    const token_bounds t = next_token_bounds(texte, pos, ' ');
    std::size_t fin = t.end;
    // The token is extended only when it is non-empty, starts with an est_lc character and is
    // followed at once by '/'. It then runs on over every '/' and est_lc character.
    if (temporisations && t.end > t.start && est_lc(texte[t.start]) && fin < texte.size() &&
        texte[fin] == '/')
        while (fin < texte.size() && (texte[fin] == '/' || est_lc(texte[fin]))) ++fin;
    // `pos` moves past the extended token, so the next call starts after the whole temporisation.
    pos = fin;
    return texte.substr(t.start, fin - t.start);
}
