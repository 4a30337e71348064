// The tray icon's picture and the tray menu's pictures, drawn here so that the
// program needs no icon theme.
#pragma once

#include <QIcon>
#include <QList>

namespace pinwell {

QIcon TrayIconPicture();

// Indexed as the menu expects: 0 hide all, 1 show all, 2 notes, 3 unused,
// 4 new note, 5 about, 6 exit, 7 autorun.
QList<QIcon> TrayMenuPictures();

} // namespace pinwell
