#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/OFD_trans_form.h"
#include "editor/visugrafcet.h"
#include "editor_test_support.h"
#include "tests/vocabulary_chart.h"

using namespace kvq_test;

namespace {

const char* const not_correct = "is not a CORRECT EXPRESSION";
const char* const hint = "(missing operator or undefined variable in the I/O list)";

tpen_transition transition_with(const std::string& receptivite) {
    tpen_transition t(2, 5, 7);
    t.receptivite = receptivite;
    return t;
}

class TransDialog : public ::testing::Test {
protected:
    Fl_Window parent{100, 100};
    scripted_user boxes;
    tpen_fichier chart = vocabulary_chart();

    int run(OFD_trans_form& dialog, int check, std::function<void()> step) {
        dialog_script script({std::move(step)});
        script.guarded = dialog.form;
        const int r = dialog.activation(chart, check);
        EXPECT_TRUE(script.finished());
        return r;
    }
};

TEST_F(TransDialog, ReceptivityIsSplitAtTheLastColon) {
    const struct {
        const char* receptivite;
        const char* event;
        const char* boolean;
    } cases[] = {{"c:a+b", "c", "a+b"}, {"x:y:z", "x:y", "z"}, {"a * b", "", "a * b"},
                 {"", "", ""},          {"c:", "c", ""},       {":a", "", "a"}};
    for (const auto& c : cases) {
        OFD_trans_form dialog(&parent, transition_with(c.receptivite));
        std::string event, boolean, title;
        bool parent_active = true;
        const int r = run(dialog, 1, [&] {
            event = dialog.evenement->value();
            boolean = dialog.booleen->value();
            title = dialog.form->label() ? dialog.form->label() : "";
            parent_active = parent.active() != 0;
            dialog.evenement->value("a");
            dialog.cancel->do_callback();
        });
        EXPECT_EQ(r, 0);
        EXPECT_EQ(event, c.event) << c.receptivite;
        EXPECT_EQ(boolean, c.boolean) << c.receptivite;
        EXPECT_EQ(title, "TRANSITION CONDITION");
        EXPECT_FALSE(parent_active);
        EXPECT_TRUE(parent.active());
        EXPECT_EQ(dialog.value().receptivite, c.receptivite);
    }
}

TEST_F(TransDialog, OkRebuildsTheReceptivity) {
    const struct {
        int check;
        const char* event;
        const char* boolean;
        const char* receptivite;
    } cases[] = {
        {1, "", "", "1"},
        {1, "c", "", "c:"},
        {1, "", "a+b", "a+b"},
        {1, "c", "X3 * !b", "c:X3 * !b"},
        {1, "", "c:a", "c:a"},  // typed whole in Bool: checked as the two parts it makes
        {0, "any thing", "((", "any thing:(("},
        {0, "x", "", "x:"},
        {0, "", "", "1"},
    };
    for (const auto& c : cases) {
        boxes.shown.clear();
        OFD_trans_form dialog(&parent, transition_with("old:text"));
        const int r = run(dialog, c.check, [&] {
            dialog.evenement->value(c.event);
            dialog.booleen->value(c.boolean);
            dialog.ok->do_callback();
        });
        EXPECT_EQ(r, 1);
        EXPECT_TRUE(parent.active());
        EXPECT_EQ(dialog.value().receptivite, c.receptivite)
            << "check " << c.check << " event '" << c.event << "' bool '" << c.boolean << "'";
        EXPECT_TRUE(boxes.shown.empty()) << c.event << " / " << c.boolean;
    }
}

// A part that is refused keeps the dialog open with the typed texts in place
// and says why; Cancel then leaves the receptivity as it was, and a
// corrected text is taken.
TEST_F(TransDialog, ARefusedPartKeepsTheDialogOpen) {
    const auto incorrect = [](const std::string& part) {
        return "message3:" + part + "|" + not_correct + "|" + hint;
    };
    const auto unwritable = [](const std::string& field, const std::string& text,
                               const std::string& character) {
        return "alert:" + field + ": \"" + text +
               "\" cannot be written in a chart file (it holds the character '" + character +
               "').\nCorrect it, or press Cancel.";
    };
    const struct {
        int check;
        const char* event;
        const char* boolean;
        std::vector<std::string> said;
    } cases[] = {
        {1, "", "a * bb", {incorrect("a * bb")}},
        {1, "", "a +", {incorrect("a +")}},
        {1, "out", "b", {incorrect("out")}},
        {1, "c", "a b", {incorrect("a b")}},
        {1, "zz", "", {incorrect("zz")}},
        {1, "zz", "a +", {incorrect("zz"), incorrect("a +")}},
        {1, "", ":a", {incorrect("")}},  // an empty event part
        {1, "", "a-b", {unwritable("Bool", "a-b", "-")}},
        {0, "a|b", "", {unwritable("Event", "a|b", "|")}},
        {0, "", "high-low", {unwritable("Bool", "high-low", "-")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " / " + c.boolean);
        for (const bool correct_it : {false, true}) {
            boxes.shown.clear();
            OFD_trans_form dialog(&parent, transition_with("c:a"));
            bool still_shown = false;
            std::string event, boolean;
            std::vector<std::string> said;
            dialog_script script({[&] {
                                      dialog.evenement->value(c.event);
                                      dialog.booleen->value(c.boolean);
                                      dialog.ok->do_callback();
                                  },
                                  [&] {
                                      still_shown = dialog.form->shown() != 0;
                                      event = dialog.evenement->value();
                                      boolean = dialog.booleen->value();
                                      said = boxes.shown;
                                      if (!correct_it) {
                                          dialog.cancel->do_callback();
                                          return;
                                      }
                                      dialog.evenement->value("c");
                                      dialog.booleen->value("a * b");
                                      dialog.ok->do_callback();
                                  }});
            script.guarded = dialog.form;
            testing::internal::CaptureStderr();
            const int r = dialog.activation(chart, c.check);
            testing::internal::GetCapturedStderr();
            EXPECT_TRUE(script.finished());
            EXPECT_TRUE(still_shown);
            EXPECT_EQ(event, c.event);
            EXPECT_EQ(boolean, c.boolean);
            EXPECT_EQ(said, c.said);
            EXPECT_EQ(r, correct_it ? 1 : 0);
            EXPECT_EQ(dialog.value().receptivite, correct_it ? "c:a * b" : "c:a");
            EXPECT_EQ(boxes.shown, c.said);  // nothing more once corrected
            EXPECT_TRUE(parent.active());
        }
    }
}

TEST_F(TransDialog, CheckLineOnStandardError) {
    const struct {
        int check;
        const char* boolean;
        bool line_expected;
    } cases[] = {{0, "!!(", true}, {0, "", false}, {1, "a", true}, {1, "", false}};
    for (const auto& c : cases) {
        OFD_trans_form dialog(&parent, transition_with(""));
        testing::internal::CaptureStderr();
        run(dialog, c.check, [&] {
            dialog.booleen->value(c.boolean);
            dialog.ok->do_callback();
        });
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string line = "check=" + std::to_string(c.check) + "\n";
        if (c.check == 0)
            EXPECT_EQ(err, c.line_expected ? line : "") << c.boolean;
        else
            EXPECT_EQ(err.find(line) != std::string::npos, c.line_expected) << err;
    }
}

TEST_F(TransDialog, ClosingTheWindowCountsAsCancel) {
    OFD_trans_form dialog(&parent, transition_with("a"));
    const int r = run(dialog, 1, [&] {
        dialog.booleen->value("b");
        dialog.form->hide();
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(dialog.value().receptivite, "a");
    EXPECT_TRUE(parent.active());
}

TEST_F(TransDialog, EditorSignalsAreTheVocabulary) {
    visugrafcet editor(chart);
    const struct {
        const char* boolean;
        const char* receptivite;
        int result;
    } cases[] = {{"a * RE3", "a * RE3", 1}, {"out", "b", 0}};
    for (const auto& c : cases) {
        OFD_trans_form dialog(&parent, transition_with("b"));
        dialog_script script({[&] {
                                  dialog.booleen->value(c.boolean);
                                  dialog.ok->do_callback();
                              },
                              [&] {
                                  if (dialog.form->shown()) dialog.cancel->do_callback();
                              }});
        script.guarded = dialog.form;
        EXPECT_EQ(dialog.activation(editor, editor.check_receptivities), c.result);
        EXPECT_EQ(dialog.value().receptivite, c.receptivite) << c.boolean;
    }
}

TEST_F(TransDialog, LayoutOfTheDialog) {
    OFD_trans_form dialog(&parent, transition_with(""));
    auto geometry = [](Fl_Widget* w) {
        return std::vector<int>{w->x(), w->y(), w->w(), w->h()};
    };
    EXPECT_EQ(dialog.form->w(), 520);
    EXPECT_EQ(dialog.form->h(), 150);
    EXPECT_EQ(geometry(dialog.evenement), (std::vector<int>{50, 20, 200, 30}));
    EXPECT_EQ(geometry(dialog.booleen), (std::vector<int>{300, 20, 200, 30}));
    EXPECT_EQ(geometry(dialog.ok), (std::vector<int>{40, 80, 50, 40}));
    EXPECT_EQ(geometry(dialog.cancel), (std::vector<int>{110, 80, 80, 40}));
    EXPECT_STREQ(dialog.evenement->label(), "Event");
    EXPECT_STREQ(dialog.booleen->label(), "Bool");
    EXPECT_EQ(dialog.booleen->labelfont(), FL_HELVETICA_BOLD);
}

}  // namespace
