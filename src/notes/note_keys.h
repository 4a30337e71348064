// The note's keyboard table: which commands a key press runs, in order.
#pragma once

#include <QList>
#include <Qt>

class QKeyEvent;

namespace pinwell {

enum class NoteCommand {
    LeftTop,        // LeftTop1
    RightTop,       // RightTop1
    RightBottom,    // RightBottom1
    LeftBottom,     // LeftBottom1
    Center,         // Center1
    AlwaysOnTop,    // Alwaysontop1
    DeleteNote,     // N2
    EditMode,       // N4
    HideNote,       // nHide
    ReminderDialog, // n22
    ThemeWinter,    // N3
    ThemeGrass,     // N5
    ThemeSea,       // N6
    ThemeDesert,    // N7
    ThemeRose,      // N8
    ThemeLilac,     // N9
    OptionsMenu,    // SpeedButton1 clicked: the menu opens at the mouse pointer
    RefuseClose,    // AllowClose := false, so the close that Alt+F4 asks for is refused
};

// The Ctrl test runs first, then the Alt test; each looks at its own modifier
// only, so Ctrl+Shift+E acts as Ctrl+E and Ctrl+Alt+F4 gives two commands.
// Digits count only on the main row: the X key code (10 to 14 for 1 to 5 on
// every evdev key map) tells the row even where Shift turns the digit into a
// symbol; without a key code (0, synthesized events) the US shifted symbols
// stand for their digits.
QList<NoteCommand> CommandsForKey(int key, Qt::KeyboardModifiers modifiers,
                                  quint32 nativeScanCode = 0);
QList<NoteCommand> CommandsForKey(const QKeyEvent& event);

} // namespace pinwell
