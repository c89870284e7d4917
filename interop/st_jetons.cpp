// Structured Text tokens.
#include "interop/st_jetons.h"

#include <cctype>

namespace st {
namespace {

// Characters go through unsigned char before the <cctype> calls, because a negative char other
// than EOF is undefined there. The underscore counts as a letter, so ST names such as `_a` or
// `Fill_2` stay whole.
bool lettre(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Capitals byte by byte through toupper; token capitals and every keyword test in the reader
// compare against this form.
std::string en_majuscules(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Reads left to right, one token per pass; whitespace and comments give no token. A comment or a
// string with no end runs to the end of the text, so nothing is left unread and no error is
// raised.
std::vector<jeton> jetons(const std::string& s) {
    std::vector<jeton> v;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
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
            // The literal runs on through dots and further `#`, so `T#1.5s` and `TIME#1m30s` each
            // stay one token.
            if (i < n && s[i] == '#') {
                j.s = sorte::litteral;
                for (++i; i < n && (alnum(s[i]) || s[i] == '.' || s[i] == '#'); ++i) {}
            }
        } else if (chiffre(c)) {
            // Digits take letters, dots and `#` along with them, so `1.5`, `16#FF` and `2e3` each
            // come out as one number token.
            j.s = sorte::nombre;
            while (i < n && (alnum(s[i]) || s[i] == '.' || s[i] == '#')) ++i;
        } else if (c == '\'' || c == '"') {
            // Either quote kind; the literal ends at the next quote of the same kind and includes
            // both quotes in its text.
            j.s = sorte::litteral;
            const std::size_t f = s.find(c, i + 1);
            i = f == std::string::npos ? n : f + 1;
        } else {
            // Two-character operators from the table are taken whole. Any other character, known
            // or not, is a one-character symbol, so `:=` is one token and a lone `:` is another.
            j.s = sorte::symbole;
            static const char* const doubles[] = {":=", "<=", ">=", "<>", "**", "=>"};
            i += 1;
            for (const char* d : doubles)
                if (s.compare(debut, 2, d) == 0) i = debut + 2;
        }
        j.texte = s.substr(debut, i - debut);
        j.majuscules = en_majuscules(j.texte);
        j.debut = debut;
        v.push_back(std::move(j));
    }
    return v;
}

// Only the prefixes T, TIME, LT and LTIME, in any case, are durations. Each component is digits
// with an optional fraction, then a unit, and underscores may sit between or inside numbers.
// Example: `t#1.5s` gives 1 at 1e9 ns plus fraction digit 5 at 1e8 ns, which is 1500000000 ns, so
// ms = 1500.
bool duree_ms(const std::string& litteral, long long& ms) {
    const std::string m = en_majuscules(litteral);
    const std::size_t diese = m.find('#');
    if (diese == std::string::npos) return false;
    const std::string type = m.substr(0, diese);
    if (type != "T" && type != "TIME" && type != "LT" && type != "LTIME") return false;
    // Units, longest names first, each worth so many nanoseconds; the sum
    // is kept exact in nanoseconds.
    struct unite {
        const char* nom;
        long long ns;
    };
    // The two-letter units are tried before D, H, M and S, so `MS` is not read as M followed by S.
    static const unite unites[] = {{"MS", 1000000LL},        {"US", 1000LL}, {"NS", 1LL},
                                   {"D", 86400000000000LL}, {"H", 3600000000000LL},
                                   {"M", 60000000000LL},    {"S", 1000000000LL}};
    const long long plafond = 1000000000000000000LL;  // some 31 years
    long long total = 0;
    std::size_t i = diese + 1;
    bool vu = false;
    while (i < m.size()) {
        if (m[i] == '_') {
            ++i;
            continue;
        }
        std::string entier, fraction;
        for (bool apres_point = false; i < m.size() && (chiffre(m[i]) || m[i] == '.' || m[i] == '_'); ++i) {
            if (m[i] == '_') continue;
            if (m[i] == '.') {
                if (apres_point) return false;
                apres_point = true;
            } else {
                (apres_point ? fraction : entier) += m[i];
            }
        }
        if (entier.empty() && fraction.empty()) return false;
        const unite* u = nullptr;
        for (const unite& candidate : unites) {
            const std::size_t l = std::char_traits<char>::length(candidate.nom);
            if (m.compare(i, l, candidate.nom) == 0) {
                u = &candidate;
                i += l;
                break;
            }
        }
        // At most eighteen digits keeps stoll within long long. The test `valeur > plafond / ns`
        // then keeps the product from overflowing.
        if (u == nullptr || entier.size() > 18) return false;
        // The whole part, then each fraction digit worth a tenth of the last.
        const long long valeur = entier.empty() ? 0 : std::stoll(entier);
        if (valeur > plafond / u->ns) return false;
        total += valeur * u->ns;
        long long pas = u->ns;
        for (char chiffre_fraction : fraction) {
            // When the step is no longer a multiple of ten, a further digit would fall below a
            // nanosecond, and only zeros are allowed there: `T#1.0ns` passes and `T#1.5ns` fails.
            if (pas % 10 != 0) {
                if (chiffre_fraction != '0') return false;  // below a nanosecond
                continue;
            }
            pas /= 10;
            total += (chiffre_fraction - '0') * pas;
        }
        // Each component leaves the total at or below the ceiling, so the next addition, at most
        // the ceiling again, still fits in long long.
        if (total > plafond) return false;
        vu = true;
    }
    // Whole milliseconds only: `T#2000us` gives 2, while `T#500us` (500000 ns) and `T#1.5ms`
    // (1500000 ns) are refused.
    if (!vu || total <= 0 || total % 1000000 != 0) return false;
    ms = total / 1000000;
    return true;
}

// Minutes first, then seconds, else milliseconds: 120000 gives `2min`, 90000 gives `90s`, 1500
// gives `1500ms`. Zero, negative values and counts above one billion in the chosen unit give an
// empty string.
std::string duree_kvq(long long ms) {
    long long valeur = ms;
    const char* unite = "ms";
    if (ms % 60000 == 0) {
        valeur = ms / 60000;
        unite = "min";
    } else if (ms % 1000 == 0) {
        valeur = ms / 1000;
        unite = "s";
    }
    if (valeur < 1 || valeur > 1000000000) return std::string();
    return std::to_string(valeur) + unite;
}

}  // namespace st
