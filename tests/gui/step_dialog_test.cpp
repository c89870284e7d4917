/*
 * Drives the step dialog through scripted user actions and checks what it shows, what Ok and
 * Cancel give back, and what it refuses. Each test builds an OFD_step_form over a step made by
 * step_with. Then run hands the dialog a list of steps that read or type into its widgets and
 * press a button while activation is waiting. Messages the dialog raises are collected by the
 * fixture's scripted_user as "alert:" strings. value() is read after activation returns. Actions
 * name outputs by their index in an outputs table, and the kind of each output decides which
 * qualifiers the dialog offers and gives.
 */
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/OFD_step_form.h"
#include "editor/choix_qualificatif.h"
#include "editor_test_support.h"

using namespace kvq_test;

namespace {

// Index 0 is lamp, 1 is bell, 2 is motor and 3 is bell2. Only bell is an event output, so a new
// action on bell gets P while the bool outputs get N.
const std::vector<gt_declaration_variables> outputs = {
    {"bool", "lamp"}, {"event", "bell"}, {"bool", "motor"}, {"bool", "bell2"}};

// The position is fixed at 3, 4 so that a test can only tell steps apart by type, name and
// actions.
tpen_etape step_with(int type, const std::string& name, std::vector<tpen_action> actions) {
    tpen_etape e;
    e.type_etape = type;
    e.nom_etape = name;
    e.x = 3;
    e.y = 4;
    e.actions = std::move(actions);
    return e;
}

class StepDialog : public ::testing::Test {
protected:
    // The dialog's parent; tests check that it is inactive while the dialog runs and active again
    // once activation returns.
    Fl_Window parent{100, 100};
    // Records each message box the dialog raises, prefixed by its kind, so that a test can compare
    // the exact text or expect none.
    scripted_user boxes;

    // Runs the dialog on `step` with the steps of `script`, the last of which
    // should press a button; returns activation's result.
    int run(OFD_step_form& dialog, std::vector<std::function<void()>> steps,
            const std::vector<gt_declaration_variables>& outs = outputs) {
        // The script plays its steps one by one while activation waits in the dialog. Each step
        // but the last must leave the dialog open, and the last must end it with Ok, Cancel or a
        // hide.
        dialog_script script(std::move(steps));
        script.guarded = dialog.form;
        const int r = dialog.activation(0, {}, static_cast<int>(outs.size()), outs);
        // Fails the test when activation returned before every scripted step was played, for
        // example when a refused Ok closed the dialog anyway.
        EXPECT_TRUE(script.finished());
        return r;
    }
};

TEST_F(StepDialog, FillsTheFieldsAndCancelLeavesTheStep) {
    // Type 4 is the fourth radio button ("Bm"). The first action is on output 1, bell, and the
    // second on output 0, lamp, so rows 0 and 1 show those names and row 2 stays empty.
    const tpen_etape step = step_with(4, "12", {tpen_action(1, 4, "a*b"), tpen_action(0, 1, "1")});
    OFD_step_form dialog(&parent, step);
    bool parent_active = true;
    std::vector<std::string> shown;
    std::vector<int> buttons;
    const int r = run(dialog, {[&] {
        parent_active = parent.active() != 0;
        shown = {dialog.numero->value(), dialog.actions[0]->value(), dialog.conditions[0]->value(),
                 dialog.actions[1]->value(), dialog.conditions[1]->value(),
                 dialog.actions[2]->value(), dialog.conditions[2]->value()};
        for (Fl_Button* b : dialog.types) buttons.push_back(b->value());
        // These edits to the number, an action and the type must all be dropped by Cancel, which
        // the checks on value() below prove.
        dialog.numero->value("99");
        dialog.actions[0]->value("motor");
        dialog.types[0]->setonly();
        dialog.cancel->do_callback();
    }});
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(parent_active);
    EXPECT_TRUE(parent.active());
    EXPECT_EQ(shown, (std::vector<std::string>{"12", "bell", "a*b", "lamp", "1", "", ""}));
    EXPECT_EQ(buttons, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
    const tpen_etape v = dialog.value();
    EXPECT_EQ(v.nom_etape, "12");
    EXPECT_EQ(v.type_etape, code_etape::BMS);
    ASSERT_EQ(v.actions.size(), 2u);
    EXPECT_EQ(v.actions[0].ident_output, 1);
    EXPECT_EQ(v.actions[0].condition, "a*b");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StepDialog, TypeButtonsGiveTheirCodes) {
    // Button i gives codes[i]; only the first two buttons, "N" and "I", break the order, giving 2
    // and 1.
    const int codes[9] = {2, 1, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 9; ++i) {
        // The start type always differs from the code under test: 9 for the button giving 2, and 2
        // for every other button. A button that set nothing would therefore fail.
        OFD_step_form dialog(&parent, step_with(i == 0 ? 9 : 2, "1", {}));
        const int r = run(dialog, {[&] {
            dialog.types[i]->setonly();
            dialog.ok->do_callback();
        }});
        EXPECT_EQ(r, 1);
        EXPECT_EQ(dialog.value().type_etape, codes[i]) << dialog.types[i]->label();
    }
}

TEST_F(StepDialog, UnknownTypeSetsNoButtonAndStaysUnchanged) {
    // Twelve matches no button code, so no radio button is set, and Ok with no type chosen keeps
    // 12.
    OFD_step_form dialog(&parent, step_with(12, "1", {}));
    int set_buttons = -1;
    const int r = run(dialog, {[&] {
        set_buttons = 0;
        for (Fl_Button* b : dialog.types) set_buttons += b->value();
        dialog.ok->do_callback();
    }});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(set_buttons, 0);
    EXPECT_EQ(dialog.value().type_etape, 12);
}

TEST_F(StepDialog, NumberIsTakenAsTyped) {
    // Leading zeros are kept as typed. 2147483647 is the largest number accepted; the next test
    // refuses anything above it.
    for (const char* typed : {"42", "007", "2147483647"}) {
        OFD_step_form dialog(&parent, step_with(2, "5", {}));
        const int r = run(dialog, {[&] {
            dialog.numero->value(typed);
            dialog.ok->do_callback();
        }});
        EXPECT_EQ(r, 1);
        EXPECT_EQ(dialog.value().nom_etape, typed);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// What a chart file cannot carry is refused on "Ok", naming the field, and
// the dialog stays open with the typed text; Cancel leaves the step as it was.
TEST_F(StepDialog, TextsAChartFileCannotCarryKeepTheDialogOpen) {
    // Each case types a number and a condition on one row whose action is set to lamp. The message
    // names the row counting from 1, so row 0 is "row 1" and row 2 is "row 3".
    const struct {
        const char* number;
        int row;  // the row whose condition is typed, with an action on "lamp"
        const char* condition;
        const char* said;
    } cases[] = {
        {"999999999999", 0, "1",
         "Number: \"999999999999\" cannot be written in a chart file (it is above 2147483647)."},
        {"4a", 0, "1", "Number: \"4a\" cannot be written in a chart file (it holds the character 'a')."},
        {"", 0, "1", "Number: \"\" cannot be written in a chart file (it is empty)."},
        {"6", 0, "high-low",
         "Action Conditions, row 1: \"high-low\" cannot be written in a chart file (it holds the "
         "character '-')."},
        {"6", 2, "a\tb",
         "Action Conditions, row 3: \"a\tb\" cannot be written in a chart file (it holds a tab)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        boxes.shown.clear();
        // The step's one action, on lamp with condition "x", is what Cancel must give back after
        // the refused Ok.
        OFD_step_form dialog(&parent, step_with(2, "5", {tpen_action(0, 1, "x")}));
        bool still_shown = false;
        std::string number, condition;
        // The first step's Ok is refused and leaves the dialog open. The second step sees the
        // typed text still in place, then cancels, so activation returns 0.
        const int r = run(dialog, {[&] {
                                       dialog.numero->value(c.number);
                                       dialog.actions[c.row]->value("lamp");
                                       dialog.conditions[c.row]->value(c.condition);
                                       dialog.ok->do_callback();
                                   },
                                   [&] {
                                       still_shown = dialog.form->shown() != 0;
                                       number = dialog.numero->value();
                                       condition = dialog.conditions[c.row]->value();
                                       dialog.cancel->do_callback();
                                   }});
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(still_shown);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(condition, c.condition);
        EXPECT_EQ(boxes.shown, std::vector<std::string>{"alert:" + std::string(c.said) +
                                                        "\nCorrect it, or press Cancel."});
        EXPECT_EQ(dialog.value().nom_etape, "5");
        ASSERT_EQ(dialog.value().actions.size(), 1u);
        EXPECT_EQ(dialog.value().actions[0].condition, "x");
        EXPECT_TRUE(parent.active());
    }
    // A condition on a row without an action is not kept, so not refused.
    boxes.shown.clear();
    // Row 4 has no action text, so its invalid condition "a-b" is skipped rather than checked.
    OFD_step_form dialog(&parent, step_with(2, "5", {}));
    const int r = run(dialog, {[&] {
        dialog.conditions[4]->value("a-b");
        dialog.ok->do_callback();
    }});
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(boxes.shown.empty());
}

// Row 0 keeps lamp and row 1 keeps bell, so both keep the qualifiers they were read with. The new
// rows 2 and 14, on bool outputs, get N.
TEST_F(StepDialog, OkRebuildsTheActionsFromTheRows) {
    // The qualifiers are not the ones the dialog gives new actions: rows that
    // keep their output keep them.
    const tpen_etape step = step_with(2, "3", {tpen_action(0, 4, "x"), tpen_action(1, 1, "y")});
    OFD_step_form dialog(&parent, step);
    const int r = run(dialog, {[&] {
        // An emptied condition is given back as "1", as is the untouched condition of row 14.
        dialog.conditions[0]->value("");  // lamp, empty condition
        // row 1: bell, condition "y" kept
        dialog.actions[2]->value("lamp");  // the same output twice
        dialog.conditions[2]->value("a + b");
        dialog.conditions[5]->value("c");  // no action text: skipped
        dialog.actions[14]->value("motor");
        dialog.ok->do_callback();
    }});
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(parent.active());
    const std::vector<tpen_action> a = dialog.value().actions;
    ASSERT_EQ(a.size(), 4u);
    const struct {
        int output, qualif;
        const char* cond;
    } expected[] = {{0, code_qualificatif::P, "1"},
                    {1, code_qualificatif::N, "y"},
                    {0, code_qualificatif::N, "a + b"},
                    {2, code_qualificatif::N, "1"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a[i].ident_output, expected[i].output) << i;
        EXPECT_EQ(a[i].qualificatif, expected[i].qualif) << i;
        EXPECT_EQ(a[i].condition, expected[i].cond) << i;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Each row shows its action's qualifier; Ok without a change gives the
// actions back exactly; a row whose output changes keeps the qualifier it
// shows when that fits the new output, and takes the output's default when
// not.
TEST_F(StepDialog, QualifiersAreShownAndKeptAsTheyWere) {
    const std::vector<tpen_action> before = {
        tpen_action(0, code_qualificatif::P, "1"), tpen_action(2, code_qualificatif::S, "x"),
        tpen_action(3, code_qualificatif::SD, "1"), tpen_action(1, code_qualificatif::N, "y"),
        tpen_action(0, code_qualificatif::VIDE, "1")};
    const tpen_etape step = step_with(2, "3", before);
    {
        OFD_step_form dialog(&parent, step);
        std::vector<std::string> shown;
        const int r = run(dialog, {[&] {
            // A row without an action has a null label, so it is read as an empty string.
            for (int k = 0; k < 6; ++k) shown.push_back(dialog.qualificatifs[k]->label()
                                                            ? dialog.qualificatifs[k]->label()
                                                            : "");
            dialog.ok->do_callback();
        }});
        EXPECT_EQ(r, 1);
        // Six rows are read for five actions: the sixth row, without an action, shows no
        // qualifier.
        EXPECT_EQ(shown, (std::vector<std::string>{"P", "S", "SD", "N", "VIDE", ""}));
        EXPECT_EQ(dialog.value().actions, before);
    }
    OFD_step_form dialog(&parent, step);
    const int r = run(dialog, {[&] {
        // S is kept on lamp because a bool output offers S.
        dialog.actions[1]->value("lamp");  // S on motor becomes S on lamp
        // bell with N is kept as it was, because retyping the same output is no change, even
        // though a new action on bell would get P.
        dialog.actions[3]->value("bell");  // unchanged output, typed again
        // SD does not fit the event output bell, so the row takes that output's default, P.
        dialog.actions[2]->value("bell");  // an event output
        dialog.ok->do_callback();
    }});
    EXPECT_EQ(r, 1);
    const std::vector<tpen_action> a = dialog.value().actions;
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0], before[0]);
    EXPECT_EQ(a[1], tpen_action(0, code_qualificatif::S, "x"));
    EXPECT_EQ(a[2], tpen_action(1, code_qualificatif::P, "1"));
    EXPECT_EQ(a[3], before[3]);
    EXPECT_EQ(a[4], before[4]);
}

// The menu of a row's qualifier, as the toolkit builds it when it opens.
std::vector<std::string> offered(choix_qualificatif* q) {
    // The menu is built only when it opens, so it is filled first. size() counts the closing empty
    // item that ends an FLTK menu, so that item is left out.
    q->remplir_menu();
    std::vector<std::string> labels;
    for (int i = 0; i < q->size() - 1; ++i) labels.push_back(q->menu()[i].label());
    return labels;
}
// Opens the row's qualifier menu and picks `label` in it.
void choose(choix_qualificatif* q, const char* label) {
    q->remplir_menu();
    // find_item looks the label up in the freshly built menu. picked then applies it as a user's
    // pick would, setting the row's label and qualifier.
    const Fl_Menu_Item* item = q->find_item(label);
    ASSERT_NE(item, nullptr) << label;
    q->picked(item);
}

// The user chooses each row's qualifier in the menu that its output allows:
// N, S or R on a bool output, P on an event output (with a qualifier read
// from a file still on offer); the choice is what Ok gives.
TEST_F(StepDialog, TheUserChoosesTheQualifierOfEachRow) {
    // Row 0 is lamp with N, row 1 is bell with P, and row 2 is motor with SD, a qualifier read
    // from a file that the menu keeps on offer for that row.
    const tpen_etape step = step_with(2, "3", {tpen_action(0, code_qualificatif::N, "1"),
                                               tpen_action(1, code_qualificatif::P, "1"),
                                               tpen_action(2, code_qualificatif::SD, "c")});
    OFD_step_form dialog(&parent, step);
    std::vector<std::vector<std::string>> menus;
    std::string shown;
    const int r = run(dialog, {[&] {
        // Row 3 has no output yet and is offered the bool set N, S and R.
        for (int k = 0; k < 4; ++k) menus.push_back(offered(dialog.qualificatifs[k]));
        choose(dialog.qualificatifs[0], "S");
        shown = dialog.qualificatifs[0]->label();
        choose(dialog.qualificatifs[2], "R");  // SD on motor becomes R
        // A qualifier picked before its output is typed stays when it fits, so R on motor is kept.
        dialog.actions[3]->value("motor");     // a new row: R chosen, then its output typed
        choose(dialog.qualificatifs[3], "R");
        dialog.actions[4]->value("lamp");  // a new row left without a choice
        choose(dialog.qualificatifs[5], "S");
        // S does not fit the event output bell, so Ok gives P.
        dialog.actions[5]->value("bell");  // S chosen, then an event output typed
        dialog.ok->do_callback();
    }});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(menus, (std::vector<std::vector<std::string>>{
                         {"N", "S", "R"}, {"P"}, {"N", "S", "R", "SD"}, {"N", "S", "R"}}));
    EXPECT_EQ(shown, "S");
    EXPECT_EQ(dialog.value().actions,
              (std::vector<tpen_action>{tpen_action(0, code_qualificatif::S, "1"),
                                        tpen_action(1, code_qualificatif::P, "1"),
                                        tpen_action(2, code_qualificatif::R, "c"),
                                        tpen_action(2, code_qualificatif::R, "1"),
                                        tpen_action(0, code_qualificatif::N, "1"),
                                        tpen_action(1, code_qualificatif::P, "1")}));
}

// An action on an output that is not declared is refused like any other
// wrong field: the dialog stays open with the text, nothing is lost.
TEST_F(StepDialog, UndeclaredOutputKeepsTheDialogOpen) {
    // Row 2 is new; a blank "   " counts as a name that is not found, unlike an empty field, which
    // is skipped.
    const tpen_etape step = step_with(2, "3", {tpen_action(0, code_qualificatif::N, "x")});
    for (const char* typed : {"moteur", "   "}) {
        SCOPED_TRACE(typed);
        boxes.shown.clear();
        OFD_step_form dialog(&parent, step);
        bool still_shown = false;
        std::string kept;
        const int r = run(dialog, {[&] {
                                       dialog.actions[2]->value(typed);
                                       dialog.conditions[2]->value("a");
                                       dialog.ok->do_callback();
                                   },
                                   [&] {
                                       still_shown = dialog.form->shown() != 0;
                                       kept = dialog.actions[2]->value();
                                       // Once the output is corrected to motor, the same Ok
                                       // succeeds and the row's action is on output 2 with the
                                       // bool default N.
                                       dialog.actions[2]->value("motor");
                                       dialog.ok->do_callback();
                                   }});
        EXPECT_EQ(r, 1);
        EXPECT_TRUE(still_shown);
        EXPECT_EQ(kept, typed);
        EXPECT_EQ(boxes.shown, std::vector<std::string>{
                                   "alert:Actions, row 3: \"" + std::string(typed) +
                                   "\" NOT FOUND in outputs table.\nCorrect it (or declare the "
                                   "output first), or press Cancel."});
        ASSERT_EQ(dialog.value().actions.size(), 2u);
        EXPECT_EQ(dialog.value().actions[1], tpen_action(2, code_qualificatif::N, "a"));
    }
}

TEST_F(StepDialog, LastOfSeveralOutputsWithTheNameIsTaken) {
    // The name v is declared twice; the later entry, index 2, wins, and as an event output it gets
    // P.
    const std::vector<gt_declaration_variables> outs = {
        {"bool", "v"}, {"bool", "w"}, {"event", "v"}};
    OFD_step_form dialog(&parent, step_with(2, "1", {}));
    const int r = run(dialog,
                      {[&] {
                          dialog.actions[0]->value("v");
                          dialog.ok->do_callback();
                      }},
                      outs);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(dialog.value().actions.size(), 1u);
    EXPECT_EQ(dialog.value().actions[0].ident_output, 2);
    EXPECT_EQ(dialog.value().actions[0].qualificatif, code_qualificatif::P);
}

// With an empty table no name can be found, so even lamp is refused. Only Cancel can end the
// dialog, and it leaves no actions.
TEST_F(StepDialog, EmptyOutputsTableRefusesEveryAction) {
    OFD_step_form dialog(&parent, step_with(2, "1", {}));
    const int r = run(dialog,
                      {[&] {
                           dialog.actions[0]->value("lamp");
                           dialog.ok->do_callback();
                       },
                       [&] { dialog.cancel->do_callback(); }},
                      {});
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(dialog.value().actions.empty());
    EXPECT_EQ(boxes.shown,
              std::vector<std::string>{"alert:Actions, row 1: \"lamp\" NOT FOUND in outputs "
                                       "table.\nCorrect it (or declare the output first), or "
                                       "press Cancel."});
}

// The dialog has fifteen rows; row 14 shows the fifteenth action, c14. Ok gives back all sixteen
// actions in their order, the hidden one included.
TEST_F(StepDialog, SixteenActionsShowFifteenAndKeepAll) {
    std::vector<tpen_action> acts;
    for (int i = 0; i < 16; ++i) acts.emplace_back(i % 4, 1, "c" + std::to_string(i));
    OFD_step_form dialog(&parent, step_with(2, "1", acts));
    std::string last_row;
    const int r = run(dialog, {[&] {
        last_row = dialog.conditions[14]->value();
        dialog.ok->do_callback();
    }});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(last_row, "c14");
    const std::vector<tpen_action> a = dialog.value().actions;
    ASSERT_EQ(a.size(), 16u);  // the one the dialog cannot show stays
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a[i].condition, "c" + std::to_string(i));
        EXPECT_EQ(a[i].ident_output, i % 4);
    }
}

// Indices 7 and -1 fall outside the table, so their rows show an empty action. Like any row
// without action text they are dropped on Ok, leaving only the action on motor.
TEST_F(StepDialog, ActionOnAnOutputOutsideTheTableShowsNoName) {
    // A chart file may hold any output index.
    const tpen_etape step = step_with(
        2, "1", {tpen_action(7, 1, "p"), tpen_action(-1, 1, "q"), tpen_action(2, 1, "r")});
    OFD_step_form dialog(&parent, step);
    std::vector<std::string> names;
    const int r = run(dialog, {[&] {
        for (int k = 0; k < 3; ++k) names.push_back(dialog.actions[k]->value());
        dialog.ok->do_callback();
    }});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(names, (std::vector<std::string>{"", "", "motor"}));
    ASSERT_EQ(dialog.value().actions.size(), 1u);
    EXPECT_EQ(dialog.value().actions[0].ident_output, 2);
}

// Hiding the form ends activation with 0 and drops the typed number, just as Cancel does.
TEST_F(StepDialog, ClosingTheWindowCountsAsCancel) {
    OFD_step_form dialog(&parent, step_with(2, "8", {tpen_action(0, 1, "1")}));
    const int r = run(dialog, {[&] {
        dialog.numero->value("9");
        dialog.form->hide();
    }});
    EXPECT_EQ(r, 0);
    EXPECT_EQ(dialog.value().nom_etape, "8");
    EXPECT_TRUE(parent.active());
}

TEST_F(StepDialog, LayoutOfTheDialog) {
    OFD_step_form dialog(&parent, step_with(2, "1", {}));
    auto geometry = [](Fl_Widget* w) {
        return std::vector<int>{w->x(), w->y(), w->w(), w->h()};
    };
    // Only the size is fixed; the dialog's position is read back from the form.
    EXPECT_EQ(geometry(dialog.form), (std::vector<int>{dialog.form->x(), dialog.form->y(), 590, 470}));
    EXPECT_EQ(geometry(dialog.numero), (std::vector<int>{470, 20, 60, 30}));
    EXPECT_STREQ(dialog.numero->label(), "Number:");
    EXPECT_EQ(dialog.numero->labelfont(), FL_HELVETICA_BOLD);
    EXPECT_EQ(geometry(dialog.texte_conditions), (std::vector<int>{380, 60, 100, 20}));
    EXPECT_STREQ(dialog.texte_conditions->label(), "Action Conditions");
    EXPECT_EQ(dialog.texte_type->align(), FL_ALIGN_INSIDE);
    const char* labels[9] = {"N", "I", "M", "Bm", "Em", "E", "Ei", "Se", "Sei"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(geometry(dialog.types[i]), (std::vector<int>{80 + 30 * i, 20, 30, 30}));
        EXPECT_STREQ(dialog.types[i]->label(), labels[i]);
        EXPECT_EQ(dialog.types[i]->type(), FL_RADIO_BUTTON);
        EXPECT_EQ(dialog.types[i]->parent(), dialog.types[0]->parent());
    }
    // The nine radio buttons share a group of their own inside the form, which keeps them
    // exclusive of each other.
    EXPECT_NE(dialog.types[0]->parent(), dialog.form);
    EXPECT_EQ(geometry(dialog.actions[14]), (std::vector<int>{20, 370, 260, 20}));
    EXPECT_EQ(geometry(dialog.conditions[14]), (std::vector<int>{310, 370, 260, 20}));
    // Each row's qualifier lies in the gap between its two fields.
    for (int k = 0; k < OFD_step_form::nb_lignes; ++k) {
        // The actions end at x 280 and the conditions start at 310, so each qualifier must fit
        // between them on its row's line.
        EXPECT_GE(dialog.qualificatifs[k]->x(), 280);
        EXPECT_LE(dialog.qualificatifs[k]->x() + dialog.qualificatifs[k]->w(), 310);
        EXPECT_EQ(dialog.qualificatifs[k]->y(), dialog.actions[k]->y());
    }
    EXPECT_EQ(geometry(dialog.ok), (std::vector<int>{40, 410, 50, 40}));
    EXPECT_EQ(geometry(dialog.cancel), (std::vector<int>{110, 410, 80, 40}));
    EXPECT_STREQ(dialog.ok->label(), "Ok");
    EXPECT_STREQ(dialog.cancel->label(), "Cancel");
}

}  // namespace
