// Modal dialog that edits the chart's assertions.
#ifndef KVQ_EDITOR_OFD_ASSERTION_FORM_H
#define KVQ_EDITOR_OFD_ASSERTION_FORM_H

#include <string>
#include <vector>

class Fl_Window;
class Fl_Box;
class Fl_Button;
class Fl_Input;
class Fl_Browser;
class tpen_fichier;
class visugrafcet;

class OFD_ASSERTION_form {
public:
    // Builds the dialog titled `titre` and fills it with the first `nb`
    // assertions of `table`.
    OFD_ASSERTION_form(Fl_Window* parent, const std::string& titre, int nb,
                       const std::vector<std::string>& table);
    ~OFD_ASSERTION_form();
    OFD_ASSERTION_form(const OFD_ASSERTION_form&) = delete;
    OFD_ASSERTION_form& operator=(const OFD_ASSERTION_form&) = delete;

    // 1 after "OK", 0 after "cancel" (or the window closed). New assertions
    // are checked against the editor's signals.
    int activation(visugrafcet& editeur);
    // The same over any chart whose signals the expression checker knows.
    int activation(const tpen_fichier& chart);
    // The browser's lines, in order, after "OK"; empty after "cancel".
    std::vector<std::string> value() const { return assertions; }

    Fl_Window* form = nullptr;
    Fl_Window* parent = nullptr;
    Fl_Box* titre = nullptr;
    Fl_Input* expression = nullptr;
    Fl_Button* ajouter = nullptr;    // "add assertion"
    Fl_Button* supprimer = nullptr;  // "del assertion"
    Fl_Button* ok = nullptr;
    Fl_Button* cancel = nullptr;
    Fl_Browser* liste = nullptr;

private:
    void add_assertion(const tpen_fichier& chart);

    std::vector<std::string> assertions;
};

#endif
