// Imported positions onto the grid.
#include "interop/plcopen_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "interop/plcopen_noms.h"

namespace plcopen {
namespace {

// Farthest cell from the origin an imported element is given.
const double limite = 1e6;

std::uint64_t cle(const case_grille& c) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32) |
           static_cast<std::uint32_t>(c.y);
}

bool exactes(const std::vector<centre>& centres, std::vector<case_grille>& cases) {
    const double u = static_cast<double>(unites_par_case);
    cases.clear();
    for (const centre& c : centres) {
        if (!c.connu || std::fmod(c.x, u) != 0 || std::fmod(c.y, u) != 0) return false;
        if (std::fabs(c.x / u) > limite || std::fabs(c.y / u) > limite) return false;
        cases.push_back({static_cast<int>(c.x / u), static_cast<int>(c.y / u)});
    }
    return true;
}

int arrondi(double v) { return static_cast<int>(std::llround(std::clamp(v, -limite, limite))); }

std::vector<case_grille> a_l_echelle(const std::vector<centre>& centres, double xmin, double ymin, double pas) {
    std::vector<case_grille> cases;
    cases.reserve(centres.size());
    for (const centre& c : centres) {
        const double x = c.connu ? c.x : xmin, y = c.connu ? c.y : ymin;
        cases.push_back({3 + arrondi((x - xmin) / pas), 2 + arrondi((y - ymin) / pas)});
    }
    return cases;
}

// The usual distance between elements that follow each other, as two cells.
double pas_initial(const std::vector<centre>& centres, const std::vector<std::pair<int, int>>& voisins) {
    std::vector<double> distances;
    for (const auto& v : voisins) {
        const centre& a = centres[static_cast<std::size_t>(v.first)];
        const centre& b = centres[static_cast<std::size_t>(v.second)];
        const double d = std::fabs(a.y - b.y);
        if (a.connu && b.connu && d > 0) distances.push_back(d);
    }
    if (distances.empty()) return static_cast<double>(unites_par_case);
    std::nth_element(distances.begin(), distances.begin() + distances.size() / 2, distances.end());
    return distances[distances.size() / 2] / 2;
}

// Whether two elements at different positions share a cell (elements at the
// same position share one at any scale).
bool collision_distincte(const std::vector<case_grille>& cases, const std::vector<centre>& centres) {
    std::unordered_map<std::uint64_t, std::size_t> occupant;
    occupant.reserve(cases.size() * 2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto r = occupant.emplace(cle(cases[i]), i);
        if (r.second) continue;
        const centre& a = centres[r.first->second];
        const centre& b = centres[i];
        if (a.connu != b.connu || (a.connu && (a.x != b.x || a.y != b.y))) return true;
    }
    return false;
}

// Moves each element whose cell is taken down its column to a free cell;
// whether any was moved.
bool separe(std::vector<case_grille>& cases) {
    bool deplacees = false;
    std::unordered_set<std::uint64_t> prises;
    std::unordered_map<int, int> prochaine;  // per column, where to look for free cells
    prises.reserve(cases.size() * 2);
    for (case_grille& c : cases) {
        if (prises.insert(cle(c)).second) continue;
        deplacees = true;
        int y = std::max(c.y + 1, prochaine.count(c.x) ? prochaine[c.x] : c.y + 1);
        while (!prises.insert(cle({c.x, y})).second) ++y;
        c.y = y;
        prochaine[c.x] = y + 1;
    }
    return deplacees;
}

}  // namespace

placement_grille place_sur_grille(const std::vector<centre>& centres,
                                  const std::vector<std::pair<int, int>>& voisins, bool de_kvq) {
    placement_grille p;
    std::vector<case_grille>& cases = p.cases;
    if (de_kvq && exactes(centres, cases)) return p;

    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool premier = true;
    for (const centre& c : centres) {
        if (!c.connu) continue;
        xmin = premier ? c.x : std::min(xmin, c.x);
        ymin = premier ? c.y : std::min(ymin, c.y);
        xmax = premier ? c.x : std::max(xmax, c.x);
        ymax = premier ? c.y : std::max(ymax, c.y);
        premier = false;
    }
    // The scale shrinks until distinct positions get distinct cells, but
    // never so far that the chart would span more than some thousands of
    // cells: what still collides then is moved apart.
    const double pas_minimal = std::max(std::max(xmax - xmin, ymax - ymin) / 4000, 1e-9);
    double pas = std::max(pas_initial(centres, voisins), pas_minimal);
    cases = a_l_echelle(centres, xmin, ymin, pas);
    while (collision_distincte(cases, centres) && pas > pas_minimal) {
        pas = std::max(pas * 0.75, pas_minimal);
        cases = a_l_echelle(centres, xmin, ymin, pas);
    }
    p.deplacees = separe(cases);
    return p;
}

}  // namespace plcopen
