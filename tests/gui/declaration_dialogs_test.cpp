/*
 * Drives the signal and assertion declaration dialogs, and the editor commands that open them,
 * through their modal loops with dialog_script, setting widgets and running callbacks the way a
 * user would. The helpers find widgets in the first shown window by class and label, so the editor
 * tests never touch the dialog objects themselves. The fixture's scripted_user collects box texts,
 * read back with shown_as, and its unshown parent window shows that a dialog greys out its parent
 * while open. Each dialog's value() gives the edited list after OK and is empty after cancel. The
 * editor tests then check that tables and step actions change only on OK, with actions following
 * their outputs by name.
 */
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/OFD_ASSERTION_form.h"
#include "editor/OFD_IO_form.h"
#include "editor/visugrafcet.h"
#include "editor_test_support.h"

using namespace kvq_test;

namespace {

using signals = std::vector<gt_declaration_variables>;

std::vector<std::string> lines_of(Fl_Browser* b) {
    std::vector<std::string> lines;
    // FLTK browser lines are numbered from 1 to size(), so the loop bound is inclusive.
    for (int i = 1; i <= b->size(); ++i) lines.push_back(b->text(i));
    return lines;
}

// Packs x, y, w and h into one vector, so a layout check is a single comparison whose failure
// prints all four.
std::vector<int> geometry(Fl_Widget* w) { return {w->x(), w->y(), w->w(), w->h()}; }

// The shown dialog window and its widgets, found as a user would: by label.
Fl_Window* shown_dialog() { return Fl::first_window(); }

// Looks only at the window's direct children and returns the first of type T whose label equals
// label, or the first T at all when label is null; nullptr when no window is shown or nothing
// matches.
template <class T>
T* child(const char* label) {
    Fl_Window* win = shown_dialog();
    if (!win) return nullptr;
    for (int i = 0; i < win->children(); ++i) {
        T* w = dynamic_cast<T*>(win->child(i));
        if (!w) continue;
        // A widget without a label never matches a named search, so no std::string is built from a
        // null pointer.
        if (!label || (w->label() && std::string(w->label()) == label)) return w;
    }
    return nullptr;
}

void press(const char* label) {
    Fl_Button* b = child<Fl_Button>(label);
    // ASSERT_NE only returns from this helper, so a missing button ends the script step and fails
    // the test with the label shown.
    ASSERT_NE(b, nullptr) << label;
    b->do_callback();
}

void type_into_first_input(const char* text) {
    // With a null label this takes the first Fl_Input, the name or expression field of these
    // dialogs.
    Fl_Input* in = child<Fl_Input>(nullptr);
    ASSERT_NE(in, nullptr);
    in->value(text);
}

void select_line(int n) {
    Fl_Browser* b = child<Fl_Browser>(nullptr);
    ASSERT_NE(b, nullptr);
    // n counts from 1; the del buttons act on this selection.
    b->select(n);
}

class Declarations : public ::testing::Test {
protected:
    // The parent is never shown; its active state is sampled while a dialog runs over it.
    Fl_Window parent{100, 100};
    scripted_user boxes;
};

// ---------------------------------------------------------------- signal dialog

TEST_F(Declarations, SignalDialogLayoutAndFilling) {
    // Only the first 2 entries are listed, the count passed to the constructor, so "ignored" never
    // reaches the browser.
    const signals table = {{"bool", "a"}, {"event", "e"}, {"bool", "ignored"}};
    OFD_IO_form dialog(&parent, "INPUTS", 2, table);
    EXPECT_EQ(dialog.form->w(), 590);
    EXPECT_EQ(dialog.form->h(), 360);
    EXPECT_STREQ(dialog.titre->label(), "INPUTS monitor");
    EXPECT_EQ(geometry(dialog.titre), (std::vector<int>{30, 20, 260, 30}));
    EXPECT_EQ(geometry(dialog.evenement), (std::vector<int>{20, 60, 50, 30}));
    EXPECT_EQ(dialog.evenement->type(), FL_TOGGLE_BUTTON);
    EXPECT_EQ(dialog.evenement->labelfont(), FL_TIMES);
    EXPECT_EQ(geometry(dialog.nom), (std::vector<int>{80, 60, 200, 30}));
    EXPECT_EQ(geometry(dialog.ajouter), (std::vector<int>{40, 150, 80, 40}));
    EXPECT_EQ(geometry(dialog.supprimer), (std::vector<int>{160, 150, 80, 40}));
    EXPECT_EQ(geometry(dialog.ok), (std::vector<int>{60, 280, 40, 40}));
    EXPECT_EQ(geometry(dialog.cancel), (std::vector<int>{170, 280, 60, 40}));
    EXPECT_EQ(geometry(dialog.liste), (std::vector<int>{350, 20, 230, 330}));
    EXPECT_EQ(dialog.liste->type(), FL_HOLD_BROWSER);
    EXPECT_STREQ(dialog.ok->label(), "OK");
    EXPECT_STREQ(dialog.cancel->label(), "cancel");
    // Each browser line is the type, one space, then the name.
    EXPECT_EQ(lines_of(dialog.liste), (std::vector<std::string>{"bool a", "event e"}));
}

TEST_F(Declarations, AddSignalRules) {
    OFD_IO_form dialog(&parent, "OUTPUTS", 2, {{"bool", "a"}, {"event", "e"}});
    std::vector<std::string> after_add;
    int toggle_after_add = -1;
    bool parent_active = true;
    // Each lambda is one step, run in order inside the loop of activation(); values seen there are
    // copied out and checked after it returns.
    dialog_script script({
        [&] {
            // The parent is inactive while the dialog is open and active again once activation()
            // returns.
            parent_active = parent.active() != 0;
            // Blanks around the name are trimmed, and the toggle makes it an event, so this adds
            // "event s1".
            dialog.nom->value("  s1  ");
            dialog.evenement->value(1);
            dialog.ajouter->do_callback();
        },
        [&] {
            // A successful add empties the name field and resets the toggle to 0, as checked
            // below.
            after_add.push_back(dialog.nom->value());
            toggle_after_add = dialog.evenement->value();
            dialog.nom->value("   ");  // blanks only: nothing, silently
            dialog.ajouter->do_callback();
        },
        [&] {
            // After trimming, "a b" still holds a space, which raises the space alert.
            dialog.nom->value(" a b ");
            dialog.ajouter->do_callback();
        },
        [&] {
            // Names clash whatever the type: event "a" against bool "a", and bool "e" against
            // event "e", both give the duplicate alert.
            dialog.nom->value("a");  // an event named like the bool "a"
            dialog.evenement->value(1);
            dialog.ajouter->do_callback();
        },
        [&] {
            dialog.nom->value("e");
            dialog.evenement->value(0);
            dialog.ajouter->do_callback();
        },
        [&] {
            dialog.nom->value("x-y");  // the chart file cannot carry it
            dialog.ajouter->do_callback();
        },
        [&] {
            // A tab does not count as a space: it gives the second unwritable-name alert.
            dialog.nom->value("t\tu");
            dialog.ajouter->do_callback();
        },
        [&] {
            // With the toggle left at 0, s2 goes in as bool.
            dialog.nom->value("s2");
            dialog.ajouter->do_callback();
        },
        [&] { dialog.ok->do_callback(); },
    });
    // The watchdog hides this form if a step leaves it open, so activation() returns and the test
    // fails instead of hanging.
    script.guarded = dialog.form;
    // OK makes activation() return 1.
    const int r = dialog.activation();
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(parent_active);
    EXPECT_TRUE(parent.active());
    EXPECT_EQ(after_add, (std::vector<std::string>{""}));
    EXPECT_EQ(toggle_after_add, 0);
    const std::string unwritable =
        "Signal name not allowed: a chart file cannot hold one of its characters!";
    // One alert per refused add, in order; the blank-only name raised none.
    EXPECT_EQ(boxes.shown_as("alert"),
              (std::vector<std::string>{"Space char forbiden in I/O signal!",
                                        "signal already defined!", "signal already defined!",
                                        unwritable, unwritable}));
    EXPECT_EQ(lines_of(dialog.liste),
              (std::vector<std::string>{"bool a", "event e", "event s1", "bool s2"}));
    // After OK, value() holds the browser's list, new signals appended at the end.
    EXPECT_EQ(dialog.value(),
              (signals{{"bool", "a"}, {"event", "e"}, {"event", "s1"}, {"bool", "s2"}}));
}

TEST_F(Declarations, DelSignalAndCancel) {
    OFD_IO_form dialog(&parent, "INPUTS", 3, {{"bool", "a"}, {"event", "e"}, {"bool", "b"}});
    std::vector<std::string> after_unselected_del, after_del;
    dialog_script script({
        [&] { dialog.supprimer->do_callback(); },
        [&] {
            after_unselected_del = lines_of(dialog.liste);
            dialog.liste->select(2);
            dialog.supprimer->do_callback();
        },
        [&] {
            after_del = lines_of(dialog.liste);
            dialog.cancel->do_callback();
        },
    });
    script.guarded = dialog.form;
    EXPECT_EQ(dialog.activation(), 0);
    EXPECT_EQ(after_unselected_del, (std::vector<std::string>{"bool a", "event e", "bool b"}));
    EXPECT_EQ(after_del, (std::vector<std::string>{"bool a", "bool b"}));
    EXPECT_TRUE(dialog.value().empty());
    EXPECT_TRUE(boxes.shown_as("alert").empty());
}

TEST_F(Declarations, BrowserLinesReadBackAsSignals) {
    // io_line_signal splits a browser line back into type and name.
    EXPECT_EQ(io_line_signal("event go"), gt_declaration_variables("event", "go"));
    EXPECT_EQ(io_line_signal("bool x_1"), gt_declaration_variables("bool", "x_1"));
}

// ---------------------------------------------------------------- assertion dialog

TEST_F(Declarations, AssertionDialogRules) {
    // The chart gives the names an assertion may use: inputs a and b are operands, the output out
    // is not.
    tpen_fichier chart;
    chart.table_inputs = {{"bool", "a"}, {"bool", "b"}};
    chart.nb_inputs = 2;
    chart.table_outputs = {{"bool", "out"}};
    chart.nb_outputs = 1;
    OFD_ASSERTION_form dialog(&parent, "ASSERTIONS", 1, {"a * b"});
    std::string kept_text;
    std::vector<std::string> after_unselected_del;
    dialog_script script({
        [&] {
            // The trimmed text is stored, but unlike the signal dialog the field keeps what was
            // typed.
            dialog.expression->value("  a + b  ");
            dialog.ajouter->do_callback();
        },
        [&] {
            kept_text = dialog.expression->value();
            // Duplicates are found on the trimmed text, so " a + b" repeats "a + b".
            dialog.expression->value(" a + b");  // the same after trimming
            dialog.ajouter->do_callback();
        },
        [&] {
            dialog.expression->value("a +");
            dialog.ajouter->do_callback();
        },
        [&] {
            dialog.expression->value("out");  // outputs are no operands
            dialog.ajouter->do_callback();
        },
        [&] {
            dialog.expression->value("   ");
            dialog.ajouter->do_callback();
        },
        [&] { dialog.supprimer->do_callback(); },
        [&] {
            after_unselected_del = lines_of(dialog.liste);
            dialog.liste->select(1);
            dialog.supprimer->do_callback();
        },
        [&] { dialog.ok->do_callback(); },
    });
    script.guarded = dialog.form;
    // The expressions are checked against the chart handed to activation().
    EXPECT_EQ(dialog.activation(chart), 1);
    EXPECT_EQ(kept_text, "  a + b  ");
    EXPECT_EQ(after_unselected_del, (std::vector<std::string>{"a * b", "a + b"}));
    const std::string tail =
        " is not a CORRECT EXPRESSION (missing operator or undefined variable in the I/O list)";
    // A refused expression gives its quoted text, a newline, then the fixed tail; the blank-only
    // entry raised nothing.
    EXPECT_EQ(boxes.shown_as("alert"), (std::vector<std::string>{"Assertion already defined!",
                                                      "\"a +\"\n" + tail, "\"out\"\n" + tail}));
    EXPECT_EQ(dialog.value(), (std::vector<std::string>{"a + b"}));
    EXPECT_STREQ(dialog.titre->label(), "ASSERTIONS monitor");
    EXPECT_EQ(geometry(dialog.expression), (std::vector<int>{40, 60, 280, 30}));
    EXPECT_STREQ(dialog.expression->label(), "= TRUE");
    EXPECT_EQ(dialog.expression->align(), FL_ALIGN_RIGHT);
    EXPECT_EQ(geometry(dialog.liste), (std::vector<int>{370, 20, 250, 330}));
    EXPECT_EQ(dialog.form->w(), 630);
}

// ---------------------------------------------------------------- editor commands

class EditorDeclarations : public Declarations {
protected:
    visugrafcet editor;

    void SetUp() override {
        // The editor's dialogs open with the fixture's window as parent.
        editor.fenetre = &parent;
        editor.table_inputs = {{"bool", "i1"}, {"event", "i2"}};
        editor.nb_inputs = 2;
        editor.table_outputs = {{"bool", "o1"}, {"event", "o2"}, {"bool", "o3"}};
        editor.nb_outputs = 3;
        tpen_etape s1;
        s1.nom_etape = "1";
        // The first argument of tpen_action is the output index and the third the condition: step
        // 0 acts on o1, o2 and o3, step 1 on o2 and o1.
        s1.actions = {tpen_action(0, 1, "i1"), tpen_action(1, 4, "1"), tpen_action(2, 1, "c3")};
        tpen_etape s2;
        s2.nom_etape = "2";
        s2.actions = {tpen_action(1, 4, "x"), tpen_action(0, 1, "y")};
        editor.table_etapes = {s1, s2};
        editor.nb_etapes = 2;
        editor.table_assertions = {"i1 * X1"};
        editor.nb_assertions = 1;
    }

    // (output name, condition) of each action of step s.
    std::vector<std::pair<std::string, std::string>> actions_of(int s) {
        std::vector<std::pair<std::string, std::string>> r;
        for (const tpen_action& a : editor.table_etapes[s].actions) {
            // An index outside 0 to nb_outputs - 1, such as -1, is reported as "(no output)" and
            // never used to index table_outputs.
            const bool known = a.ident_output >= 0 && a.ident_output < editor.nb_outputs;
            r.emplace_back(known ? editor.table_outputs[a.ident_output].nom_var : "(no output)",
                           a.condition);
        }
        return r;
    }
};

TEST_F(EditorDeclarations, InputsReplacedAfterOkOnly) {
    {
        // Delete i1 and add k, then cancel: the table and its count stay as they were.
        dialog_script script({[] { select_line(1); }, [] { press("del signal"); },
                              [] { type_into_first_input("k"); }, [] { press("add signal"); },
                              [] { press("cancel"); }});
        editor.inputs_handling();
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(editor.table_inputs, (signals{{"bool", "i1"}, {"event", "i2"}}));
        EXPECT_EQ(editor.nb_inputs, 2);
    }
    std::string heading;
    // The same edits with OK replace the inputs: i1 is gone and k comes last, so the count stays
    // 2.
    dialog_script script({[&] {
                              Fl_Box* b = child<Fl_Box>("INPUTS monitor");
                              heading = b ? b->label() : "";
                              select_line(1);
                          },
                          [] { press("del signal"); }, [] { type_into_first_input("k"); },
                          [] { press("add signal"); }, [] { press("OK"); }});
    editor.inputs_handling();
    EXPECT_EQ(heading, "INPUTS monitor");
    EXPECT_EQ(editor.table_inputs, (signals{{"event", "i2"}, {"bool", "k"}}));
    EXPECT_EQ(editor.nb_inputs, 2);
    EXPECT_TRUE(parent.active());
}

TEST_F(EditorDeclarations, DeletingAnOutputDropsExactlyItsActions) {
    dialog_script script({[] { select_line(1); }, [] { press("del signal"); },
                          [] { press("OK"); }});
    editor.outputs_handling();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(editor.table_outputs, (signals{{"event", "o2"}, {"bool", "o3"}}));
    EXPECT_EQ(editor.nb_outputs, 2);
    using acts = std::vector<std::pair<std::string, std::string>>;
    // Deleting o1 shifts o2 and o3 down one index, yet every remaining action still names its
    // output, while o1's actions "i1" and "y" are gone, with no box shown.
    EXPECT_EQ(actions_of(0), (acts{{"o2", "1"}, {"o3", "c3"}}));
    EXPECT_EQ(actions_of(1), (acts{{"o2", "x"}}));
    EXPECT_EQ(editor.table_etapes[0].actions[0].qualificatif, code_qualificatif::P);
    EXPECT_TRUE(boxes.shown_as("alert").empty());
    EXPECT_TRUE(boxes.shown_as("message").empty());
}

TEST_F(EditorDeclarations, ReAddingAnOutputKeepsItsActionsOnlyWithTheSameType) {
    using acts = std::vector<std::pair<std::string, std::string>>;
    // o2 is deleted, then added again at the end, as an event or as a bool.
    const struct {
        bool as_event;
        acts step0, step1;
    } cases[] = {
        {true, {{"o1", "i1"}, {"o2", "1"}, {"o3", "c3"}}, {{"o2", "x"}, {"o1", "y"}}},
        {false, {{"o1", "i1"}, {"o3", "c3"}}, {{"o1", "y"}}},
    };
    for (const auto& c : cases) {
        // Both cases run in one test body, so SetUp() restores the editor's tables before each;
        // boxes keeps its texts across cases.
        SetUp();
        const bool as_event = c.as_event;
        dialog_script script({[] { select_line(2); }, [] { press("del signal"); },
                              [&] {
                                  type_into_first_input("o2");
                                  // The type is chosen through the toggle labelled "Event" before
                                  // the add.
                                  child<Fl_Button>("Event")->value(as_event ? 1 : 0);
                              },
                              [] { press("add signal"); }, [] { press("OK"); }});
        editor.outputs_handling();
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(editor.table_outputs[2],
                  gt_declaration_variables(as_event ? "event" : "bool", "o2"));
        EXPECT_EQ(actions_of(0), c.step0) << as_event;
        EXPECT_EQ(actions_of(1), c.step1) << as_event;
    }
}

TEST_F(EditorDeclarations, ActionsOnNoOutputSurviveOk) {
    // An action on no output (-1) has no output to lose: Ok with nothing
    // changed, or with an output deleted, keeps it as it was.
    editor.table_etapes[1].actions.push_back(tpen_action(-1, 4, "none"));
    using acts = std::vector<std::pair<std::string, std::string>>;
    {
        // The scope destroys this script, and its timeouts, before the next one is built.
        dialog_script script({[] { press("OK"); }});
        editor.outputs_handling();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(actions_of(1), (acts{{"o2", "x"}, {"o1", "y"}, {"(no output)", "none"}}));
    dialog_script script({[] { select_line(1); }, [] { press("del signal"); },
                          [] { press("OK"); }});
    editor.outputs_handling();
    EXPECT_EQ(actions_of(1), (acts{{"o2", "x"}, {"(no output)", "none"}}));
    // Deleting o1 shifts the other outputs down, but the no-output action keeps -1.
    EXPECT_EQ(editor.table_etapes[1].actions[1].ident_output, -1);
    EXPECT_EQ(editor.table_etapes[1].actions[1].qualificatif, code_qualificatif::P);
}

TEST_F(EditorDeclarations, CancelLeavesOutputsAndActions) {
    const std::vector<tpen_etape> steps = editor.table_etapes;
    // Delete o3 and add o9, then cancel: outputs and each step's action count are untouched.
    dialog_script script({[] { select_line(3); }, [] { press("del signal"); },
                          [] { type_into_first_input("o9"); }, [] { press("add signal"); },
                          [] { press("cancel"); }});
    editor.outputs_handling();
    EXPECT_EQ(editor.table_outputs, (signals{{"bool", "o1"}, {"event", "o2"}, {"bool", "o3"}}));
    ASSERT_EQ(editor.table_etapes.size(), steps.size());
    for (std::size_t s = 0; s < steps.size(); ++s)
        EXPECT_EQ(editor.table_etapes[s].actions.size(), steps[s].actions.size());
}

TEST_F(EditorDeclarations, AssertionsReplacedAfterOk) {
    {
        // Cancel after deleting leaves the assertion list alone.
        dialog_script script({[] { select_line(1); }, [] { press("del assertion"); },
                              [] { press("cancel"); }});
        editor.assertions_handling();
        EXPECT_EQ(editor.table_assertions, (std::vector<std::string>{"i1 * X1"}));
        EXPECT_EQ(editor.nb_assertions, 1);
    }
    {
        // The added text is trimmed to "not i2" and appended after the existing assertion.
        dialog_script script({[] { type_into_first_input(" not i2 "); },
                              [] { press("add assertion"); }, [] { press("OK"); }});
        editor.assertions_handling();
        EXPECT_EQ(editor.table_assertions, (std::vector<std::string>{"i1 * X1", "not i2"}));
        EXPECT_EQ(editor.nb_assertions, 2);
    }
    dialog_script script({[] { select_line(1); }, [] { press("del assertion"); },
                          [] { select_line(1); }, [] { press("del assertion"); },
                          [] { press("OK"); }});
    editor.assertions_handling();
    EXPECT_TRUE(editor.table_assertions.empty());
    EXPECT_EQ(editor.nb_assertions, 0);
}

}  // namespace
