// Track assignment in one gap: runs taken in an order that puts every run
// below the runs it must lie under, each on the first track from there
// where it overlaps nothing.
#include "layout/tracks.h"

#include <algorithm>
#include <map>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace layering {
namespace {

bool has(const std::vector<long>& v, long c) { return std::find(v.begin(), v.end(), c) != v.end(); }

// The runs placed on one track: start to end, interiors disjoint.
using track_runs = std::map<long, long>;

bool fits(const track_runs& t, long lo, long hi) {
    if (lo >= hi) return true;
    auto it = t.lower_bound(hi);
    if (it == t.begin()) return true;
    --it;
    return it->second <= lo;
}

}  // namespace

int assign_tracks(std::vector<run>& runs, const std::vector<long>& steps_below) {
    const std::size_t n = runs.size();
    if (n == 0) return 0;
    // Runs going up and down in each column.
    std::unordered_map<long, std::vector<int>> ups, downs;
    for (std::size_t i = 0; i < n; ++i) {
        for (long c : runs[i].up) ups[c].push_back(static_cast<int>(i));
        for (long c : runs[i].down) downs[c].push_back(static_cast<int>(i));
    }
    // below_of[a]: the runs that must lie strictly below run a.
    std::vector<std::vector<int>> below_of(n);
    std::vector<int> pending(n, 0);
    for (const auto& column : ups) {
        const auto d = downs.find(column.first);
        if (d == downs.end()) continue;
        const bool step = std::binary_search(steps_below.begin(), steps_below.end(), column.first);
        for (int a : column.second)
            for (int b : d->second) {
                if (a == b || (step && has(runs[static_cast<std::size_t>(a)].down, column.first))) continue;
                below_of[static_cast<std::size_t>(a)].push_back(b);
            }
    }
    for (auto& v : below_of) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    for (const auto& v : below_of)
        for (int b : v) ++pending[static_cast<std::size_t>(b)];

    // Ready runs from the left; a cycle of constraints is broken at its
    // leftmost run.
    using entry = std::tuple<long, long, int>;
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> ready;
    std::vector<char> placed(n, 0);
    std::vector<int> lowest(n, 0);  // the first track a run may take
    for (std::size_t i = 0; i < n; ++i)
        if (pending[i] == 0) ready.emplace(runs[i].lo, runs[i].hi, static_cast<int>(i));
    std::vector<track_runs> tracks;
    std::size_t done = 0;
    std::size_t scan = 0;  // for breaking cycles: runs in table order
    while (done < n) {
        int i;
        if (!ready.empty()) {
            i = std::get<2>(ready.top());
            ready.pop();
            if (placed[static_cast<std::size_t>(i)]) continue;
        } else {
            while (placed[scan]) ++scan;
            i = static_cast<int>(scan);
        }
        run& r = runs[static_cast<std::size_t>(i)];
        int t = lowest[static_cast<std::size_t>(i)];
        for (;; ++t) {
            if (t >= static_cast<int>(tracks.size())) tracks.resize(static_cast<std::size_t>(t) + 1);
            if (fits(tracks[static_cast<std::size_t>(t)], r.lo, r.hi)) break;
        }
        if (r.lo < r.hi) tracks[static_cast<std::size_t>(t)].emplace(r.lo, r.hi);
        r.track = t;
        placed[static_cast<std::size_t>(i)] = 1;
        ++done;
        for (int b : below_of[static_cast<std::size_t>(i)]) {
            lowest[static_cast<std::size_t>(b)] = std::max(lowest[static_cast<std::size_t>(b)], t + 1);
            if (--pending[static_cast<std::size_t>(b)] == 0 && !placed[static_cast<std::size_t>(b)])
                ready.emplace(runs[static_cast<std::size_t>(b)].lo, runs[static_cast<std::size_t>(b)].hi, b);
        }
    }
    return static_cast<int>(tracks.size());
}

}  // namespace layering
