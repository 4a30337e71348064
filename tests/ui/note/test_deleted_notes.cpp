// A deleted note brought back: deleting one keeps it among the deleted notes before
// its section goes, bringing it back gives the notes file the same section again, key
// for key, under a free name; thirty days on the test clock end that; a full pool, a
// refused write of either file, and a note removed elsewhere each do what they must,
// and no note is ever lost on the way.
#include "note/widgets/note_menu.h"
#include "note_fixture.h"
#include "notes/clock.h"
#include "storage/date_time_value.h"
#include "storage/deleted_notes.h"
#include "storage/notes_store.h"

#include <QPointer>
#include <QSignalSpy>

#include <cstdio>
#include <sys/stat.h>

using namespace pinwell;
using pinwell::test::NoteFixture;

namespace {

QDateTime clockNow;

void chmodFile(const QString& path, mode_t mode) {
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

} // namespace

class TestDeletedNotes : public QObject {
    Q_OBJECT

    std::unique_ptr<NoteFixture> fixture;

    DeletedNotes& deleted() { return fixture->session.deletedNotes(); }
    QList<DeletedNote> listed() { return deleted().entries(localNow()); }

    // A note whose every key is away from a new note's: moved, coloured, 30 %
    // transparent, not on top, collapsed, with a reminder and its sound.
    NoteWindow* unusualNote() {
        NoteFixture& f = *fixture;
        NoteWindow* note = f.board.createNote(QStringLiteral("Купить хлеб\r\nи молоко"));
        note->toggleEditMode();
        note->setTheme(Theme::Rose);
        note->setTransparency(30);
        note->toggleOnTop();
        note->moveTo(QPoint(37, 211));
        f.dialogs.answerReminderQuestions(
            {dateTimeValueOf(QDate(2027, 2, 1)), dateTimeValueOf(QTime(13, 30)), "/tmp/гонг.wav"});
        note->setUpReminder(); // hides the note until the reminder
        note->show();
        note->toggleCollapsed();
        return note;
    }

    // Yes to the question, then the deletion through the options menu.
    void deleteByMenu(NoteWindow* note) {
        fixture->dialogs.answerDeletions(true);
        note->optionsMenu()->actionFor(NoteCommand::DeleteNote)->trigger();
        fixture->dialogs.answerDeletions(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase() {
        test::quietOffscreenWarnings();
        useClock([] { return clockNow; });
    }
    void cleanupTestCase() { useClock({}); }
    void init() {
        clockNow = QDateTime(QDate(2027, 1, 3), QTime(9, 0, 0));
        fixture = std::make_unique<NoteFixture>();
    }
    void cleanup() { fixture.reset(); }

    // Deleted and brought back: the notes file holds the same section again, every key
    // in its order, under the name the pool gives, and the deleted notes no longer
    // hold it.
    void noteComesBackWhole() {
        NoteFixture& f = *fixture;
        // With the notes file watched, as in the program: the deleted notes' writes
        // beside it are no change of the notes file.
        f.board.watchNotesFile();
        QPointer<NoteWindow> note = unusualNote();
        NoteWindow* other = f.newNote();
        other->setNoteText("stays");
        const QString name = note->objectName();
        const QStringList before = f.section(name);
        QCOMPARE(before.size(), 16);
        NoteRecord record = note->record();

        deleteByMenu(note);
        QVERIFY(note.isNull());
        QVERIFY(f.section(name).isEmpty());
        QCOMPARE(listed().size(), 1);
        QCOMPARE(listed()[0].deletedAt, clockNow);
        record.name = listed()[0].note.name;
        QCOMPARE(listed()[0].note, record);

        clockNow = clockNow.addDays(29);
        NoteWindow* back = f.board.bringBackDeleted(listed()[0].number);
        QVERIFY(back);
        QCOMPARE(back->objectName(), name); // the freed name is the pool's last again
        QVERIFY(back->isVisible());
        QVERIFY(back->reminderArmed() && f.board.waitsForReminder(back));
        QCOMPARE(f.section(name), before);
        QVERIFY(listed().isEmpty());
        QVERIFY(f.dialogs.warnings.isEmpty());
        QVERIFY(f.reported.isEmpty());
        QCOMPARE(f.board.note(other->objectName()), other);
        QTest::qWait(50); // what the watch of the folder makes of the writes there
        QCOMPARE(f.section(name), before);
        QCOMPARE(readStoredNotes(f.session.notesFilePath()).size(), 2);
    }

    // Thirty days on the test clock and the note is no longer there to bring back;
    // the ones deleted later still are.
    void thirtyDaysEndIt() {
        NoteFixture& f = *fixture;
        deleteByMenu(f.board.createNote(QStringLiteral("first")));
        clockNow = clockNow.addDays(1);
        deleteByMenu(f.board.createNote(QStringLiteral("second")));
        const int first = listed().last().number;
        clockNow = clockNow.addDays(29);
        QCOMPARE(listed().size(), 1);
        QCOMPARE(listed()[0].note.text, QStringLiteral("second"));
        QVERIFY(!f.board.bringBackDeleted(first));
        QCOMPARE(f.dialogs.warnings.size(), 1);
        QVERIFY2(f.dialogs.warnings[0].contains("30 дней"), qPrintable(f.dialogs.warnings[0]));
        QVERIFY(f.board.bringBackDeleted(listed()[0].number));
        QCOMPARE(readStoredNotes(f.session.notesFilePath()).size(), 1);
    }

    // With no free name the note stays among the deleted, and the user is told.
    void fullPoolKeepsTheEntry() {
        NoteFixture& f = *fixture;
        deleteByMenu(f.newNote());
        QVERIFY(listed().isEmpty()); // an empty note has nothing to bring back
        deleteByMenu(f.board.createNote(QStringLiteral("waiting")));
        const int number = listed()[0].number;
        const QStringList names = f.registry.freeNames();
        for (const QString& name : names)
            f.registry.enter(name); // no window
        QVERIFY(!f.board.bringBackDeleted(number));
        QCOMPARE(f.dialogs.warnings.size(), 1);
        QVERIFY2(f.dialogs.warnings[0].contains("Недавно удалённые"),
                 qPrintable(f.dialogs.warnings[0]));
        QCOMPARE(listed().size(), 1);
        for (const QString& name : names)
            f.registry.release(name);
        QVERIFY(f.board.bringBackDeleted(number));
    }

    // The deleted notes' file refused: the note is deleted all the same, and the user
    // hears that it cannot come back.
    void refusedKeepingDoesNotStopTheDeletion() {
        NoteFixture& f = *fixture;
        QVERIFY(QDir().mkpath(deleted().path())); // a folder where the file should be
        QPointer<NoteWindow> note = f.board.createNote(QStringLiteral("gone for good"));
        const QString name = note->objectName();
        deleteByMenu(note);
        QVERIFY(note.isNull());
        QVERIFY(f.section(name).isEmpty());
        QCOMPARE(f.dialogs.warnings.size(), 1);
        QVERIFY2(f.dialogs.warnings[0].contains("Unable to write to " + deleted().path()),
                 qPrintable(f.dialogs.warnings[0]));
        QVERIFY(f.reported.isEmpty());
    }

    // The notes file refuses the erase: the note stays whole, and is not listed among
    // the deleted while it lives.
    void refusedEraseKeepsTheNoteAndListsNothing() {
        NoteFixture& f = *fixture;
        QPointer<NoteWindow> note = f.board.createNote(QStringLiteral("keep me"));
        const QString name = note->objectName();
        f.waitForWriter();
        chmodFile(f.session.notesFilePath(), 0400);
        deleteByMenu(note);
        QVERIFY(!note.isNull() && !note->deleting());
        QCOMPARE(f.reported, QStringList{"Unable to write to " + f.session.notesFilePath()});
        QVERIFY(listed().isEmpty());
        chmodFile(f.session.notesFilePath(), 0600);
        QCOMPARE(f.key(name, "Text"), QString::fromLatin1(QByteArray("keep me").toBase64()));
    }

    // The notes file refuses the note brought back: it shows and is kept in memory, and
    // stays among the deleted until the file holds it; the next write stores it.
    void refusedBringingBackKeepsTheEntry() {
        NoteFixture& f = *fixture;
        deleteByMenu(f.board.createNote(QStringLiteral("twice kept")));
        const int number = listed()[0].number;
        f.waitForWriter();
        chmodFile(f.session.notesFilePath(), 0400);
        NoteWindow* back = f.board.bringBackDeleted(number);
        QVERIFY(back && back->isVisible());
        QCOMPARE(f.reported, QStringList{"Unable to write to " + f.session.notesFilePath()});
        QCOMPARE(listed().size(), 1);
        chmodFile(f.session.notesFilePath(), 0600);
        QCOMPARE(f.key(back->objectName(), "Text"),
                 QString::fromLatin1(QByteArray("twice kept").toBase64()));
    }

    // A note whose section went from the notes file elsewhere (another machine's
    // deletion, through a sync engine) was not deleted here: nothing to bring back.
    void noteRemovedElsewhereIsNotListed() {
        NoteFixture& f = *fixture;
        // Stored notes, as at start-up: none of them written by this run.
        const QString theirs = f.dir.filePath("theirs.PWF");
        for (const QString& text : {QStringLiteral("removed there"), QStringLiteral("stays")}) {
            NoteRecord note;
            note.name = "PINWELL_NOTE_" + QString::number(text.size());
            note.width = 200;
            note.height = 100;
            note.text = text;
            saveNoteSection(theirs, note);
        }
        QVERIFY(QFile::copy(theirs, f.session.notesFilePath()));
        f.session.setLoading(true);
        f.board.loadNotes();
        f.session.setLoading(false);
        QPointer<NoteWindow> gone = f.board.note("PINWELL_NOTE_13");
        QVERIFY(gone);

        clearNoteSection(theirs, "PINWELL_NOTE_13");
        QVERIFY(std::rename(QFile::encodeName(theirs).constData(),
                            QFile::encodeName(f.session.notesFilePath()).constData()) == 0);
        f.board.takeOutsideChanges();
        QTRY_VERIFY(gone.isNull());
        QVERIFY(f.board.note("PINWELL_NOTE_5"));
        QVERIFY(listed().isEmpty());
    }
};

QTEST_MAIN(TestDeletedNotes)
#include "test_deleted_notes.moc"
