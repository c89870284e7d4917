// The scripted user of the GUI tests.
#ifndef KVQ_TESTS_GUI_SCRIPTED_USER_H
#define KVQ_TESTS_GUI_SCRIPTED_USER_H

#include <string>
#include <vector>

#include "gui/formspp.h"

// Scripted user in front of the modal boxes: answers come from a queue and
// everything shown is recorded.
class scripted_user : public modal_answerer {
public:
    std::vector<std::string> shown;
    std::vector<std::string> answers;  // "!cancel" cancels the box
    void message(const std::string& t) override { shown.push_back("message:" + t); }
    void alert(const std::string& t) override { shown.push_back("alert:" + t); }
    std::string input(const std::string& p, const std::string& i, bool& cancelled) override {
        shown.push_back("input:" + p + "|" + i);
        return next(cancelled);
    }
    void three_line_message(const std::string& a, const std::string& b,
                            const std::string& c) override {
        shown.push_back("message3:" + a + "|" + b + "|" + c);
    }
    std::string file_chooser(const std::string& t, const std::string& p, const std::string& i,
                             bool& cancelled) override {
        shown.push_back("chooser:" + t + "|" + p + "|" + i);
        return next(cancelled);
    }

private:
    std::string next(bool& cancelled) {
        if (answers.empty()) {
            cancelled = true;
            return "";
        }
        std::string a = answers.front();
        answers.erase(answers.begin());
        cancelled = a == "!cancel";
        return cancelled ? "" : a;
    }
};

#endif
