// A shown window holding an editor on a given chart, drawn once and waited
// for, its spatial index built, for the editor's benchmarks (run under
// xvfb-run).
#ifndef KVQ_BENCH_BENCH_EDITOR_H
#define KVQ_BENCH_BENCH_EDITOR_H

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <memory>
#include <utility>

#include "editor/visugrafcet.h"

struct bench_editor {
    std::unique_ptr<Fl_Window> win;
    std::unique_ptr<visugrafcet> ed;

    bench_editor(tpen_fichier chart, const char* title) : win(new Fl_Window(900, 700, title)) {
        win->end();
        ed = std::make_unique<visugrafcet>(std::move(chart));
        ed->fl_add_visugrafcet(win.get(), 10, 60, 830, 570, 30);
        win->show();
        for (int i = 0; i < 200 && !win->visible(); ++i) Fl::wait(0.01);
        for (int i = 0; i < 10; ++i) Fl::check();
        ed->xforms_draw();
        XSync(fl_display, False);
        // The main window builds the spatial index just after the first paint.
        ed->index_elements().prepare();
    }
};

#endif
