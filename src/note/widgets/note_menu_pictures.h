// The pictures of the note's options menu, drawn here so that the program needs
// no icon theme.
#pragma once

#include <QIcon>
#include <QList>

namespace pinwell {

constexpr int NoteMenuPictureCount = 43;

// Indexed as the menu's items ask for them: 1 delete, 3 to 8 the theme swatches
// (3 rose, 4 grass, 5 lilac, 6 desert, 7 sea, 8 winter), 9 edit, 18 hide,
// 22 colour, 23 reminder set-up, 24 bottom left, 25 top left, 26 position,
// 27 transparency, 28 above all windows, 29 bottom right, 30 reminder, 31 centre,
// 32 top right, 33 quick reminder, 34 15 minutes, 35 one hour, 36 20 minutes,
// 37 30 minutes, 38 10 minutes, 39 make default, 40 reset default, 41 more,
// 42 collapse/expand. The other indices hold a plain sheet.
QList<QIcon> NoteMenuPictures();

} // namespace pinwell
