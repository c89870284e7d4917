// Hashing the state of a played chart.
#include "sim/etat_jeu.h"

#include <cstdint>

namespace {

// FNV-1a over the bytes of each field, the fields' sizes included so that
// different splits of the same bytes differ.
class fnv {
public:
    template <class T>
    void champ(const std::vector<T>& v) {
        octets(v.size());
        for (const T& x : v) octets(x);
    }
    std::size_t valeur() const { return static_cast<std::size_t>(h_); }

private:
    template <class T>
    void octets(const T& x) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&x);
        for (std::size_t i = 0; i < sizeof x; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::size_t hachage_etat_jeu::operator()(const etat_jeu& e) const {
    fnv h;
    h.champ(e.actives);
    h.champ(e.entrees);
    h.champ(e.memoires);
    h.champ(e.sorties);
    h.champ(e.valeurs_temporisations);
    h.champ(e.restants);
    return h.valeur();
}
