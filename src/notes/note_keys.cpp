/*
 * Maps a key press to note commands by three tests in turn: the context menu keys, the Ctrl table
 * and the Alt table. The overload that takes an event only unpacks it for the other one. Nothing
 * is kept between calls, and a key that passes no test gives an empty list. Within the Ctrl table
 * the main row's digits are tried before letters and function keys.
 */
#include "notes/note_keys.h"

#include <QKeyEvent>

#include <optional>

namespace pinwell {

namespace {

// X key codes of the main row's 1 to 5: Ctrl+1 to Ctrl+5 go by the key's place,
// whatever the keyboard layout prints on it.
constexpr quint32 MainRowOneScanCode = 10;
constexpr quint32 MainRowFiveScanCode = 14;

std::optional<int> mainRowDigit(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    // Keypad digits carry the same Qt key values as the main row's, so the modifier has to rule
    // them out before the key is looked at.
    if (modifiers & Qt::KeypadModifier)
        return std::nullopt;
    // Key code 12 gives 12 - 10 + 1 = 3, even where the layout puts a letter or a symbol on that
    // key.
    if (nativeScanCode >= MainRowOneScanCode && nativeScanCode <= MainRowFiveScanCode)
        return int(nativeScanCode - MainRowOneScanCode) + 1;
    if (key >= Qt::Key_1 && key <= Qt::Key_5)
        return key - Qt::Key_0;
    // With a real key code these symbols must not count, since another layout may have them on a
    // different key.
    if (nativeScanCode == 0 && (modifiers & Qt::ShiftModifier)) {
        switch (key) {
        case Qt::Key_Exclam:
            return 1;
        case Qt::Key_At:
            return 2;
        case Qt::Key_NumberSign:
            return 3;
        case Qt::Key_Dollar:
            return 4;
        case Qt::Key_Percent:
            return 5;
        default:
            break;
        }
    }
    return std::nullopt;
}

std::optional<NoteCommand> ctrlCommand(int key, Qt::KeyboardModifiers modifiers,
                                       quint32 nativeScanCode) {
    if (const auto digit = mainRowDigit(key, modifiers, nativeScanCode)) {
        constexpr NoteCommand corners[] = {NoteCommand::LeftTop, NoteCommand::RightTop,
                                           NoteCommand::RightBottom, NoteCommand::LeftBottom,
                                           NoteCommand::Center};
        // The digit is 1 to 5 here, so the index stays within 0 to 4; 3 gives RightBottom.
        return corners[*digit - 1];
    }
    switch (key) {
    case Qt::Key_A:
        return NoteCommand::AlwaysOnTop;
    case Qt::Key_D:
        return NoteCommand::DeleteNote;
    case Qt::Key_E:
        return NoteCommand::EditMode;
    case Qt::Key_H:
        return NoteCommand::HideNote;
    case Qt::Key_R:
        return NoteCommand::SetUpReminder;
    case Qt::Key_F1:
        return NoteCommand::ThemeWinter;
    case Qt::Key_F2:
        return NoteCommand::ThemeGrass;
    case Qt::Key_F3:
        return NoteCommand::ThemeSea;
    case Qt::Key_F4:
        return NoteCommand::ThemeDesert;
    case Qt::Key_F5:
        return NoteCommand::ThemeRose;
    case Qt::Key_F6:
        return NoteCommand::ThemeLilac;
    default:
        return std::nullopt;
    }
}

std::optional<NoteCommand> altCommand(int key) {
    switch (key) {
    case Qt::Key_Space:
        return NoteCommand::OptionsMenu;
    case Qt::Key_F4:
        return NoteCommand::RefuseClose;
    default:
        return std::nullopt;
    }
}

bool isContextMenuKey(int key, Qt::KeyboardModifiers modifiers) {
    // With Ctrl or Alt held the key is left to their tables, so OptionsMenuAtCaption is always
    // alone in the list.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return key == Qt::Key_Menu || (key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier));
}

} // namespace

QList<NoteCommand> commandsForKey(int key, Qt::KeyboardModifiers modifiers,
                                  quint32 nativeScanCode) {
    QList<NoteCommand> commands;
    if (isContextMenuKey(key, modifiers))
        commands << NoteCommand::OptionsMenuAtCaption;
    if (modifiers & Qt::ControlModifier)
        if (const auto command = ctrlCommand(key, modifiers, nativeScanCode))
            commands << *command;
    // Not an "else" to the Ctrl test: Ctrl+Alt+F4 gives ThemeDesert first, then RefuseClose.
    if (modifiers & Qt::AltModifier)
        if (const auto command = altCommand(key))
            commands << *command;
    return commands;
}

QList<NoteCommand> commandsForKey(const QKeyEvent& event) {
    return commandsForKey(event.key(), event.modifiers(), event.nativeScanCode());
}

} // namespace pinwell
