// The 48 px rendering of the application icon is embedded at build time, so
// the editor shows its icon wherever it was installed or built.
#include "app/window_identity.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

extern const unsigned char kvq_icon_png[];
extern const int kvq_icon_png_size;

void install_window_identity() {
    // Matched by StartupWMClass in the desktop entry.
    Fl_Window::default_xclass("kvq");
    const Fl_PNG_Image icon("kvq icon", kvq_icon_png, kvq_icon_png_size);
    // The toolkit keeps its own copy of the default icon.
    if (icon.w() > 0 && icon.h() > 0) Fl_Window::default_icon(&icon);
}
