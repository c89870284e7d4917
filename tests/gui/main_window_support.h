// The main window of the GUI tests: built with the words of a command line,
// shown, with a scripted user in front of its modal boxes, and its widgets
// used the way the toolkit reports them.
#ifndef KVQ_TESTS_GUI_MAIN_WINDOW_SUPPORT_H
#define KVQ_TESTS_GUI_MAIN_WINDOW_SUPPORT_H

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/OFL_feuille.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "kvq_version.h"
#include "tests/gui/editor_test_support.h"

namespace kvq_test {

inline bool exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// A key as the toolkit hands it over when no widget took it, then one turn
// of the window's loop; what the turn returned.
inline bool press_key(OFD_editeur& win, int keysym, int state) {
    Fl::first_window(win.fenetre);
    Fl::e_keysym = keysym;
    Fl::e_state = state;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    Fl::handle(FL_SHORTCUT, win.fenetre);
    return win.run_once();
}

// The mouse wheel turned over the sheet (dy > 0 down, dx > 0 right), then
// one turn of the window's loop.
inline void turn_wheel(OFD_editeur& win, int dx, int dy, int state) {
    Fl::e_x = Fl::e_x_root = 400;
    Fl::e_y = Fl::e_y_root = 300;
    Fl::e_dx = dx;
    Fl::e_dy = dy;
    Fl::e_state = state;
    Fl::handle(FL_MOUSEWHEEL, win.fenetre);
    win.run_once();
}

class MainWindow : public ::testing::Test {
protected:
    scripted_user user;
    const scratch_folder scratch{"main_window"};
    const std::string dir = scratch.path();
    std::unique_ptr<OFD_editeur> win;

    void TearDown() override {
        if (win) win->fenetre->hide();
        Fl::check();
    }

    // Builds the window with the given words after the program name and runs
    // the start-up; returns what start_up returned.
    bool start(std::vector<std::string> words = {}) {
        words.insert(words.begin(), "kvq");
        args.clear();
        for (std::string& w : words) args.push_back(std::make_unique<std::string>(w));
        argv.clear();
        for (auto& a : args) argv.push_back(&(*a)[0]);
        argv.push_back(nullptr);
        const int argc = static_cast<int>(words.size());
        if (win) win->fenetre->hide();
        win = std::make_unique<OFD_editeur>(argc, argv.data(), KVQ_VERSION);
        return win->start_up(argc, argv.data(), KVQ_VERSION);
    }

    // Uses a widget the way the toolkit reports it, then runs one loop turn.
    bool use(Fl_Widget* w) {
        w->do_callback();
        return win->run_once();
    }
    bool pick(Fl_Menu_Button* m, int index) {
        m->value(index);
        return use(m);
    }

    // A saved chart to load: an empty chart named tank.
    std::string saved_chart() {
        const std::string path = dir + "/tank.gt";
        win->editeur->nom_module = "tank";
        user.answers = {path};
        pick(win->menu_fichier, 3);
        return path;
    }

private:
    std::vector<std::unique_ptr<std::string>> args;
    std::vector<char*> argv;
};

}  // namespace kvq_test

#endif
