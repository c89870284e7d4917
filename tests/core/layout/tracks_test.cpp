// Tracks of the runs in one gap between two layers: every line up lies above
// every other run's line down in its column, and runs on one track do not
// overlap, also when the runs' needs go round in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "layout/tracks.h"

using layering::run;

namespace {

run jog(long up, long down) {
    run r;
    r.up = {up};
    r.down = {down};
    r.lo = std::min(up, down);
    r.hi = std::max(up, down);
    return r;
}

run junction(std::vector<long> up, std::vector<long> down) {
    run r;
    r.up = std::move(up);
    r.down = std::move(down);
    r.lo = r.hi = r.up.empty() ? r.down.front() : r.up.front();
    for (const auto* side : {&r.up, &r.down})
        for (long c : *side) r.lo = std::min(r.lo, c), r.hi = std::max(r.hi, c);
    return r;
}

bool has(const std::vector<long>& v, long c) { return std::find(v.begin(), v.end(), c) != v.end(); }

// The horizontal pieces of a run: (track, lo, hi).
std::vector<std::vector<long>> pieces(const run& r) {
    if (!r.bent) return {{r.track, r.lo, r.hi}};
    return {{r.track, std::min(r.up[0], r.bend), std::max(r.up[0], r.bend)},
            {r.lower_track, std::min(r.bend, r.down[0]), std::max(r.bend, r.down[0])}};
}

// The first need the tracks do not meet; empty when they meet them all.
std::string unmet(const std::vector<run>& runs, const std::vector<long>& steps_below) {
    for (std::size_t a = 0; a < runs.size(); ++a) {
        for (std::size_t b = 0; b < runs.size(); ++b) {
            if (a == b) continue;
            for (long c : runs[a].up) {
                const bool joined = has(steps_below, c) && has(runs[a].down, c);
                if (has(runs[b].down, c) && !joined && runs[a].track_of_up() >= runs[b].track_of_down())
                    return "run " + std::to_string(a) + " goes up at " + std::to_string(c) + " below run " +
                           std::to_string(b) + " going down there";
            }
            for (const auto& p : pieces(runs[a]))
                for (const auto& q : pieces(runs[b]))
                    if (p[0] == q[0] && p[1] < p[2] && q[1] < q[2] && p[1] < q[2] && q[1] < p[2])
                        return "runs " + std::to_string(a) + " and " + std::to_string(b) + " overlap on track " +
                               std::to_string(p[0]);
        }
        if (runs[a].bent)
            for (const run& o : runs)
                if (has(o.up, runs[a].bend) || has(o.down, runs[a].bend))
                    return "run " + std::to_string(a) + " is bent on a column with a line";
    }
    return "";
}

}  // namespace

TEST(Tracks, EveryNeedMet) {
    const struct {
        const char* name;
        std::vector<run> runs;
        std::vector<long> steps_below;
        int bent;  // runs bent
    } cases[] = {
        {"a junction over its branches and a jog beside it",
         {junction({5}, {1, 5, 9}), jog(12, 9), jog(1, 14)}, {1, 5, 9}, 0},
        {"two links into one step run together", {junction({3, 7}, {5}), junction({5}, {5})}, {5}, 0},
        // Each jog goes up where the other goes down.
        {"two jogs crossing", {jog(1, 5), jog(5, 1)}, {}, 1},
        {"a jog crossing a junction's branches", {junction({4}, {1, 8}), jog(8, 4)}, {1, 8}, 1},
        {"no free column between the lines", {jog(2, 3), jog(3, 2)}, {}, 1},
    };
    for (auto c : cases) {
        layering::assign_tracks(c.runs, c.steps_below);
        EXPECT_EQ(unmet(c.runs, c.steps_below), "") << c.name;
        EXPECT_EQ(std::count_if(c.runs.begin(), c.runs.end(), [](const run& r) { return r.bent; }), c.bent)
            << c.name;
    }
}
