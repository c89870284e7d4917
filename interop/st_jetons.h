// Structured Text cut into tokens, for reading conditions: names (with
// their members, `Fill.X`), numbers, literals (`T#5s`, `BOOL#TRUE`, strings)
// and symbols. Comments are dropped.
#ifndef KVQ_INTEROP_ST_JETONS_H
#define KVQ_INTEROP_ST_JETONS_H

#include <cstddef>
#include <string>
#include <vector>

namespace st {

enum class sorte { nom, nombre, litteral, symbole };

struct jeton {
    sorte s = sorte::symbole;
    std::string texte;
    std::string majuscules;  // the text in capitals, for keywords
    std::size_t debut = 0;   // where it starts in the text read
};

std::vector<jeton> jetons(const std::string& texte);

std::string en_majuscules(std::string s);

// The duration of a time literal (`T#5s`, `TIME#1m30s`, `t#1.5s`) in whole
// milliseconds; false when the literal is no duration, is not a whole
// number of milliseconds, or is not above 0.
bool duree_ms(const std::string& litteral, long long& ms);

// kvq's text for a duration in milliseconds: the largest unit that says it
// exactly ("500ms", "3s", "2min"); empty beyond kvq's limit.
std::string duree_kvq(long long ms);

}  // namespace st

#endif
