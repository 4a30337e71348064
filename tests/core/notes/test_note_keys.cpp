// The note's keyboard table: which commands each key press runs, and in what
// order.
#include "notes/note_keys.h"

#include <QKeyEvent>
#include <QTest>

using namespace pinwell;

using Commands = QList<NoteCommand>;
// addColumn and QFETCH carry a column's value through Qt's meta-type system, which has to know the
// list type.
Q_DECLARE_METATYPE(Commands)

namespace {
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Keypad = Qt::KeypadModifier;
// X key codes on an evdev key map.
constexpr quint32 KeyCode1 = 10, KeyCode5 = 14, KeyCodeKeypad1 = 87, KeyCodeE = 26;
} // namespace

// Checks the mapping from a key press to a list of note commands. keyTable passes key, modifiers
// and scan code straight to commandsForKey, one row at a time, while readsTheKeyEvent goes through
// the overload that takes a QKeyEvent. An empty list means that the press runs no command. The
// lists are compared element by element, so the order of the commands counts as well.
class NoteKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keyTable_data();
    void keyTable();
    void readsTheKeyEvent();
};

void NoteKeysTest::keyTable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<Commands>("expected");
    using C = NoteCommand;
    // Scan code 0 stands for a press that brings no key code, so such a row is decided by key and
    // modifiers alone.
    const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers,
                        quint32 scanCode, Commands expected) {
        QTest::newRow(name) << key << modifiers << scanCode << expected;
    };

    row("Ctrl+1", Qt::Key_1, Ctrl, 0, {C::LeftTop});
    row("Ctrl+2", Qt::Key_2, Ctrl, 0, {C::RightTop});
    row("Ctrl+3", Qt::Key_3, Ctrl, 0, {C::RightBottom});
    row("Ctrl+4", Qt::Key_4, Ctrl, 0, {C::LeftBottom});
    row("Ctrl+5", Qt::Key_5, Ctrl, 0, {C::Center});
    // The presets end at 5. The digits on either side of the range, 6 and 0, must give an empty
    // list.
    row("Ctrl+6 is no preset", Qt::Key_6, Ctrl, 0, {});
    row("Ctrl+0 is no preset", Qt::Key_0, Ctrl, 0, {});
    row("Ctrl+A", Qt::Key_A, Ctrl, 0, {C::AlwaysOnTop});
    row("Ctrl+D", Qt::Key_D, Ctrl, 0, {C::DeleteNote});
    // This row has a real key code and "Ctrl+Alt+E" below has 0. Both give EditMode, since a
    // letter is recognised by its key value.
    row("Ctrl+E", Qt::Key_E, Ctrl, KeyCodeE, {C::EditMode});
    row("Ctrl+H", Qt::Key_H, Ctrl, 0, {C::HideNote});
    row("Ctrl+R", Qt::Key_R, Ctrl, 0, {C::SetUpReminder});
    row("Ctrl+F1", Qt::Key_F1, Ctrl, 0, {C::ThemeWinter});
    row("Ctrl+F2", Qt::Key_F2, Ctrl, 0, {C::ThemeGrass});
    row("Ctrl+F3", Qt::Key_F3, Ctrl, 0, {C::ThemeSea});
    row("Ctrl+F4", Qt::Key_F4, Ctrl, 0, {C::ThemeDesert});
    row("Ctrl+F5", Qt::Key_F5, Ctrl, 0, {C::ThemeRose});
    row("Ctrl+F6", Qt::Key_F6, Ctrl, 0, {C::ThemeLilac});
    row("Ctrl+F7 is no theme", Qt::Key_F7, Ctrl, 0, {});
    row("Alt+Space", Qt::Key_Space, Alt, 0, {C::OptionsMenu});
    // Alt+F4 has a command of its own, so the caller can tell it from a press that means nothing
    // here, which gives an empty list.
    row("Alt+F4", Qt::Key_F4, Alt, 0, {C::RefuseClose});
    row("Menu key", Qt::Key_Menu, Qt::NoModifier, 0, {C::OptionsMenuAtCaption});
    row("Shift+Menu key", Qt::Key_Menu, Shift, 0, {C::OptionsMenuAtCaption});
    row("Shift+F10", Qt::Key_F10, Shift, 0, {C::OptionsMenuAtCaption});

    // Each test looks only at its own modifier.
    row("Ctrl+Shift+E acts as Ctrl+E", Qt::Key_E, Ctrl | Shift, KeyCodeE, {C::EditMode});
    // F4 is in both the Ctrl and the Alt part of the table. Ctrl+F4 adds ThemeDesert, then Alt+F4
    // adds RefuseClose, so one press gives two commands.
    row("Ctrl+Alt+F4 runs both, Ctrl first", Qt::Key_F4, Ctrl | Alt, 0,
        {C::ThemeDesert, C::RefuseClose});
    row("Ctrl+Alt+E is Ctrl+E", Qt::Key_E, Ctrl | Alt, 0, {C::EditMode});
    row("Ctrl+Alt+Space is Alt+Space", Qt::Key_Space, Ctrl | Alt, 0, {C::OptionsMenu});
    row("Shift+Alt+F4 refuses close", Qt::Key_F4, Alt | Shift, 0, {C::RefuseClose});

    // No modifier of the table, or a key the other modifier owns.
    row("plain E", Qt::Key_E, Qt::NoModifier, 0, {});
    row("plain F4", Qt::Key_F4, Qt::NoModifier, 0, {});
    row("Shift+F4", Qt::Key_F4, Shift, 0, {});
    row("plain F10", Qt::Key_F10, Qt::NoModifier, 0, {});
    // Shift+F10 is stricter than the Ctrl and Alt keys: a further Ctrl or Alt makes it nothing,
    // whereas Ctrl+Shift+E still acts as Ctrl+E.
    row("Ctrl+Shift+F10", Qt::Key_F10, Ctrl | Shift, 0, {});
    row("Alt+Shift+F10", Qt::Key_F10, Alt | Shift, 0, {});
    row("Ctrl+Menu key", Qt::Key_Menu, Ctrl, 0, {});
    row("Alt+E", Qt::Key_E, Alt, 0, {});
    // The key code of the main row's 1 names a digit only together with Ctrl. With Alt it must not
    // place the note.
    row("Alt+1", Qt::Key_1, Alt, KeyCode1, {});
    row("Ctrl+Space", Qt::Key_Space, Ctrl, 0, {});
    row("Ctrl+Q", Qt::Key_Q, Ctrl, 0, {});
    row("Ctrl alone", Qt::Key_Control, Ctrl, 0, {});

    // Digits of the main row only, whatever Shift makes of them.
    row("Ctrl+Shift+1 from the key code", Qt::Key_Exclam, Ctrl | Shift, KeyCode1, {C::LeftTop});
    row("Ctrl+Shift+5 from the key code", Qt::Key_Percent, Ctrl | Shift, KeyCode5, {C::Center});
    // Without a key code the symbol itself has to name the digit: !, @, #, $ and % stand for 1 to
    // 5, as on a US keyboard.
    row("Ctrl+Shift+1 synthesized", Qt::Key_Exclam, Ctrl | Shift, 0, {C::LeftTop});
    row("Ctrl+Shift+2 synthesized", Qt::Key_At, Ctrl | Shift, 0, {C::RightTop});
    row("Ctrl+Shift+3 synthesized", Qt::Key_NumberSign, Ctrl | Shift, 0, {C::RightBottom});
    row("Ctrl+Shift+4 synthesized", Qt::Key_Dollar, Ctrl | Shift, 0, {C::LeftBottom});
    row("Ctrl+Shift+5 synthesized", Qt::Key_Percent, Ctrl | Shift, 0, {C::Center});
    // A layout whose unshifted main-row key prints a symbol (AZERTY's "&").
    row("Ctrl+first digit key printing &", Qt::Key_Ampersand, Ctrl, KeyCode1, {C::LeftTop});
    // "!" from another physical key is no digit.
    row("Ctrl+Shift+! from another key", Qt::Key_Exclam, Ctrl | Shift, 61, {});
    // The symbol counts as a digit only while Shift is held, so the same "!" with Ctrl alone and
    // no key code gives nothing.
    row("Ctrl+! without Shift", Qt::Key_Exclam, Ctrl, 0, {});
    // The key value is Key_1, just as on the main row, so only the key code and the keypad
    // modifier tell the two apart.
    row("keypad Ctrl+1", Qt::Key_1, Ctrl | Keypad, KeyCodeKeypad1, {});
    // With no key code left to look at, the keypad modifier alone must rule the digit out.
    row("keypad Ctrl+1 synthesized", Qt::Key_1, Ctrl | Keypad, 0, {});
    row("keypad Ctrl+5", Qt::Key_5, Ctrl | Keypad, 84, {});
    row("keypad Ctrl+End (NumLock off)", Qt::Key_End, Ctrl | Keypad, KeyCodeKeypad1, {});
}

void NoteKeysTest::keyTable() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(Commands, expected);
    QCOMPARE(commandsForKey(key, modifiers, scanCode), expected);
}

// The fourth constructor argument is the native scan code. The overload has to take key, modifiers
// and scan code from the event and reach the same answers as the matching table rows: LeftTop for
// the shifted main-row key, nothing for the keypad key.
void NoteKeysTest::readsTheKeyEvent() {
    const QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Exclam, Ctrl | Shift, KeyCode1, 0x21, 0,
                            QStringLiteral("!"));
    QCOMPARE(commandsForKey(shifted), Commands{NoteCommand::LeftTop});
    const QKeyEvent keypad(QEvent::KeyPress, Qt::Key_1, Ctrl | Keypad, KeyCodeKeypad1, 0xffb1, 0,
                           QStringLiteral("1"));
    QCOMPARE(commandsForKey(keypad), Commands{});
}

QTEST_GUILESS_MAIN(NoteKeysTest)
#include "test_note_keys.moc"
