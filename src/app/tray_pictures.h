// The tray icon's picture and the tray menu's pictures, drawn here so that the
// program needs no icon theme.
#pragma once

#include <QIcon>
#include <QList>

namespace pinwell {

QIcon TrayIconPicture();

enum class TrayPicture { HideAll, ShowAll, Notes, NewNote, About, Exit, Autostart };

// Every picture of the tray menu, indexed by TrayPicture.
QList<QIcon> TrayMenuPictures();

} // namespace pinwell
