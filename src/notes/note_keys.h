// The note's keyboard table: which commands a key press runs, in order.
#pragma once

#include "notes/note_command.h"

#include <QList>
#include <Qt>

class QKeyEvent;

namespace pinwell {

// The Ctrl test runs first, then the Alt test; each looks at its own modifier
// only, so Ctrl+Shift+E acts as Ctrl+E and Ctrl+Alt+F4 gives two commands.
// Without Ctrl and Alt, the keys every desktop gives the context menu (the Menu
// key, Shift+F10) open the options menu at the caption strip.
// Digits count only on the main row: the X key code (10 to 14 for 1 to 5 on
// every evdev key map) tells the row even where Shift turns the digit into a
// symbol; without a key code (0, synthesized events) the US shifted symbols
// stand for their digits.
QList<NoteCommand> commandsForKey(int key, Qt::KeyboardModifiers modifiers,
                                  quint32 nativeScanCode = 0);
QList<NoteCommand> commandsForKey(const QKeyEvent& event);

} // namespace pinwell
