// The horizontal runs of links between two layers, each on a track (a row of
// the gap between the layers) where it lies on no other run.
//
// A run (a junction bar, or the jog of a path from one column to another)
// spans columns lo to hi. In some columns a line leaves it upwards, to the
// layer above; in others a line leaves it downwards. Two runs share a track
// only when they do not overlap. A run with a line up in a column lies above
// every other run with a line down in that column, so that the two vertical
// lines do not lie on each other, unless both lines go down into the same
// step (links that join above a step run together into it).
#ifndef KVQ_LAYOUT_TRACKS_H
#define KVQ_LAYOUT_TRACKS_H

#include <vector>

namespace layering {

struct run {
    long lo = 0, hi = 0;
    std::vector<long> up;    // columns where a line goes up to the layer above
    std::vector<long> down;  // columns where a line goes down to the layer below
    int track = 0;           // set by assign_tracks, 0 the topmost
    // A jog (one line up, one down) that must lie both above and below
    // other runs is bent: from its line up along `track` to column `bend`,
    // down that column to `lower_track`, then along it to its line down.
    bool bent = false;
    long bend = 0;
    int lower_track = 0;

    int track_of_up() const { return track; }
    int track_of_down() const { return bent ? lower_track : track; }
};

// Gives every run of one gap its track; `steps_below` are the columns, in
// increasing order, where the layer below has a step. When the runs' needs
// go round in a circle, a jog among them is bent at a column where no line
// of the gap goes up or down; only a circle of junctions alone keeps one
// need unmet. Returns the number of tracks used (0 for no run).
// Deterministic.
int assign_tracks(std::vector<run>& runs, const std::vector<long>& steps_below);

}  // namespace layering

#endif
