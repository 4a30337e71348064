// What a person does to one note, through the note's own menu, keys and mouse:
// the keyboard table, the options menu as it opens, themes, on top, transparency,
// hiding, deleting, the defaults for new notes, collapsing and the drag by hand.
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note/widgets/note_menu.h"
#include "note_fixture.h"
#include "notes/glyph.h"
#include "notes/note_themes.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

using namespace pinwell;
using pinwell::test::NoteFixture;

namespace {

// Answers the delete question without a box and remembers what was asked.
class DeleteAnswers {
public:
    // The initializer names the constructor's parameter, not the member, and binds a reference to
    // the fixture's own list. Questions asked later therefore show up in asked without copying.
    // The fixture must outlive this object, so tests declare it first.
    DeleteAnswers(test::TestDialogs& dialogs, bool yes)
        : dialogs(dialogs), asked(dialogs.askedDeletions) {
        dialogs.answerDeletions(yes);
    }
    // Takes the standing answer back at the end of the scope, including when a failed check
    // returns early from the test.
    ~DeleteAnswers() { dialogs.answerDeletions(std::nullopt); }

private:
    test::TestDialogs& dialogs;

public:
    // A live view of the fixture's list: a question asked after construction is counted, and a
    // check for exactly one entry also catches a question asked twice.
    const QStringList& asked;
};

// Where the desktop delivers a key: the note's focused control, else the note.
QWidget* keyTarget(NoteWindow* note) {
    // focusWidget() is null while no child of the note has taken the focus, as can happen outside
    // edit mode; the key then goes to the note itself.
    return note->focusWidget() ? note->focusWidget() : note;
}

// Gives only the size. The corner places computed from it take the primary screen to begin at (0,
// 0).
QSize screenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

// Reads the tick of the menu item, so a Look also notices when the menu falls out of step with the
// mode.
bool editing(NoteWindow* note) {
    return note->editModeItem()->isChecked();
}

// toggleEditMode() flips the state, so calling it on a note already in view mode would switch
// editing on. The check makes this helper harmless to repeat.
void leaveEditMode(NoteWindow* note) {
    if (editing(note))
        note->toggleEditMode();
}

// The close request a window manager sends, as the window system delivers it.
bool windowManagerCloses(NoteWindow* note) {
    QCloseEvent close;
    // Marks the event as coming from the window system. It is then handed to notify() directly,
    // because QCoreApplication::sendEvent() would clear the mark again.
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(note, &close);
    // A QCloseEvent starts out accepted, so false here means that the note actively ignored the
    // request.
    return close.isAccepted();
}

// Brings a pointer-positioned pop-up down again, so the next test starts clean.
void closeMenu(NoteWindow* note) {
    note->optionsMenu()->close();
    QTRY_VERIFY(!note->optionsMenu()->isVisible());
}

// A snapshot of what a key may change in a note. Comparing whole snapshots shows both that the
// expected effect happened and that nothing else moved along with it.
struct Look {
    QRect place;
    // Colours are kept as the integers the note stores, with red in the lowest byte: 0x1040D0 is
    // #D04010.
    qint32 caption, body, text;
    bool onTop, editing, visible, allowClose;
    // The defaulted operator compares every member, so a field added here joins the checks without
    // further code.
    bool operator==(const Look&) const = default;
};

Look lookOf(NoteWindow* note) {
    // Aggregate initialisation goes by position: the values must stay in the order in which Look
    // declares its fields, and two swapped colours would still compile.
    return {note->geometry(), note->captionColor(), note->stickerColor(), note->textColor(),
            note->onTop(),    editing(note),        note->isVisible(),    note->closeAllowed()};
}

} // namespace

// Each test builds its own NoteFixture, but the clipboard and the pointer are shared by the whole
// process, so a test sets them before it depends on them. A new note takes its text from the
// clipboard, which is why setClipboardText() comes before newNote(). Slots ending in _data fill
// the rows for the test of the same name.
class TestNoteCommands : public QObject {
    Q_OBJECT
private slots:
    void keyTableReachesItsHandlers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inEditMode");
        // The test takes this string apart: "theme " is followed by one digit at position 6,
        // "close refused" is looked for at the end and "menu at" at the start. A new effect must
        // keep to these forms or get a branch of its own.
        QTest::addColumn<QString>("effect");
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        const int shift = Qt::ShiftModifier;
        for (bool editing : {true, false}) {
            const char* mode = editing ? "edit mode: " : "view mode: ";
            // Adds the mode to the name, so the two rows for one key have different tags and can
            // be run separately.
            const auto row = [&](const char* name, int key, int modifiers, const char* effect) {
                QTest::newRow(qPrintable(mode + QString(name)))
                    << key << modifiers << editing << QString(effect);
            };
            row("Ctrl+1", Qt::Key_1, ctrl, "left top");
            // With Shift held, many layouts report the 1 key as an exclamation mark, so the
            // shortcut has to work for that key code too.
            row("Ctrl+Shift+1", Qt::Key_Exclam, ctrl | shift, "left top");
            row("Ctrl+2", Qt::Key_2, ctrl, "right top");
            row("Ctrl+3", Qt::Key_3, ctrl, "right bottom");
            row("Ctrl+4", Qt::Key_4, ctrl, "left bottom");
            row("Ctrl+5", Qt::Key_5, ctrl, "centre");
            // The keypad adds a modifier bit of its own, so this is not plain Ctrl, and the corner
            // shortcut must not answer to it.
            row("Ctrl+1 on the keypad", Qt::Key_1, ctrl | Qt::KeypadModifier, "nothing");
            row("Ctrl+A", Qt::Key_A, ctrl, "on top toggled");
            row("Ctrl+D", Qt::Key_D, ctrl, "delete asked");
            row("Ctrl+E", Qt::Key_E, ctrl, "edit mode toggled");
            row("Ctrl+Shift+E", Qt::Key_E, ctrl | shift, "edit mode toggled");
            row("Ctrl+H", Qt::Key_H, ctrl, "hidden");
            row("Ctrl+R", Qt::Key_R, ctrl, "reminder set-up");
            // Theme numbers are indexes into noteThemes() and count from zero, one less than the
            // number of the function key.
            row("Ctrl+F1", Qt::Key_F1, ctrl, "theme 0");
            row("Ctrl+F2", Qt::Key_F2, ctrl, "theme 1");
            row("Ctrl+F3", Qt::Key_F3, ctrl, "theme 2");
            row("Ctrl+F4", Qt::Key_F4, ctrl, "theme 3");
            row("Ctrl+F5", Qt::Key_F5, ctrl, "theme 4");
            row("Ctrl+F6", Qt::Key_F6, ctrl, "theme 5");
            row("Alt+Space", Qt::Key_Space, alt, "menu at the pointer");
            row("Shift+F10", Qt::Key_F10, shift, "menu at the caption");
            row("Menu key", Qt::Key_Menu, 0, "menu at the caption");
            row("F10", Qt::Key_F10, 0, "nothing");
            row("Alt+F4", Qt::Key_F4, alt, "close refused");
            // One key press with two effects: the theme changes and the close is refused. The
            // digit is still at position 6, and the ending still matches.
            row("Ctrl+Alt+F4", Qt::Key_F4, ctrl | alt, "theme 3, close refused");
            // This row and the next are the first keys past the ranges F1 to F6 and 1 to 5.
            row("Ctrl+F7", Qt::Key_F7, ctrl, "nothing");
            row("Ctrl+6", Qt::Key_6, ctrl, "nothing");
        }
    }

    // Takes a snapshot, presses one key, applies the row's effect to a copy of the snapshot and
    // compares. What lies outside the snapshot, such as the menu, the questions, the text and the
    // file, is checked separately afterwards.
    void keyTableReachesItsHandlers() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, inEditMode);
        QFETCH(QString, effect);
        NoteFixture f;
        // The answer is No, so the Ctrl+D row proves that the question was asked while the note
        // stays to be compared.
        DeleteAnswers answers(f.dialogs, false);
        f.dialogs.cancelReminderQuestions();
        NoteFixture::setClipboardText("Keys\nmore");
        NoteWindow* note = f.newNote();
        // A new note starts on top, so this switches it off, and the Ctrl+A row can expect it to
        // come on.
        note->toggleOnTop(); // off: the themes below differ from the note's own colours
        if (!inEditMode)
            leaveEditMode(note);
        // Away from the corners, so that a jump to the left or top edge shows up as a change of
        // place.
        note->move(100, 120);
        QCursor::setPos(300, 200);
        // Watches the menu's own action, so Ctrl+R has to go through the same command as the menu
        // item, not just open the same dialog.
        QSignalSpy reminderSetUp(note->optionsMenu()->actionFor(NoteCommand::SetUpReminder),
                                 &QAction::triggered);
        // Taken after all the preparation, so that only the key press can account for a
        // difference.
        const Look before = lookOf(note);
        const QString text = note->noteText();
        if (inEditMode) { // the cursor inside, nothing selected
            QTextCursor cursor = note->editBox()->textCursor();
            cursor.setPosition(2);
            note->editBox()->setTextCursor(cursor);
        }

        QTest::keyClick(keyTarget(note), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // Starts as an exact copy. Rows whose effect has no branch below, such as "nothing",
        // "delete asked" or the menu rows, thereby demand that the look stays unchanged.
        Look expected = before;
        const QSize size = note->size();
        const QSize screen = screenSize();
        // On an 800 by 600 screen a 200 by 100 note goes to (600, 500) at the right bottom and to
        // (300, 250) in the centre. For the centre each half is rounded down by itself: a width of
        // 201 gives 400 - 100 = 300, whereas halving the difference of 599 would give 299.
        if (effect == "left top")
            expected.place.moveTo(0, 0);
        else if (effect == "right top")
            expected.place.moveTo(screen.width() - size.width(), 0);
        else if (effect == "right bottom")
            expected.place.moveTo(screen.width() - size.width(), screen.height() - size.height());
        else if (effect == "left bottom")
            expected.place.moveTo(0, screen.height() - size.height());
        else if (effect == "centre")
            expected.place.moveTo(screen.width() / 2 - size.width() / 2,
                                  screen.height() / 2 - size.height() / 2);
        else if (effect == "on top toggled")
            expected.onTop = true;
        else if (effect == "edit mode toggled")
            expected.editing = !inEditMode;
        else if (effect == "hidden")
            expected.visible = false;
        else if (effect.startsWith("theme")) {
            // For "theme 3, close refused", mid(6, 1) is "3", so the text after the digit does no
            // harm.
            const NoteTheme& theme = noteThemes()[effect.mid(6, 1).toInt()];
            expected.caption = theme.captionColor;
            expected.body = theme.bodyColor;
            expected.text = theme.textColor;
        }
        // endsWith() covers both the plain Alt+F4 row and the one that also sets a theme. Only the
        // key is sent here, with no close request after it, so the permission is still withdrawn
        // when the looks are compared.
        if (effect.endsWith("close refused"))
            expected.allowClose = false;
        QCOMPARE(lookOf(note), expected);
        // Two counts for one command: the action fired once, and the dialog was asked for once.
        // Every other row must leave both at zero.
        QCOMPARE(reminderSetUp.count(), effect == "reminder set-up" ? 1 : 0);
        QCOMPARE(f.dialogs.reminderQuestions, effect == "reminder set-up" ? 1 : 0);
        QCOMPARE(answers.asked.size(), effect == "delete asked" ? 1 : 0);
        QCOMPARE(note->optionsMenu()->isVisible(), effect.startsWith("menu at"));
        if (note->optionsMenu()->isVisible()) {
            if (effect == "menu at the pointer") {
                QCOMPARE(note->optionsMenu()->pos(), QPoint(300, 200));
            } else { // under the options button, ready for the arrows
                const QWidget* button = note->menuButton();
                // The lower left corner of the button in screen coordinates, since a menu is a
                // window of its own.
                QCOMPARE(note->optionsMenu()->pos(),
                         button->mapToGlobal(QPoint(0, button->height())));
                QCOMPARE(note->optionsMenu()->activeAction(), note->editModeItem());
            }
            // The button stays pressed exactly as long as its menu is open; the check after
            // closeMenu() covers the release.
            QVERIFY(note->menuButton()->isChecked());
            closeMenu(note);
            QVERIFY(!note->menuButton()->isChecked());
        }
        // The edit box acted on none of the table's keys: Ctrl+A selects nothing.
        if (inEditMode && note->editing())
            QCOMPARE(note->editBox()->textCursor().selectedText(), QString());
        // The key went on to the edit box without changing the text: answering
        // No to the delete question, for one, leaves the note as it was.
        if (effect != "nothing")
            QCOMPARE(note->noteText(), text);
        // A key that changes the note saves it at once. The comparisons are exact, so "theme 3,
        // close refused" is not left out here: its theme change must reach the file.
        if (effect != "nothing" && effect != "close refused" && effect != "reminder set-up" &&
            effect != "delete asked" && !effect.startsWith("menu at"))
            QCOMPARE(f.key(note->objectName(), "Left"), QString::number(note->x()));
    }

    // Ctrl+A is the note's: the edit box's own menu still selects all, but shows
    // no key for it; its other keys stay shown.
    void editBoxMenuShowsNoCtrlA() {
        NoteFixture f;
        NoteFixture::setClipboardText("Some text");
        NoteWindow* note = f.newNote();
        NoteEditor* box = note->editBox();
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  box->mapToGlobal(QPoint(5, 5)));
        // Sent to the viewport because in a scrolling editor that is the widget under the pointer.
        QCoreApplication::sendEvent(box->viewport(), &request);
        QMenu* menu = nullptr;
        // The menu is polled for, as it need not be open when sendEvent() returns. Until then the
        // cast yields null and the check tries again.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        auto* selectAll = menu->findChild<QAction*>(QStringLiteral("select-all"));
        QVERIFY(selectAll);
        // Qt menus show whatever follows a tab in the text as the shortcut, so neither the tab nor
        // the key's name may be left.
        QVERIFY2(!selectAll->text().contains(u'\t'), qPrintable(selectAll->text()));
        QVERIFY2(!selectAll->text().contains("Ctrl+A"), qPrintable(selectAll->text()));
        // The counter-check: this menu does show shortcuts, so the missing one above belongs to
        // that single item.
        auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
        QVERIFY(copy && copy->text().contains("Ctrl+C"));
        selectAll->trigger();
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("Some text"));
        menu->close();
    }

    // The key withdraws the permission to close, and the close request that follows is refused and
    // gives it back. Repeating the pair shows that the state returns to its start each time,
    // however often the key is pressed.
    void altF4NeverClosesANote() {
        NoteFixture f;
        NoteFixture::setClipboardText("stay");
        NoteWindow* note = f.newNote();
        for (int press = 0; press < 4; ++press) {
            QTest::keyClick(keyTarget(note), Qt::Key_F4, Qt::AltModifier);
            QVERIFY(!note->closeAllowed());
            QVERIFY(!windowManagerCloses(note));
            QVERIFY(note->isVisible());
            QVERIFY(note->closeAllowed()); // consumed by the refused request
        }
        // The window manager's own Alt+F4 (or a pager) closes without the key.
        QVERIFY(!windowManagerCloses(note));
        // At this point closeAllowed() is true, and a request without the key is refused all the
        // same. The second request shows that the first did not use up the protection.
        QVERIFY(!windowManagerCloses(note));
        QVERIFY(note->isVisible());
        QVERIFY(!f.section(note->objectName()).isEmpty());
    }

    void deleteAsksAndActsOnTheAnswer_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("yes") << true << "Milk\nbread"
                             << "Pinwell - Milk";
        QTest::newRow("no") << false << "Milk\nbread"
                            << "Pinwell - Milk";
        // The caption is built from the first line of the text only, so with an empty one nothing
        // follows the dash, and the second line does not step in.
        QTest::newRow("yes, empty first line") << true << "\nsecond"
                                               << "Pinwell - ";
    }

    // Follows a deletion from the question through the file and the registry to the end of the
    // window. The second note shows that its neighbour is left alone.
    void deleteAsksAndActsOnTheAnswer() {
        QFETCH(bool, yes);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        NoteFixture f;
        DeleteAnswers answers(f.dialogs, yes);
        NoteFixture::setClipboardText(text);
        // A QPointer turns null when the object is destroyed, so the end of the note can be
        // checked without touching freed memory.
        QPointer<NoteWindow> note = f.newNote();
        NoteWindow* other = f.newNote();
        const QString name = note->objectName();
        const QByteArray fileBefore = f.fileBytes();
        // While the note exists its name is taken. The same call gives exactly this name once the
        // note is deleted, even before the window itself is gone.
        QVERIFY(f.registry.nameForNewNote() != name);

        note->optionsMenu()->actionFor(NoteCommand::DeleteNote)->trigger();

        QCOMPARE(answers.asked,
                 QStringList{caption + " | Вы действительно хотите удалить эту записку?"});
        if (!yes) {
            QCOMPARE(f.fileBytes(), fileBefore);
            QVERIFY(note->isVisible());
            QVERIFY(!note->deleting());
            QVERIFY(f.registry.nameForNewNote() != name);
            return;
        }
        QVERIFY(f.section(name).isEmpty());
        QCOMPARE(f.registry.nameForNewNote(), name);
        // The object still exists here, as its destruction waits in the event queue; reading it is
        // valid until the next statement runs.
        QVERIFY(note->closeAllowed());
        // Deferred deletions are not handled while the test function simply runs on, so they are
        // carried out here by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(note.isNull());
        QVERIFY(f.section(name).isEmpty()); // the window's last hide wrote nothing
        // The other note still saves, and the next new note takes the freed name.
        other->setNoteText("still here");
        QVERIFY(!f.section(other->objectName()).isEmpty());
        NoteWindow* next = f.newNote();
        QCOMPARE(next->objectName(), name);
    }

    // Here the answer is Yes, so the only thing that can stop the deletion is the file that cannot
    // be written. The note must then keep its window, its name and its section.
    void refusedDeleteLeavesTheNoteWhole() {
        NoteFixture f;
        DeleteAnswers answers(f.dialogs, true);
        NoteFixture::setClipboardText("keep");
        QPointer<NoteWindow> note = f.newNote();
        const QString name = note->objectName();
        // Blocked only after the note was created, so that creating it is not what fails. The
        // returned text is the message the user is expected to see.
        const QString refusal = f.blockWrites();
        note->deleteNote();
        QCOMPARE(f.reported, QStringList{refusal});
        // Had the note scheduled its own destruction in spite of the refusal, this would carry it
        // out and the QPointer below would be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!note.isNull());
        QVERIFY(note->isVisible() && !note->deleting());
        QVERIFY(f.registry.nameForNewNote() != name);
        // Once the file can be written again, the next write keeps the note's section.
        f.unblockWrites();
        // The text is stored as base64 of its bytes: "keep" becomes "a2VlcA==".
        QCOMPARE(f.key(name, "Text"), QString::fromLatin1(QByteArray("keep").toBase64()));
    }

    void menuOpensWithTheNoteState_data() {
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("defaults");
        QTest::addColumn<bool>("layered");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("ticked"); // the ticked transparency item, if any
        QTest::newRow("plain") << false << false << true << 0 << "transparencyNoneItem";
        QTest::newRow("reminder armed") << true << false << true << 30 << "transparency30Item";
        QTest::newRow("defaults stored") << false << true << true << 90 << "transparency90Item";
        // The items go in steps of ten, so 15 matches none of them, and none may be ticked in its
        // place.
        QTest::newRow("off the grid") << false << false << true << 15 << "";
        QTest::newRow("no compositor") << true << true << false << 50 << "";
    }

    // Changes the note behind the menu's back, then opens the menu with the button and checks that
    // every item was brought up to date on opening.
    void menuOpensWithTheNoteState() {
        QFETCH(bool, alarm);
        QFETCH(bool, defaults);
        QFETCH(bool, layered);
        QFETCH(int, percent);
        QFETCH(QString, ticked);
        NoteFixture f(layered);
        NoteFixture::setClipboardText("menu");
        NoteWindow* note = f.newNote();
        if (defaults)
            note->saveAsDefaults();
        if (alarm) {
            // The click further down needs a visible button, so the note is shown after the
            // reminder is armed.
            note->armQuickReminder(10);
            note->show();
        }
        // Set on the note and not through a menu item, so the right tick has to come from the
        // refresh when the menu opens.
        note->setTransparency(percent);
        // The click goes to the button, but the menu is expected at the pointer, so the pointer is
        // put at a known place first.
        QCursor::setPos(250, 260);
        QTest::mouseClick(note->menuButton(), Qt::LeftButton);
        NoteOptionsMenu* menu = note->optionsMenu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), QPoint(250, 260));
        QVERIFY(note->menuButton()->isChecked()); // pressed while its menu is open
        QCOMPARE(menu->actionFor(NoteCommand::RemoveReminder)->isEnabled(), alarm);
        QCOMPARE(menu->actionFor(NoteCommand::ResetDefaults)->isEnabled(), defaults);
        // The notice and the percent items take turns: without a compositor the notice, which
        // cannot be chosen, stands in place of all the percents.
        QCOMPARE(menu->compositorNotice()->isVisible(), !layered);
        QVERIFY(!menu->compositorNotice()->isEnabled());
        QVERIFY(menu->findChild<QAction*>("separatorAbovePercents")->isVisible());
        for (QAction* item : menu->transparencyItems()) {
            QCOMPARE(item->isVisible(), layered);
            if (layered)
                QCOMPARE(item->isChecked(), item->objectName() == ticked);
        }
        QVERIFY(menu->actionFor(NoteCommand::EditMode)->isChecked()); // a new note is in edit mode
        QCOMPARE(menu->actionFor(NoteCommand::AlwaysOnTop)->isChecked(), note->onTop());
        closeMenu(note);
        QVERIFY(!note->menuButton()->isChecked());
    }

    void themeColoursEveryPart_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < ThemeCount; ++i)
            QTest::newRow(qPrintable(noteThemes()[i].caption)) << i;
    }

    void themeColoursEveryPart() {
        QFETCH(int, index);
        NoteFixture f;
        NoteFixture::setClipboardText("colour");
        NoteWindow* note = f.newNote(); // in edit mode: the edit box and the label both follow
        const NoteTheme& theme = noteThemes()[index];
        const QColor caption = colorFromTColor(theme.captionColor);
        const QColor body = colorFromTColor(theme.bodyColor);
        const QColor text = colorFromTColor(theme.textColor);
        // Choosing the look the note already has would prove nothing, as every colour would match
        // without any painting.
        if (index == 0) // "Зима" is the new note's own look: start from another
            note->setTheme(Theme::Lilac);

        // Relies on the theme commands following one another from ThemeWinter in the order of
        // noteThemes(): ThemeWinter + 2 has to select index 2.
        note->optionsMenu()
            ->actionFor(NoteCommand(int(NoteCommand::ThemeWinter) + index))
            ->trigger();

        QCOMPARE(note->captionStrip()->palette().color(QPalette::Window), caption);
        QCOMPARE(note->captionStrip()->palette().color(QPalette::WindowText), text);
        QCOMPARE(note->editBox()->palette().color(QPalette::Base), body);
        QCOMPARE(note->editBox()->palette().color(QPalette::Text), text);
        QCOMPARE(note->bodyLabel()->palette().color(QPalette::Window), body);
        QCOMPARE(note->bodyLabel()->palette().color(QPalette::WindowText), text);
        QCOMPARE(note->captionShadow()->palette().color(QPalette::WindowText), body); // the shadow
        QCOMPARE(note->captionLine()->palette().color(QPalette::WindowText), text);
        for (ShapeWidget* shape : {note->captionOutline(), note->bodyLines()[0],
                                   note->bodyLines()[1], note->bodyLines()[2]})
            QCOMPARE(shape->penColor(), text);
        // The glyph is recoloured pixel by pixel: transparent pixels stay transparent, and all
        // others take the theme's text colour, whatever colour they were drawn in.
        const QImage glyph = note->menuButton()->glyph();
        const QImage drawn = optionsGlyph();
        for (int y = 0; y < GlyphSize; ++y)
            for (int x = 0; x < GlyphSize; ++x)
                QCOMPARE(glyph.pixel(x, y),
                         drawn.pixel(x, y) == GlyphTransparent ? GlyphTransparent : text.rgb());
        const QString name = note->objectName();
        QCOMPARE(f.key(name, "Caption_Color"), QString::number(theme.captionColor));
        QCOMPARE(f.key(name, "Sticker_Color"), QString::number(theme.bodyColor));
        QCOMPARE(f.key(name, "Text_Color"), QString::number(theme.textColor));
    }

    // "Другой…" asks for the three colours from the note's own; "ОК" paints every part
    // in the chosen ones and saves them in the colour keys, "Отмена" leaves the note
    // and its file as they were, byte for byte.
    void ownColorsThroughTheDialog_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ОК") << true;
        QTest::newRow("Отмена") << false;
    }

    void ownColorsThroughTheDialog() {
        QFETCH(bool, ok);
        NoteFixture f;
        NoteFixture::setClipboardText("own colours");
        NoteWindow* note = f.newNote(); // in edit mode: the edit box follows too
        note->setTheme(Theme::Sea);
        NoteFixture::setClipboardText("other");
        NoteWindow* other = f.newNote();
        other->setTheme(Theme::Sea);
        // Taken after both notes have their theme, so the Cancel row can compare the whole file
        // and not only the colour keys.
        const QByteArray before = f.fileBytes();
        const NoteColors sea = colorsOf(themeColors(Theme::Sea));
        // #D04010 strip, #203040 body, #F0E0A0 text.
        const NoteColors own{0x1040D0, 0x403020, 0xA0E0F0};
        // An empty optional stands for Cancel, a value for OK with these colours.
        f.dialogs.answerColorQuestions(ok ? std::optional(own) : std::nullopt);

        QVERIFY(note->optionsMenu()->choose(NoteCommand::ChooseColors));

        // Checks two things at once: the dialog was asked for exactly once, and it started from
        // the note's current colours.
        QCOMPARE(f.dialogs.askedColors, QList<NoteColors>{sea});
        if (!ok) {
            QCOMPARE(note->colors(), sea);
            QCOMPARE(f.fileBytes(), before);
            return;
        }
        QCOMPARE(note->colors(), own);
        const QColor caption(0xD0, 0x40, 0x10), body(0x20, 0x30, 0x40), text(0xF0, 0xE0, 0xA0);
        QCOMPARE(note->captionStrip()->palette().color(QPalette::Window), caption);
        QCOMPARE(note->captionLine()->palette().color(QPalette::WindowText), text);
        QCOMPARE(note->captionShadow()->palette().color(QPalette::WindowText), body);
        QCOMPARE(note->editBox()->palette().color(QPalette::Base), body);
        QCOMPARE(note->editBox()->palette().color(QPalette::Text), text);
        QCOMPARE(note->bodyLabel()->palette().color(QPalette::Window), body);
        QCOMPARE(note->bodyLabel()->palette().color(QPalette::WindowText), text);
        for (ShapeWidget* shape : {note->captionOutline(), note->bodyLines()[0]})
            QCOMPARE(shape->penColor(), text);
        QCOMPARE(note->menuButton()->glyph().pixel(1, 1), text.rgb());
        const QString name = note->objectName();
        // The file holds the stored integer in decimal: 0x1040D0 = 16 * 65536 + 16592 = 1065168.
        // Red is the lowest byte, so writing the number as #RRGGBB would swap red and blue.
        QCOMPARE(f.key(name, "Caption_Color"), QStringLiteral("1065168"));
        QCOMPARE(f.key(name, "Sticker_Color"), QStringLiteral("4206624"));
        QCOMPARE(f.key(name, "Text_Color"), QStringLiteral("10543344"));
        // The other note, of the same theme before, keeps its own look.
        QCOMPARE(other->colors(), sea);
        QCOMPARE(other->captionStrip()->palette().color(QPalette::Window),
                 colorFromTColor(sea.caption));
        QCOMPARE(other->menuButton()->glyph().pixel(1, 1), colorFromTColor(sea.text).rgb());
        QCOMPARE(f.key(other->objectName(), "Caption_Color"), QString::number(sea.caption));
    }

    // Changing the flags through QWidget::setWindowFlags() hides a widget and can give it a new
    // native window. This test holds the note to the same window, id and opacity through four
    // switches.
    void onTopOffAndOnKeepsTheWindowAndItsOpacity() {
        NoteFixture f(true);
        NoteFixture::setClipboardText("top");
        NoteWindow* note = f.newNote();
        note->optionsMenu()->actionFor(NoteCommand::Transparency50)->trigger();
        QWindow* window = note->windowHandle();
        const WId id = note->winId();
        // 50 percent gives (100 - 50) * 255 / 100 = 127 in whole numbers, hence 127/255 and not
        // exactly one half.
        QCOMPARE(window->opacity(), 127 / 255.0);
        // Begins with false because a new note is on top, so the first trigger switches it off.
        for (bool on : {false, true, false, true}) {
            note->onTopItem()->trigger();
            QCOMPARE(note->onTop(), on);
            QCOMPARE(note->onTopItem()->isChecked(), on);
            // The window and the widget each keep their own flags; both must agree, or a later
            // change based on the widget's flags would bring back the old state.
            QCOMPARE(bool(window->flags() & Qt::WindowStaysOnTopHint), on);
            QCOMPARE(bool(note->windowFlags() & Qt::WindowStaysOnTopHint), on);
            QCOMPARE(note->windowHandle(), window);
            QCOMPARE(note->winId(), id);
            QCOMPARE(window->opacity(), 127 / 255.0);
            QCOMPARE(f.key(note->objectName(), "OnTop"), QString(on ? "1" : "0"));
            QCOMPARE(f.key(note->objectName(), "Transp_Value"), QStringLiteral("50"));
        }
    }

    void transparencyItemsSetThePercent_data() {
        QTest::addColumn<bool>("layered");
        for (bool layered : {true, false})
            QTest::newRow(layered ? "compositor" : "no compositor") << layered;
    }

    void transparencyItemsSetThePercent() {
        QFETCH(bool, layered);
        NoteFixture f(layered);
        NoteFixture::setClipboardText("glass");
        NoteWindow* note = f.newNote();
        const auto& items = note->optionsMenu()->transparencyItems();
        // The position in the list is the percent divided by ten. The order jumps up and down and
        // passes through 0, so each step has to replace the value before it.
        for (int tens : {5, 9, 1, 0, 7}) {
            items[tens]->trigger();
            QCOMPARE(int(note->transparency()), tens * 10);
            QCOMPARE(f.key(note->objectName(), "Transp_Value"), QString::number(tens * 10));
            // Whole-number division rounds down: 70 percent gives 30 * 255 / 100 = 76, and 90
            // percent gives 25. Without a compositor the window stays opaque, yet the chosen
            // percent is saved just the same.
            const int alpha = (100 - tens * 10) * 255 / 100;
            QCOMPARE(note->windowHandle()->opacity(), layered ? alpha / 255.0 : 1.0);
        }
    }

    void hideSavesAndKeepsTheSection() {
        NoteFixture f;
        NoteFixture::setClipboardText("hidden text");
        NoteWindow* note = f.newNote();
        note->move(40, 50);
        // With the file emptied, everything found in it below must have been written by the hide
        // command.
        f.writeFile("");
        note->optionsMenu()->actionFor(NoteCommand::HideNote)->trigger();
        QVERIFY(!note->isVisible());
        QCOMPARE(f.key(note->objectName(), "Left"), QStringLiteral("40"));
        QCOMPARE(f.key(note->objectName(), "Text"),
                 QString::fromLatin1(QByteArray("hidden text").toBase64()));
        // Hiding is not deleting: the board still has to hand out the note when it goes through
        // its table.
        bool inTable = false;
        f.board.forEachNote([&](NoteWindow* slot) { inTable |= slot == note; });
        QVERIFY(inTable);
    }

    // Two notes save their settings as defaults one after the other. The second set must replace
    // the first completely instead of being added to it.
    void defaultsTakeTheLastNotesSettings() {
        NoteFixture f;
        NoteFixture::setClipboardText("first");
        NoteWindow* first = f.newNote();
        first->setTheme(Theme::Grass);
        first->optionsMenu()->actionFor(NoteCommand::SaveDefaults)->trigger();
        NoteFixture::setClipboardText("second");
        NoteWindow* second = f.newNote();
        second->setTheme(Theme::Rose);
        second->resize(230, 140);
        second->setTransparency(40);
        f.dialogs.answerReminderQuestions(ReminderChoice{0, 0, "/tmp/bell.wav"});
        second->setUpReminder();        // the sound is chosen in the reminder dialog
        second->onTopItem()->trigger(); // off
        second->optionsMenu()->actionFor(NoteCommand::SaveDefaults)->trigger();

        const QByteArray file = f.fileBytes();
        QCOMPARE(file.count("[DEFAULTS]"), 1);
        // The section for the defaults comes after the last note's section, although notes were
        // saved both before and after it was first written.
        QVERIFY(file.lastIndexOf("[DEFAULTS]") > file.lastIndexOf("[PINWELL_NOTE_"));
        // The whole list is compared, so the order of the keys and the absence of further ones,
        // such as a position or a text, are part of the check.
        QCOMPARE(f.section("DEFAULTS"),
                 QStringList({"Caption_Color=7309030", "Sticker_Color=11911666", "Text_Color=66",
                              "Width=230", "Height=140", "Transp_Value=40", "OnTop=0",
                              "Sound=/tmp/bell.wav"}));

        // Refreshes the items without opening the menu, so no pop-up has to be closed again.
        second->prepareOptionsMenu();
        QVERIFY(second->optionsMenu()->actionFor(NoteCommand::ResetDefaults)->isEnabled());
        second->optionsMenu()->actionFor(NoteCommand::ResetDefaults)->trigger();
        QVERIFY(!f.fileBytes().contains("[DEFAULTS]"));
        second->prepareOptionsMenu();
        QVERIFY(!second->optionsMenu()->actionFor(NoteCommand::ResetDefaults)->isEnabled());
        second->optionsMenu()
            ->actionFor(NoteCommand::ResetDefaults)
            ->trigger(); // disabled: nothing happens
    }

    void refusedDefaultsAreReported() {
        NoteFixture f;
        NoteFixture::setClipboardText("defaults");
        NoteWindow* note = f.newNote();
        const QString refusal = f.blockWrites();
        note->saveAsDefaults();
        // Polled, so the report may also arrive after saveAsDefaults() has returned.
        QTRY_COMPARE(f.reported, QStringList{refusal});
        QVERIFY(note->isVisible());
    }

    // Collapsing leaves only the strip, 21 high, and remembers the full height in the record so
    // that expanding can restore it. In edit mode the right button does nothing.
    void rightButtonOnTheStripCollapsesAndExpands() {
        NoteFixture f;
        NoteFixture::setClipboardText("tall");
        NoteWindow* note = f.newNote();
        note->resize(210, 150);
        QTest::mouseClick(note->captionOutline(), Qt::RightButton, {}, QPoint(80, 10));
        QCOMPARE(note->height(), 150); // edit mode: nothing
        leaveEditMode(note);
        note->move(100, 100);
        QTest::mouseClick(note->captionOutline(), Qt::RightButton, {}, QPoint(80, 10));
        QCOMPARE(note->size(), QSize(210, 21));
        // The file's Height now holds 21, so the record's own field is what keeps the 150 for
        // expanding.
        QCOMPARE(note->record().bigH, 150);
        QCOMPARE(f.key(note->objectName(), "Height"), QStringLiteral("21"));
        QTest::mouseClick(note->captionOutline(), Qt::MiddleButton, {}, QPoint(80, 10));
        QCOMPARE(note->height(), 21);
        // The same menu item works in both directions; on a collapsed note it expands.
        note->optionsMenu()->actionFor(NoteCommand::Collapse)->trigger();
        QCOMPARE(note->size(), QSize(210, 150));
        QCOMPARE(f.key(note->objectName(), "Height"), QStringLiteral("150"));
    }

    // Without a window manager to take the move, the note follows the pointer by
    // hand; where it is dropped it snaps, and the file holds the final place.
    void dragByHandSnapsAndSaves_data() {
        QTest::addColumn<bool>("byBody");
        QTest::addColumn<QPoint>("drop"); // the note's top left corner when released
        QTest::addColumn<QPoint>("rest");
        // This row and the next mark the limit of the snap: at 9 from the edge the note is drawn
        // to it, at 10 it stays where it was dropped.
        QTest::newRow("strip, 9 from the left") << false << QPoint(9, 200) << QPoint(0, 200);
        QTest::newRow("strip, 10 from the left") << false << QPoint(10, 200) << QPoint(10, 200);
        // A note dropped beyond the edge is brought back to it, even from 30 above; the other
        // coordinate is left alone.
        QTest::newRow("body, over the top") << true << QPoint(150, -30) << QPoint(150, 0);
    }

    void dragByHandSnapsAndSaves() {
        QFETCH(bool, byBody);
        QFETCH(QPoint, drop);
        QFETCH(QPoint, rest);
        NoteFixture f;
        NoteFixture::setClipboardText("drag me");
        NoteWindow* note = f.newNote();
        leaveEditMode(note);
        note->move(300, 300);
        QWidget* handle =
            byBody ? static_cast<QWidget*>(note->bodyLabel()) : note->captionOutline();
        const QPoint grip(60, 10);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        // The pointer's path on the screen; the handle moves along under it.
        const QPoint start = handle->mapToGlobal(grip);
        const QPoint shift = drop - QPoint(300, 300);
        // Multiplied before dividing, so the fourth step is exactly the full shift. For a drop at
        // (9, 200) that is (-291, -100), while dividing first would round 72.75 and miss the
        // target.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(handle, handle->mapFromGlobal(start + shift * step / 4));
        // During the drag the note follows the pointer exactly, even past the edge; the snap comes
        // with the release.
        QCOMPARE(note->pos(), drop);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(start + shift));
        QCOMPARE(note->pos(), rest);
        QCOMPARE(f.key(note->objectName(), "Left"), QString::number(rest.x()));
        QCOMPARE(f.key(note->objectName(), "Top"), QString::number(rest.y()));
    }
};

QTEST_MAIN(TestNoteCommands)
#include "test_note_commands.moc"
