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

// Bends a jog at the column nearest its line down, between its two lines
// or else beyond its line down, where no line of the gap goes up or down.
// False for a run that is not a jog with two columns.
// The bend column is then kept from other bends.
bool bend_run(run& r, std::unordered_map<long, std::vector<int>>& ups,
              const std::unordered_map<long, std::vector<int>>& downs) {
    if (r.up.size() != 1 || r.down.size() != 1 || r.up[0] == r.down[0]) return false;
    const long u = r.up[0], d = r.down[0];
    const long toward_up = u < d ? -1 : 1;
    const auto free = [&](long c) { return ups.count(c) == 0 && downs.count(c) == 0; };
    long c = d + toward_up;
    while (c != u && !free(c)) c += toward_up;
    if (c == u)
        for (c = d - toward_up; !free(c);) c -= toward_up;
    r.bent = true;
    r.bend = c;
    ups[c];
    return true;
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

    // Ready runs from the left. A circle of needs is broken at its first
    // jog in table order, bent where it can be (its part along the line up
    // is placed at once, its part along the line down waits for the runs
    // it must lie under); failing that at its first run, one need unmet.
    using entry = std::tuple<long, long, int>;
    std::priority_queue<entry, std::vector<entry>, std::greater<entry>> ready;
    enum : char { waiting, upper_placed, placed };
    std::vector<char> state(n, waiting);
    std::vector<int> lowest(n, 0);  // the first track a run (or its lower part) may take
    for (std::size_t i = 0; i < n; ++i)
        if (pending[i] == 0) ready.emplace(runs[i].lo, runs[i].hi, static_cast<int>(i));
    std::vector<track_runs> tracks;
    const auto place = [&tracks](long lo, long hi, int from) {
        int t = from;
        for (;; ++t) {
            if (t >= static_cast<int>(tracks.size())) tracks.resize(static_cast<std::size_t>(t) + 1);
            if (fits(tracks[static_cast<std::size_t>(t)], lo, hi)) break;
        }
        if (lo < hi) tracks[static_cast<std::size_t>(t)].emplace(lo, hi);
        return t;
    };
    const auto release = [&](int i, int t) {  // the runs under run i's lines up
        for (int b : below_of[static_cast<std::size_t>(i)]) {
            lowest[static_cast<std::size_t>(b)] = std::max(lowest[static_cast<std::size_t>(b)], t + 1);
            if (--pending[static_cast<std::size_t>(b)] == 0 && state[static_cast<std::size_t>(b)] != placed)
                ready.emplace(runs[static_cast<std::size_t>(b)].lo, runs[static_cast<std::size_t>(b)].hi, b);
        }
    };
    std::size_t done = 0;
    while (done < n) {
        int i = -1;
        if (!ready.empty()) {
            i = std::get<2>(ready.top());
            ready.pop();
            if (state[static_cast<std::size_t>(i)] == placed) continue;
        } else {
            for (std::size_t k = 0; k < n && i < 0; ++k)
                if (state[k] == waiting && bend_run(runs[k], ups, downs)) i = static_cast<int>(k);
            if (i >= 0) {
                run& r = runs[static_cast<std::size_t>(i)];
                r.track = place(std::min(r.up[0], r.bend), std::max(r.up[0], r.bend), 0);
                state[static_cast<std::size_t>(i)] = upper_placed;
                lowest[static_cast<std::size_t>(i)] = std::max(lowest[static_cast<std::size_t>(i)], r.track + 1);
                release(i, r.track);
                continue;
            }
            for (std::size_t k = 0; k < n && i < 0; ++k)
                if (state[k] != placed) i = static_cast<int>(k);
        }
        run& r = runs[static_cast<std::size_t>(i)];
        if (state[static_cast<std::size_t>(i)] == upper_placed) {
            r.lower_track = place(std::min(r.bend, r.down[0]), std::max(r.bend, r.down[0]),
                                  lowest[static_cast<std::size_t>(i)]);
            state[static_cast<std::size_t>(i)] = placed;
            ++done;
            continue;
        }
        r.track = place(r.lo, r.hi, lowest[static_cast<std::size_t>(i)]);
        state[static_cast<std::size_t>(i)] = placed;
        ++done;
        release(i, r.track);
    }
    return static_cast<int>(tracks.size());
}

}  // namespace layering
