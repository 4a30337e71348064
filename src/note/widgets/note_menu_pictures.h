// The pictures of the note's options menu: SVG drawings built into the program
// (resources/menu), so that it needs no icon theme and they stay sharp at any size.
#pragma once

#include <QIcon>
#include <QList>

namespace pinwell {

enum class MenuPicture {
    PlainSheet, // a blank note sheet: what a picture not drawn would look like
    Delete,
    SwatchWinter, // the theme swatches, in the themes' order
    SwatchGrass,
    SwatchSea,
    SwatchDesert,
    SwatchRose,
    SwatchLilac,
    SwatchNight,
    OwnColors, // the colours picked one by one
    Edit,
    Hide,
    Colour,
    ReminderSetUp,
    LeftBottom,
    LeftTop,
    Position,
    Transparency,
    OnTop,
    RightBottom,
    Reminder,
    Center,
    RightTop,
    QuickReminder,
    Minutes10,
    Minutes15,
    Minutes20,
    Minutes30,
    Hour,
    MakeDefault,
    ResetDefault,
    More,
    Collapse,
};

constexpr int NoteMenuPictureCount = int(MenuPicture::Collapse) + 1;

// Every picture, indexed by MenuPicture.
QList<QIcon> noteMenuPictures();

} // namespace pinwell
