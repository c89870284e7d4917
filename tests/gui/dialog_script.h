// Drives a modal dialog from inside its own polling loop: each step runs in
// a toolkit timeout, one after the other, so that widgets queued by one step
// are taken by the dialog before the next step runs. A watchdog hides the
// dialog if the script leaves it open, so a broken test fails instead of
// hanging.
#ifndef KVQ_TESTS_GUI_DIALOG_SCRIPT_H
#define KVQ_TESTS_GUI_DIALOG_SCRIPT_H

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/formspp.h"

class dialog_script {
public:
    explicit dialog_script(std::vector<std::function<void()>> s) : steps(std::move(s)) {
        Fl::add_timeout(0.05, &dialog_script::tick, this);
    }
    ~dialog_script() {
        Fl::remove_timeout(&dialog_script::tick, this);
        Fl::remove_timeout(&dialog_script::watchdog, this);
    }
    dialog_script(const dialog_script&) = delete;
    dialog_script& operator=(const dialog_script&) = delete;

    // The window the watchdog closes when the script is over.
    Fl_Window* guarded = nullptr;
    bool finished() const { return next == steps.size(); }

private:
    static void tick(void* p) {
        auto* s = static_cast<dialog_script*>(p);
        if (s->next < s->steps.size()) {
            s->steps[s->next++]();
            Fl::repeat_timeout(0.03, &dialog_script::tick, p);
        } else {
            Fl::add_timeout(3.0, &dialog_script::watchdog, p);
        }
    }
    static void watchdog(void* p) {
        auto* s = static_cast<dialog_script*>(p);
        if (s->guarded && s->guarded->shown()) s->guarded->hide();
    }

    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
};

// Records every modal box instead of showing it.
class recording_answerer : public modal_answerer {
public:
    std::vector<std::string> messages;
    std::vector<std::string> alerts;
    std::vector<std::vector<std::string>> three_lines;

    recording_answerer() { set_modal_answerer(this); }
    ~recording_answerer() override { set_modal_answerer(nullptr); }
    recording_answerer(const recording_answerer&) = delete;
    recording_answerer& operator=(const recording_answerer&) = delete;

    void message(const std::string& text) override { messages.push_back(text); }
    void alert(const std::string& text) override { alerts.push_back(text); }
    std::string input(const std::string&, const std::string&, bool& cancelled) override {
        cancelled = true;
        return std::string();
    }
    void three_line_message(const std::string& l1, const std::string& l2,
                            const std::string& l3) override {
        three_lines.push_back({l1, l2, l3});
    }
    std::string file_chooser(const std::string&, const std::string&, const std::string&,
                             bool& cancelled) override {
        cancelled = true;
        return std::string();
    }
};

#endif
