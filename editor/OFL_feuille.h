// The drawing sheet widget: forwards pointer events to its editor.
#ifndef KVQ_EDITOR_OFL_FEUILLE_H
#define KVQ_EDITOR_OFL_FEUILLE_H

#include <FL/Fl_Widget.H>

class visugrafcet;

class OFL_feuille : public Fl_Widget {
public:
    visugrafcet* editeur = nullptr;  // not owned

    OFL_feuille(int x, int y, int w, int h);
    ~OFL_feuille() override = default;
    void draw() override;
    int handle(int event) override;
};

#endif
