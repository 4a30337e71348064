// The note board making notes: new notes from the defaults and the clipboard,
// stored notes from the notes file, and what a hand-edited file can hold.
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note_fixture.h"
#include "notes/clipboard_lines.h"
#include "storage/notes_store.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

using namespace pinwell;
using pinwell::test::NoteFixture;

namespace {

// Expected top left corner of a new note. The halves are whole-number division, and qMax keeps the
// corner at 0 when the note is larger than the screen: a 200-wide note on a 1000-wide screen
// starts at (1000 - 200) / 2 = 400, a 1200-wide one at 0, not at -100.
QPoint centredOnScreen(const QSize& size) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return {qMax(0, (screen.width() - size.width()) / 2),
            qMax(0, (screen.height() - size.height()) / 2)};
}

// The menu item, the frame and the box must all agree, so a toggle that forgets one of them fails
// here. isVisible() is false for a box in a hidden note, so a hidden note counts as being in
// neither mode and !inEditMode() does not mean inViewMode().
bool inEditMode(NoteWindow* note) {
    return note->editModeItem()->isChecked() && note->frame() == NoteWindow::Frame::Sizing &&
           note->editBox()->isVisible() && !note->editBox()->isReadOnly();
}

// Checks the read-only flag as well as the box being hidden, since both have to be undone on the
// way back to edit mode. The body label is what shows the text here.
bool inViewMode(NoteWindow* note) {
    return !note->editModeItem()->isChecked() && note->frame() == NoteWindow::Frame::None &&
           !note->editBox()->isVisible() && note->editBox()->isReadOnly() &&
           note->bodyLabel()->isVisible();
}

// The closing line break lets sections be appended to one another to build a whole file. The
// result is UTF-8, so its bytes can be searched for unchanged in the saved file.
QByteArray section(const QString& name, const QStringList& keys) {
    return ("[" + name + "]\r\n" + keys.join("\r\n") + "\r\n").toUtf8();
}

// All 16 keys of a stored note. Tests edit this list in place: some look up the exact strings
// "Transp_Value=0" and "Alarm_Enabled=0", another counts on Left, Top, Width and Height standing
// at indexes 3 to 6. Changing the order or those values breaks them, as a failed indexOf gives -1,
// which replace() cannot take.
QStringList fullKeys(int left, int top, const QString& base64Text) {
    return {"Caption_Color=14124650",
            "Sticker_Color=15384496",
            "Text_Color=5832704",
            QStringLiteral("Left=%1").arg(left),
            QStringLiteral("Top=%1").arg(top),
            "Width=250",
            "Height=140",
            "Big_H=180",
            "Big_W=200",
            "Transp_Value=0",
            "Alarm_Date=30.12.1899",
            "Alarm_Time=0:00:00",
            "Alarm_Enabled=0",
            "OnTop=0",
            "Sound=/tmp/ding.wav",
            "Text=" + base64Text};
}

// Counts hidden note windows too, because topLevelWidgets() lists widgets whether shown or not. A
// count of 0 therefore means no window was even made, not just that none is on screen.
int noteWindowCount() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(),
                             [](QWidget* w) { return qobject_cast<NoteWindow*>(w) != nullptr; }));
}

// Mirrors how a note's text is stored: UTF-8 bytes in base64, with line breaks as the caller gives
// them. Callers comparing with the file must pass CR LF, not the LF of the edit box.
QString base64(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a _data twin once
// for each row. The tests that make notes build their own NoteFixture inside the slot, so notes,
// registry and file do not carry over from one test or row to the next.
class TestNoteBoard : public QObject {
    Q_OBJECT
private slots:
    void newNoteTakesTheBuiltInSettings() {
        NoteFixture f;
        NoteWindow* note = f.newNote();
        QVERIFY(note);
        // New names are given out from the high end of the pool, so the first note gets 256. The
        // tests of stored notes use low numbers.
        QCOMPARE(note->objectName(), QStringLiteral("PINWELL_NOTE_256"));
        QCOMPARE(note->size(), QSize(200, 100));
        QCOMPARE(note->pos(), centredOnScreen(QSize(200, 100)));
        QCOMPARE(note->captionColor(), 12632256);
        QCOMPARE(note->stickerColor(), 16777215);
        QCOMPARE(note->textColor(), 0);
        QVERIFY(note->onTop());
        QVERIFY(note->onTopItem()->isChecked());
        QVERIFY(note->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(int(note->transparency()), 0);
        QVERIFY(note->record().sound.isEmpty());
        QCOMPARE(note->record().bigH, 100);
        QCOMPARE(note->record().bigW, 200);
        QVERIFY(note->isVisible());
        QVERIFY(inEditMode(note));
        QVERIFY(note->noteText().isEmpty());
        // The first note made takes slot 0 of the registry, and the board finds its window by what
        // that slot holds. Later tests rely on this to reach the only note loaded.
        QCOMPARE(f.board.note(f.registry.slot(0)), note);
        // An empty note has no section until it gets some text.
        QVERIFY(f.section(note->objectName()).isEmpty());
        // Typing alone must bring the section into being; nothing here asks for a save.
        QTest::keyClicks(note->editBox(), "hi");
        QCOMPARE(f.key(note->objectName(), "Text"), base64("hi"));
    }

    void newNotesTakeTheDefaultSettings() {
        NoteFixture f(true); // the offscreen window keeps its opacity itself
        NoteDefaults defaults;
        defaults.defWidth = 300;
        defaults.defHeight = 150;
        defaults.defTranspValue = 30;
        defaults.defOnTop = false;
        defaults.defCaptionColor = 7981421;
        defaults.defStickerColor = 13035713;
        defaults.defTextColor = 2707466;
        defaults.defSound = "/tmp/bell.wav";
        // The fixture already exists when the defaults are written, so the note has to pick them
        // up from the notes file when it is made.
        writeNoteDefaults(f.session.notesFilePath(), defaults);

        NoteWindow* note = f.newNote();
        QCOMPARE(note->size(), QSize(300, 150));
        QCOMPARE(note->pos(), centredOnScreen(QSize(300, 150)));
        QCOMPARE(int(note->transparency()), 30);
        // Transparency is a percentage turned into a whole number out of 255: 30 leaves 70
        // percent, 178.5, cut to 178. Comparing with 0.7 would fail.
        QCOMPARE(note->windowHandle()->opacity(), 178 / 255.0);
        QVERIFY(!note->onTop());
        QVERIFY(!note->onTopItem()->isChecked());
        QVERIFY(!(note->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(note->captionColor(), 7981421);
        QCOMPARE(note->stickerColor(), 13035713);
        QCOMPARE(note->textColor(), 2707466);
        QCOMPARE(note->record().sound, QStringLiteral("/tmp/bell.wav"));
        // The big size does not follow the default width and height: the note is 300 by 150, yet
        // these stay at the built-in 100 and 200.
        QCOMPARE(note->record().bigH, 100);
        QCOMPARE(note->record().bigW, 200);
    }

    void newNoteHoldsTheClipboardTextSelectedAndSaved() {
        NoteFixture f;
        // The final line break must not become an empty third line. The checks below see the same
        // two lines in two forms, joined by LF in the box and the label and by CR LF in the file.
        NoteFixture::setClipboardText("Buy milk\r\nand bread\r\n");
        NoteWindow* note = f.newNote();
        QCOMPARE(note->editBox()->toPlainText(), QStringLiteral("Buy milk\nand bread"));
        // Lengths are compared, not texts, because selectedText() gives U+2029 where toPlainText()
        // has a line feed. Equal lengths show that the whole text is selected.
        QCOMPARE(note->editBox()->textCursor().selectedText().size(),
                 note->editBox()->toPlainText().size());
        QCOMPARE(note->captionLine()->text(), QStringLiteral("Buy milk"));
        QCOMPARE(note->captionShadow()->text(), QStringLiteral("Buy milk"));
        QCOMPARE(note->windowTitle(), QStringLiteral("Buy milk"));
        QCOMPARE(note->bodyLabel()->text(), QStringLiteral("Buy milk\nand bread"));
        QCOMPARE(f.section(note->objectName()).size(), 16);
        QCOMPARE(f.key(note->objectName(), "Text"), base64("Buy milk\r\nand bread"));
        // The saved place must be the one the note ended up at, so the save that stores the text
        // may not come before the note is centred.
        QCOMPARE(f.key(note->objectName(), "Left"), QString::number(note->x()));
        // Typing replaces the seeded text.
        QTest::keyClicks(note->editBox(), "x");
        QCOMPARE(note->noteText(), QStringLiteral("x"));
        QCOMPARE(f.key(note->objectName(), "Text"), base64("x"));
    }

    void clipboardLines_data() {
        // Formats and payloads are parallel lists: payload i is set under format i, so a row needs
        // as many of one as of the other.
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QList<QByteArray>>("payloads");
        QTest::addColumn<QStringList>("lines");
        const QString longPath = "/tmp/" + QString(300, 'p');
        QTest::newRow("two text lines")
            << QStringList{"text/plain"} << QList<QByteArray>{"one\r\ntwo"}
            << QStringList{"one", "two"};
        // CR LF counts as one break. The two in a row after "c" therefore give one empty line, and
        // the LF after "d" ends that line without starting another.
        QTest::newRow("CR, LF and CR LF end lines; a final break adds none")
            << QStringList{"text/plain"} << QList<QByteArray>{"a\rb\nc\r\n\r\nd\n"}
            << QStringList{"a", "b", "c", "", "d"};
        // The length 8 is needed: built from the literal alone, the QByteArray would itself stop
        // at the NUL, and the row would pass without testing anything.
        QTest::newRow("the text ends at its first NUL")
            << QStringList{"text/plain"} << QList<QByteArray>{QByteArray("ab\ncd\0ef", 8)}
            << QStringList{"ab", "cd"};
        // The paths come out decoded, %20 as a space, and the break after the last address gives
        // no empty entry.
        QTest::newRow("two copied files as a URI list")
            << QStringList{"text/uri-list"}
            << QList<QByteArray>{"file:///home/u/a.txt\r\nfile:///home/u/My%20b.odt\r\n"}
            << QStringList{"/home/u/a.txt", "/home/u/My b.odt"};
        // The first line of this format is the action, here "copy", and must not turn up as a
        // path.
        QTest::newRow("copied files of the GNOME file manager")
            << QStringList{"x-special/gnome-copied-files"}
            << QList<QByteArray>{"copy\nfile:///srv/one\nfile:///srv/two"}
            << QStringList{"/srv/one", "/srv/two"};
        QTest::newRow("only local files count")
            << QStringList{"text/uri-list"}
            << QList<QByteArray>{"https://example.org/x\r\nfile:///etc/hosts\r\n"}
            << QStringList{"/etc/hosts"};
        // The path is 5 + 300 = 305 characters long, so the last 45 are lost.
        QTest::newRow("a path is cut to 260 characters")
            << QStringList{"text/uri-list"}
            << QList<QByteArray>{QUrl::fromLocalFile(longPath).toEncoded()}
            << QStringList{longPath.left(260)};
        // The files are put in first on purpose: the order of the result is fixed and does not
        // follow the order of the formats.
        QTest::newRow("text lines first, then the files")
            << QStringList{"text/uri-list", "text/plain"}
            << QList<QByteArray>{"file:///srv/one", "note"} << QStringList{"note", "/srv/one"};
        QTest::newRow("a picture only gives nothing")
            << QStringList{"image/png"} << QList<QByteArray>{"\x89PNG\r\n"} << QStringList{};
        QTest::newRow("an empty clipboard gives nothing")
            << QStringList{} << QList<QByteArray>{} << QStringList{};
    }

    void clipboardLines() {
        QFETCH(QStringList, formats);
        QFETCH(QList<QByteArray>, payloads);
        QFETCH(QStringList, lines);
        QMimeData data;
        for (qsizetype i = 0; i < formats.size(); ++i)
            data.setData(formats[i], payloads[i]);
        // The qualified name is required. Inside the class a plain clipboardLines would find this
        // slot, which takes no arguments, and would not compile.
        QCOMPARE(pinwell::clipboardLines(&data), lines);
    }

    void newNoteHoldsTwoCopiedFiles() {
        NoteFixture f;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile("/home/u/a.txt"), QUrl::fromLocalFile("/home/u/b.txt")});
        NoteFixture::setClipboard(data);
        NoteWindow* note = f.newNote();
        // Two files become two lines joined by CR LF, with no break after the last.
        QCOMPARE(note->noteText(), QStringLiteral("/home/u/a.txt\r\n/home/u/b.txt"));
    }

    // A picture counts as no text, so the note behaves as one made from an empty clipboard and
    // gets no section. The pixels are left unset because nothing here looks at them.
    void newNoteFromAPictureIsEmpty() {
        NoteFixture f;
        auto* data = new QMimeData;
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
        NoteFixture::setClipboard(data);
        NoteWindow* note = f.newNote();
        QVERIFY(note->noteText().isEmpty());
        QVERIFY(f.section(note->objectName()).isEmpty());
    }

    void fullPoolMakesNoNote() {
        NoteFixture f;
        // Entering 1 to 256 is enough to have a new note refused. The name with number 0 stays
        // free here and is still not used for it, although loading can fill it.
        for (int number = 1; number <= 256; ++number)
            f.registry.enter(QStringLiteral("PINWELL_NOTE_%1").arg(number)); // no window
        QCOMPARE(f.newNote(), nullptr);
        // A refused note must not leave a window behind, not even a hidden one.
        QCOMPARE(noteWindowCount(), 0);
    }

    void storedNoteComesBackWhereItWasInViewMode() {
        NoteFixture f(true);
        // Saved in edit mode and partly off the screen, with an armed reminder.
        QStringList keys = fullKeys(-40, 700, base64("Stored\r\nsecond line"));
        // The flag alone arms the reminder: the date stays at 30.12.1899 and the note must still
        // wait for it below.
        keys.replace(keys.indexOf("Alarm_Enabled=0"), "Alarm_Enabled=1");
        keys.replace(keys.indexOf("Transp_Value=0"), "Transp_Value=50");
        f.writeFile(section("PINWELL_NOTE_9", keys));
        const QByteArray before = f.fileBytes();
        // The loading flag goes up before loadNotes() and down after it. While it is set, what
        // happens to the notes is not saved, which keeps the file byte for byte the same; left
        // set, it would also stop the save checked after the toggle.
        f.session.setLoading(true);
        f.board.loadNotes();
        f.session.setLoading(false);

        QCOMPARE(noteWindowCount(), 1);
        auto* note = f.board.note(f.registry.slot(0));
        QCOMPARE(note->objectName(), QStringLiteral("PINWELL_NOTE_9"));
        // Loading keeps the place as stored, 40 pixels off the left edge. Only the later toggle
        // brings the note back to 0.
        QCOMPARE(note->geometry(), QRect(-40, 700, 250, 140));
        QVERIFY(note->isVisible());
        QVERIFY(inViewMode(note));
        QCOMPARE(note->noteText(), QStringLiteral("Stored\r\nsecond line"));
        QCOMPARE(note->bodyLabel()->text(), QStringLiteral("Stored\nsecond line"));
        QCOMPARE(note->captionLine()->text(), QStringLiteral("Stored"));
        QCOMPARE(note->captionColor(), 14124650);
        QCOMPARE(note->stickerColor(), 15384496);
        QCOMPARE(note->textColor(), 5832704);
        QVERIFY(!note->onTop());
        QVERIFY(!note->onTopItem()->isChecked());
        QCOMPARE(note->record().bigH, 180);
        QCOMPARE(note->record().bigW, 200);
        QCOMPARE(int(note->transparency()), 50);
        // Half of 255 is 127.5, cut to 127 by the same rule as for new notes.
        QCOMPARE(note->windowHandle()->opacity(), 127 / 255.0);
        QCOMPARE(note->record().sound, QStringLiteral("/tmp/ding.wav"));
        QVERIFY(note->reminderArmed());
        QVERIFY(f.board.waitsForReminder(note));
        QCOMPARE(f.fileBytes(), before); // loading wrote nothing

        // The first change after loading writes the whole section again.
        note->toggleEditMode();
        QCOMPARE(f.key("PINWELL_NOTE_9", "Sound"), QStringLiteral("/tmp/ding.wav"));
        // The toggle snaps the note to the edge after its saves: the file keeps the
        // old place until the next change.
        QCOMPARE(note->x(), 0);
        QCOMPARE(f.key("PINWELL_NOTE_9", "Left"), QStringLiteral("-40"));
        // The stored 9 does not shift the numbering: the next new note still gets the highest free
        // name.
        QCOMPARE(f.registry.nameForNewNote(), QStringLiteral("PINWELL_NOTE_256"));
    }

    // Places and sizes edited by hand to the ends of the stored integers: the note
    // comes at the edge of what X11 can place, within its size limits (the
    // sanitizer build checks that no arithmetic on the way overflows).
    void extremeStoredPlacesAndSizesAreHeld_data() {
        QTest::addColumn<QStringList>("values"); // Left, Top, Width, Height
        QTest::addColumn<QRect>("expected");
        QTest::newRow("largest") << QStringList{"2147483647", "2147483647", "2147483647",
                                                "2147483647"}
                                 << QRect(32767, 32767, MaxNoteWidth, MaxNoteHeight);
        QTest::newRow("smallest") << QStringList{"-2147483648", "-2147483648", "-2147483648",
                                                 "-2147483648"}
                                  << QRect(-32768, -32768, MinNoteWidth, MinNoteHeight);
        // Hexadecimal values written with 0x and with $, both with the top bit set. They must end
        // at the minimum size and not at the maximum.
        QTest::newRow("system colour as size") << QStringList{"0", "0", "0x80000002", "$80000008"}
                                               << QRect(0, 0, MinNoteWidth, MinNoteHeight);
    }
    void extremeStoredPlacesAndSizesAreHeld() {
        QFETCH(QStringList, values);
        QFETCH(QRect, expected);
        NoteFixture f;
        QStringList keys = fullKeys(0, 0, base64("far"));
        const QStringList names{"Left", "Top", "Width", "Height"};
        // Left is at index 3 of fullKeys(), hence i + 3. The names must keep the order of that
        // list, or a key would be written twice and another lost.
        for (int i = 0; i < 4; ++i)
            keys.replace(i + 3, names[i] + "=" + values[i]);
        f.writeFile(section("PINWELL_NOTE_2", keys));
        f.session.setLoading(true);
        f.board.loadNotes();
        f.session.setLoading(false);
        NoteWindow* note = f.board.note("PINWELL_NOTE_2");
        QVERIFY(note);
        QCOMPARE(note->place(), expected);
        QCOMPARE(note->noteText(), QStringLiteral("far"));
    }

    // A restored note's box is first shown in edit mode: it shows the stored text
    // as it was loaded, with nothing to undo, and showing it is no text change.
    void storedNoteOpensForEditingWithItsText_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("two lines") << "Stored\r\nsecond line";
        // One paragraph of 1000 characters without a line break, so the box has to wrap it. The
        // wrapping must count neither as a text change nor as an undo step.
        QTest::newRow("long paragraph") << QString("word ").repeated(200);
    }

    void storedNoteOpensForEditingWithItsText() {
        QFETCH(QString, stored);
        QString lines = stored;
        lines.replace("\r\n", "\n");
        NoteFixture f;
        f.writeFile(section("PINWELL_NOTE_4", fullKeys(30, 40, base64(stored))));
        f.session.setLoading(true);
        f.board.loadNotes();
        f.session.setLoading(false);
        auto* note = f.board.note(f.registry.slot(0));
        // The spy has to be in place before the toggle, or a textChanged sent while the box is
        // first shown would go unseen.
        QSignalSpy changes(note->editBox(), &QPlainTextEdit::textChanged);
        const QString title = note->windowTitle();

        note->toggleEditMode();
        QVERIFY(note->editBox()->isVisible());
        QCOMPARE(note->editBox()->document()->toPlainText(), lines);
        QVERIFY(!note->editBox()->document()->isUndoAvailable());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(note->windowTitle(), title);
        // The stored length counts each line break as CR LF: "Stored" and "second line" make 6 + 2
        // + 11 = 19, while the document's own text has 18 characters.
        QCOMPARE(note->editBox()->storedLength(), stored.size());

        // Without this the "!" would go in wherever the cursor stands, and the comparisons with
        // the text plus "!" would fail.
        note->editBox()->moveCursor(QTextCursor::End);
        QTest::keyClicks(note->editBox(), "!");
        // Still counted from before the toggle: the one change is the typed character.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(note->noteText(), stored + "!");
        QCOMPARE(note->bodyLabel()->text(), lines + "!");
        QCOMPARE(QByteArray::fromBase64(f.key("PINWELL_NOTE_4", "Text").toLatin1()),
                 (stored + "!").toUtf8());
    }

    // A hand-edited file: odd names, a name twice in another case, a section without
    // keys worth reading and a transparency of 300. Every note that can be told apart
    // loads and start-up goes on.
    void handEditedFileLoadsEveryOtherNote() {
        NoteFixture f;
        QByteArray file;
        for (int number = 0; number <= 5; ++number)
            file += section(QStringLiteral("PINWELL_NOTE_%1").arg(number),
                            fullKeys(10 + number, 20, base64(QString::number(number))));
        file += section("PINWELL_NOTE_abc", fullKeys(5, 5, base64("letters")));
        // The twins differ only in the case of the last letter and count as one name. The first in
        // the file wins, so their order here decides which text is expected below.
        file += section("PINWELL_NOTE_7b", fullKeys(5, 5, base64("twin lower")));
        file += section("PINWELL_NOTE_7B", fullKeys(5, 5, base64("twin upper")));
        file += section("PINWELL_NOTE_missing", {"Width=junk", "Transp_Value=300", "Text=abc"});
        // Differs from a loaded section only by the case of its prefix. It must neither make a
        // note nor replace the text of PINWELL_NOTE_5, which is why that text is checked too.
        file += section("pinwell_note_5", fullKeys(5, 5, base64("lower-case prefix")));
        file += section("DEFAULTS", {"Width=300"});
        f.writeFile(file);
        const QByteArray before = f.fileBytes();
        f.session.setLoading(true);
        f.board.loadNotes();
        f.session.setLoading(false);

        QMap<QString, NoteWindow*> notes;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* note = qobject_cast<NoteWindow*>(widget))
                notes.insert(note->objectName(), note);
        // 6 numbered, "abc", one of the twins, "missing"; not the lower-case prefix.
        QCOMPARE(notes.size(), 9);
        QVERIFY(notes.contains("PINWELL_NOTE_7b"));
        QVERIFY(!notes.contains("PINWELL_NOTE_7B"));
        QVERIFY(!notes.contains("pinwell_note_5"));
        QCOMPARE(notes["PINWELL_NOTE_7b"]->noteText(), QStringLiteral("twin lower"));
        QCOMPARE(notes["PINWELL_NOTE_5"]->noteText(), QStringLiteral("5"));

        NoteWindow* sparse = notes["PINWELL_NOTE_missing"];
        QCOMPARE(int(sparse->transparency()), 44);             // 300 in its low 8 bits
        // The three digits hold two whole bytes, 0x69 and 0xB7. A lone 0xB7 is not valid UTF-8, so
        // the bytes are read as cp1251, where they are "i" and a middle dot.
        QCOMPARE(sparse->noteText(), QString::fromUtf8("i·")); // what "abc" holds, in cp1251
        // A width that is no number and a height that is absent both end at the minimum instead of
        // keeping the note from loading.
        QCOMPARE(sparse->width(), MinNoteWidth);
        QCOMPARE(sparse->height(), MinNoteHeight);
        QVERIFY(sparse->isVisible());
        // Values bent into range on loading are not written back by the loading itself.
        QCOMPARE(f.fileBytes(), before);
    }

    // A stored text that does not decode whole shows what decodes, and its section
    // keeps the stored value through other changes and the end of the program, until
    // the text itself is edited.
    void undecodedTextKeepsItsSection_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Three digits carry 18 bits, which make two whole bytes, "t" and "w"; the last 2 bits are
        // dropped.
        QTest::newRow("cut short") << "dHd"
                                   << "tw";
        // One digit carries only 6 bits, less than a byte, so the note opens empty although its
        // section holds a value.
        QTest::newRow("nothing whole") << "d"
                                       << "";
        // The "*" is not skipped: "d" and "H" give "t" and the high half 7 of the next byte, and
        // the "*" fills the low half with F, giving 0x7F.
        QTest::newRow("not the alphabet") << "dH*="
                                          << "t\x7F";
    }
    void undecodedTextKeepsItsSection() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        NoteFixture f;
        f.writeFile(section("PINWELL_NOTE_3", fullKeys(30, 40, stored)));
        f.session.setLoading(true);
        f.board.loadNotes();
        f.session.setLoading(false);
        NoteWindow* note = f.board.note("PINWELL_NOTE_3");
        QVERIFY(note);
        QCOMPARE(note->noteText(), shown);

        // Changes a setting other than the text, which writes the section. Encoding the shown text
        // at that point would replace the stored value with a shorter one, "dHc=" for "dHd" for
        // example.
        note->run(NoteCommand::AlwaysOnTop);
        QCOMPARE(f.key("PINWELL_NOTE_3", "OnTop"), QStringLiteral("1"));
        QCOMPARE(f.key("PINWELL_NOTE_3", "Text"), stored);
        f.board.hideInClosingOrder();
        QCOMPARE(f.key("PINWELL_NOTE_3", "Text"), stored);

        // The closing step above has hidden the note. It must be shown again before it can go into
        // edit mode and take keys.
        note->show();
        note->toggleEditMode();
        note->editBox()->moveCursor(QTextCursor::End);
        QTest::keyClicks(note->editBox(), "!");
        // From the first edit on, the shown text is what counts, and what did not decode is gone:
        // for the stored "d" the key becomes the encoding of "!" alone.
        QCOMPARE(f.key("PINWELL_NOTE_3", "Text"), base64(shown + "!"));
    }

    // More note sections than the pool has names, as only a hand-made or damaged file
    // holds: as many notes load as the pool has names, those named from the pool
    // first, and every other section stays in the file as it was.
    void moreSectionsThanNamesLoadAsManyAsThePoolHas_data() {
        QTest::addColumn<QList<int>>("numbers"); // the sections' numbers in file order
        QList<int> upwards;
        for (int number = 0; number < 300; ++number)
            upwards << number;
        // 43 foreign numbers, 1000 to 1042, come before the pool's 256 down to 0. Taking the first
        // 257 sections in file order would load all the foreign ones and leave out 43 names of the
        // pool, which is what this row catches.
        QList<int> foreignFirst;
        for (int number = 1000; number < 1043; ++number)
            foreignFirst << number;
        for (int number = 256; number >= 0; --number)
            foreignFirst << number;
        QTest::newRow("300 sections numbered upwards") << upwards;
        QTest::newRow("43 numbers beyond the pool, then the pool's 257") << foreignFirst;
    }

    void moreSectionsThanNamesLoadAsManyAsThePoolHas() {
        QFETCH(QList<int>, numbers);
        NoteFixture f;
        QByteArray file;
        QByteArray unloaded; // the sections beyond the pool, in file order
        for (int number : numbers) {
            const QByteArray stored =
                section(QStringLiteral("PINWELL_NOTE_%1").arg(number),
                        fullKeys(number, 20, base64(QString::number(number))));
            file += stored;
            // The same limit serves both rows: it picks 257 to 299 in the first and 1000 to 1042
            // in the second, 43 sections each time.
            if (number > 256)
                unloaded += stored;
        }
        f.writeFile(file);
        f.session.setLoading(true);
        f.board.loadNotes();
        f.session.setLoading(false);

        QSet<QString> loaded;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* note = qobject_cast<NoteWindow*>(widget))
                loaded.insert(note->objectName());
        // The pool runs from 0 to 256, both included, hence 257. The loop below checks that they
        // are exactly those names, so no foreign section has taken a place.
        QCOMPARE(loaded.size(), 257);
        for (int number = 0; number <= 256; ++number)
            QVERIFY(loaded.contains(QStringLiteral("PINWELL_NOTE_%1").arg(number)));
        QVERIFY(f.registry.freeNames().isEmpty());
        QVERIFY(f.newNote() == nullptr); // every name is in use

        // A save of a loaded note leaves every other section's bytes where they were.
        auto* note = f.board.note(f.registry.slot(0));
        note->setNoteText(QStringLiteral("changed"));
        note->save();
        // Searched for as one unbroken run. That works because the sections left out stand next to
        // each other in both rows, at the end of the file in the first and at its start in the
        // second; a new row has to keep them together.
        QVERIFY(f.fileBytes().contains(unloaded));
        QCOMPARE(f.key(note->objectName(), "Text"), base64("changed"));
    }

    // Ten thousand sections: loading ends, with the pool's worth of notes.
    void tenThousandSectionsLoadThePoolsWorth() {
        NoteFixture f;
        QByteArray file;
        // The numbers go far beyond the pool's last, 256, so nearly all of these sections must be
        // passed over without getting a window.
        for (int number = 0; number < 10000; ++number)
            file += section(QStringLiteral("PINWELL_NOTE_%1").arg(number),
                            fullKeys(number % 800, 20, base64(QString::number(number))));
        f.writeFile(file);
        f.session.setLoading(true);
        f.board.loadNotes();
        QCOMPARE(noteWindowCount(), 257);
        // Left set, so that closing the windows does not save each note into a file of
        // ten thousand sections one after another: that is not what is tested here.
        f.session.setLoading(true);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestNoteBoard)
#include "test_note_board.moc"
