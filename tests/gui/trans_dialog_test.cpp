/*
 * Drives the transition dialog through one scripted user action per run and checks how it splits a
 * receptivity into its Event and Bool fields and how Ok rebuilds it. activation takes a chart, or
 * the editor, together with a check flag. When the flag is 1, parts that are not correct
 * expressions are reported as "message3:" boxes built from not_correct and hint, and are left out
 * of the result. When it is 0, the text is joined as typed. value() is read after activation
 * returns.
 */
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

// The receptivity is the only field the tests change or read back.
tpen_transition transition_with(const std::string& receptivite) {
    tpen_transition t(2, 5, 7);
    t.receptivite = receptivite;
    return t;
}

class TransDialog : public ::testing::Test {
protected:
    Fl_Window parent{100, 100};
    scripted_user boxes;
    // The chart whose names the check accepts or rejects, such as "out" and "zz".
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
            // The edit must be lost on Cancel, so value() still gives the receptivity the dialog
            // was opened with.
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
        // Ok returns 1 even when a part is rejected. Examples: bool "a +" rejected with no event
        // gives "", event "zz" rejected with an empty bool gives "1", and event "out" rejected
        // keeps the bool "b" alone.
        const char* rejected;  // the part reported as incorrect, or nullptr
    } cases[] = {
        {1, "", "", "1", nullptr},
        {1, "c", "", "c:", nullptr},
        {1, "", "a+b", "a+b", nullptr},
        {1, "c", "X3 * !b", "c:X3 * !b", nullptr},
        {1, "", "a +", "", "a +"},
        {1, "out", "b", "b", "out"},
        {1, "c", "a b", "c:", "a b"},
        {1, "zz", "", "1", "zz"},
        {0, "any thing", "((", "any thing:((", nullptr},
        {0, "x", "", "x:", nullptr},
        {0, "", "", "1", nullptr},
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
        std::vector<std::string> expected;
        if (c.rejected)
            expected.push_back("message3:" + std::string(c.rejected) + "|" + not_correct + "|" + hint);
        EXPECT_EQ(boxes.shown, expected) << c.event << " / " << c.boolean;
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
    // The editor stands in for the chart and passes its own check flag. Its signals are accepted
    // ("a * RE3") and "out" is rejected, giving "".
    visugrafcet editor(chart);
    const struct {
        const char* boolean;
        const char* receptivite;
    } cases[] = {{"a * RE3", "a * RE3"}, {"out", ""}};
    for (const auto& c : cases) {
        OFD_trans_form dialog(&parent, transition_with("b"));
        dialog_script script({[&] {
            dialog.booleen->value(c.boolean);
            dialog.ok->do_callback();
        }});
        script.guarded = dialog.form;
        EXPECT_EQ(dialog.activation(editor, editor.check_receptivities), 1);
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
