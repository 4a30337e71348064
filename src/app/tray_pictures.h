// The tray icon's picture and the tray menu's pictures, built into the program so
// that it needs no icon theme: the menu's are SVG drawings (resources/tray), sharp at
// any size.
#pragma once

#include <QIcon>
#include <QList>

namespace pinwell {

QIcon trayIconPicture();

enum class TrayPicture { HideAll, ShowAll, Notes, NewNote, About, Exit, Autostart };

// Every picture of the tray menu, indexed by TrayPicture.
QList<QIcon> trayMenuPictures();

} // namespace pinwell
