// The pointer motion the editor's benchmarks time: alternately onto a point
// of the sheet and onto free sheet beside it, each motion waited for until
// the X server has drawn it.
#ifndef KVQ_BENCH_POINTER_MOTION_H
#define KVQ_BENCH_POINTER_MOTION_H

#include <benchmark/benchmark.h>

#include <FL/x.H>

#include "editor/visugrafcet.h"

inline void time_pointer_motion(benchmark::State& state, visugrafcet& ed, int on_x, int on_y) {
    int i = 0;
    for (auto _ : state) {
        if (i++ % 2)
            ed.motion(on_x, on_y);
        else
            ed.motion(on_x + 60, on_y + 40);
        XSync(fl_display, False);
    }
}

#endif
