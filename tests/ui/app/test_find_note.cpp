// Finding a note: what is typed narrows the list, letter case aside in Russian and
// English alike, hidden notes listed and marked; Enter or a double click brings
// the chosen note forward with a flash of its caption strip that saves nothing.
#include "app/find_note_window.h"
#include "note_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

using namespace pinwell;
using pinwell::test::NoteFixture;

namespace {

// Typed one character at a time as the keyboard sends it; QTest::keyClicks takes
// only ASCII.
void type(QWidget* widget, const QString& text) {
    // The key code carries no meaning here: the line edit inserts the event's text at the cursor,
    // replacing any selection.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The events a double click brings, straight to the widget: a first click, then
// a press that the system reports as the second of a pair.
void doubleClick(QWidget* widget, const QPoint& at) {
    const QPointF global = widget->mapToGlobal(QPointF(at));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // An event's held buttons describe the state after it, so a release of the left button
        // reports none and a press reports the left one.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

// Each row starts with the same five notes, one of them hidden, and a search window already open
// over them. The tests pick notes by their index in the list init fills, so its order matters.
class TestFindNote : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture = std::make_unique<NoteFixture>();
        // By index: 0 has its second line to search in, 1 is Latin, 2 and 3 hold a capital and a
        // small ё, 4 starts with blank lines. Another note would also have to join the "empty
        // query" row.
        const QStringList texts = {"ЗАМЕТКА о встрече\nв среду, в 10:00", "buy Milk\nand bread",
                                   "Ёжик в тумане", "всё готово", "\n\n  второй строкой"};
        for (const QString& text : texts) {
            NoteWindow* note = fixture->newNote();
            QVERIFY(note);
            note->setNoteText(text);
            notes << note;
        }
        // Hidden before the window is built, so its row carries the mark "(скрыта)" from the first
        // listing.
        notes[2]->hide();
        window = std::make_unique<FindNoteWindow>(fixture->board);
        window->showInFront();
    }
    void cleanup() {
        // The window was built on the fixture's board, so it has to go before the fixture does.
        window.reset();
        notes.clear();
        fixture.reset();
    }

    void typingNarrowsTheList_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("rows");
        const QString meeting = "ЗАМЕТКА о встрече";
        const QString hedgehog = "Ёжик в тумане (скрыта)";
        QTest::newRow("Cyrillic, lower case") << "заметка" << QStringList{meeting};
        QTest::newRow("Cyrillic, upper case") << "ЗАМЕТКА" << QStringList{meeting};
        QTest::newRow("Cyrillic, mixed case") << "зАмЕтКа О" << QStringList{meeting};
        QTest::newRow("Latin, other case") << "MILK" << QStringList{"buy Milk"};
        QTest::newRow("ё for Ё, hidden note marked") << "ёжик" << QStringList{hedgehog};
        QTest::newRow("Ё for ё") << "ВСЁ" << QStringList{"всё готово"};
        // The folding covers е and ё as well as case: "ежик в" finds "Ёжик в тумане".
        QTest::newRow("е for ё") << "ежик в" << QStringList{hedgehog};
        // "среду" stands in the note's second line, yet the row shows the first.
        QTest::newRow("found beyond the first line") << "СРЕДУ" << QStringList{meeting};
        // The row skips the two empty lines and the indentation of "\n\n  второй строкой".
        QTest::newRow("blank first line: the text's start")
            << "второй" << QStringList{"второй строкой"};
        QTest::newRow("no match") << "хлеб с маслом" << QStringList{};
        QTest::newRow("empty query: every note")
            << "" << QStringList{meeting, "buy Milk", hedgehog, "всё готово", "второй строкой"};
    }
    void typingNarrowsTheList() {
        QFETCH(QString, query);
        QFETCH(QStringList, rows);
        window->queryEdit->clear();
        type(window->queryEdit, query);
        // Makes sure the characters really arrived, so that a wrong list below is the search's
        // doing and not the typing's.
        QCOMPARE(window->queryEdit->text(), query);
        QStringList shown;
        for (int i = 0; i < window->foundList->count(); ++i)
            shown << window->foundList->item(i)->text();
        QCOMPARE(shown, rows);
        // The first match is made current, which lets Enter work without touching the list; an
        // empty list has no current row, hence -1.
        QCOMPARE(window->foundList->currentRow(), rows.isEmpty() ? -1 : 0);
    }

    void choosingTheHiddenNoteShowsAndFlashesIt_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter in the line") << "line";
        QTest::newRow("Enter in the list") << "list";
        QTest::newRow("double click") << "double click";
    }
    void choosingTheHiddenNoteShowsAndFlashesIt() {
        QFETCH(QString, how);
        NoteWindow* hedgehog = notes[2];
        QVERIFY(hedgehog->isHidden());
        // Only note 2 contains this, so the one row is the hidden note whichever way it is chosen.
        type(window->queryEdit, "туман");
        QCOMPARE(window->foundList->count(), 1);
        if (how == "line") {
            QTest::keyClick(window->queryEdit, Qt::Key_Return);
        } else if (how == "list") {
            QTest::keyClick(window->foundList, Qt::Key_Return);
        } else {
            const QRect row = window->foundList->visualItemRect(window->foundList->item(0));
            // An item view receives its mouse events on the viewport, and visualItemRect is given
            // in the viewport's coordinates too.
            doubleClick(window->foundList->viewport(), row.center());
        }
        QVERIFY(hedgehog->isVisible());
        QVERIFY(hedgehog->captionFlashing());
        QVERIFY(!window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!hedgehog->captionFlashing(), 2000);
    }

    void escClosesAndTheWindowComesBackListingAfresh() {
        type(window->queryEdit, "ЗАМЕТ");
        QTest::keyClick(window->queryEdit, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        // Changed while the window is closed: the row must gain its mark on reopening, which a
        // list kept from before would not show.
        notes[0]->hide();
        window->showInFront();
        QVERIFY(window->isVisible());
        QCOMPARE(window->foundList->count(), 1);
        QCOMPARE(window->foundList->item(0)->text(), QString("ЗАМЕТКА о встрече (скрыта)"));
        // The old query is kept but selected, so the next character typed replaces it.
        QCOMPARE(window->queryEdit->selectedText(), QString("ЗАМЕТ"));
    }

    void theFlashChangesNoColourAndSavesNothing() {
        NoteWindow* note = notes[1];
        QTest::qWait(100); // the notes' own saves from being made and hidden are done
        const QPalette own = note->captionStrip()->palette();
        const qint32 caption = note->captionColor();
        const QByteArray file = fixture->fileBytes();
        note->flashCaption();
        QVERIFY(note->captionFlashing());
        // The first colour must be there as soon as flashCaption returns, before any event is
        // processed.
        QVERIFY(note->captionStrip()->palette().color(QPalette::Window) !=
                own.color(QPalette::Window));
        int phases = 0;
        // Starts from the flash colour, so the first change is not counted: flash, own, flash, own
        // makes three phases.
        QColor last = note->captionStrip()->palette().color(QPalette::Window);
        QElapsedTimer took;
        took.start();
        // The time limit ends the loop if the flash never stops; the 1500 ms check below then
        // fails.
        while (note->captionFlashing() && took.elapsed() < 3000) {
            QTest::qWait(5);
            const QColor now = note->captionStrip()->palette().color(QPalette::Window);
            phases += now != last;
            last = now;
        }
        QVERIFY2(took.elapsed() < 1500, "the flash lasts about half a second");
        QVERIFY2(phases >= 3, "a few swaps of colour, not one");
        QCOMPARE(note->captionStrip()->palette(), own);
        QCOMPARE(note->captionColor(), caption);
        // Read right after the flash ends, and compared byte for byte with the file from before
        // it.
        QCOMPARE(fixture->fileBytes(), file);
    }

    void aDeletedNoteLeavesTheList() {
        type(window->queryEdit, "MILK");
        QCOMPARE(window->foundList->count(), 1);
        const QPointer<NoteWindow> milk = notes[1];
        // The yes applies to this one deletion; the answer is withdrawn straight after it.
        fixture->dialogs.answerDeletions(true);
        milk->deleteNote();
        fixture->dialogs.answerDeletions(std::nullopt);
        // The note may outlive deleteNote() for a while, so events are processed until the
        // QPointer reports it destroyed.
        QTRY_VERIFY(milk.isNull());
        QTest::keyClick(window->queryEdit, Qt::Key_Return); // its row is stale: nothing shows
        QVERIFY(window->isVisible());
        QCOMPARE(window->foundList->count(), 0);
    }

private:
    std::unique_ptr<NoteFixture> fixture;
    // Declared after the fixture, so it is destroyed first even where cleanup has not run.
    std::unique_ptr<FindNoteWindow> window;
    // Not owned. An entry dangles once its note is deleted, which is why the deletion test watches
    // the note through a QPointer.
    QList<NoteWindow*> notes;
};

QTEST_MAIN(TestFindNote)
#include "test_find_note.moc"
