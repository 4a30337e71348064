// The X connection Qt opened, for the few requests Qt has no API for.
#pragma once

#include <xcb/xcb.h>

namespace pinwell {

// Null when the program does not run on X11 (offscreen, Wayland).
xcb_connection_t* x11Connection();

// The screen DISPLAY names (":0.1" is screen 1), which Qt opened.
int x11ScreenNumber();

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);

} // namespace pinwell
