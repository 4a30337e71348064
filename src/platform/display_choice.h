// Pinwell is an X11 program: the hotkey, the placement of notes and their
// opacity all need X. In a Wayland session it runs through XWayland.
#pragma once

#include <QString>

namespace pinwell {

// Before the application object exists: picks Qt's xcb platform unless the user
// chose one with QT_QPA_PLATFORM. Returns the warning to print before leaving when
// the platform is xcb and no X server answers on DISPLAY, else an empty string.
QString chooseX11Display();

} // namespace pinwell
