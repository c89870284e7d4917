// How desktops recognise kvq's windows: their class, which the desktop
// entry names, and the application icon.
#ifndef KVQ_APP_WINDOW_IDENTITY_H
#define KVQ_APP_WINDOW_IDENTITY_H

// Gives every window shown from now on the class "kvq" and the application
// icon; call before the first window is shown.
void install_window_identity();

#endif
