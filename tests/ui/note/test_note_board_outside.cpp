// The note board and changes made to the notes file elsewhere, as a sync engine brings
// them (a new file renamed over the old one): the windows take what changed there
// only, keep what changed here, show both texts of a note changed on both sides, and
// close only the notes removed from a file that still holds others.
#include "note_fixture.h"
#include "storage/notes_store.h"

#include <QFileInfo>
#include <QWindow>

#include <cstdio>
#include <sys/stat.h>

using namespace pinwell;
using pinwell::test::NoteFixture;

namespace {

NoteRecord stored(int number, const QString& text) {
    NoteRecord note;
    note.name = QStringLiteral("PINWELL_NOTE_%1").arg(number);
    note.captionColor = 14124650;
    note.stickerColor = 15384496;
    note.textColor = 5832704;
    note.left = 40 * number;
    note.top = 30;
    note.width = 250;
    note.height = 140;
    note.bigH = 140;
    note.bigW = 250;
    note.onTop = false;
    note.text = text;
    return note;
}

QByteArray fileOf(const QList<NoteRecord>& notes) {
    QTemporaryDir scratch;
    const QString path = scratch.filePath("made.PWF");
    for (const NoteRecord& note : notes)
        saveNoteSection(path, note);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void replaceFromOutside(const QString& path, const QByteArray& bytes) {
    const QString temporary = QFileInfo(path).absolutePath() + "/.syncthing.notes.tmp";
    QFile file(temporary);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(std::rename(QFile::encodeName(temporary).constData(),
                        QFile::encodeName(path).constData()) == 0);
}

// The notes 1, 2 and 3 as windows, restored from the file as at start-up.
void loadThree(NoteFixture& f) {
    f.writeFile(fileOf({stored(1, "one"), stored(2, "two"), stored(3, "three")}));
    f.session.setLoading(true);
    f.board.loadNotes();
    f.session.setLoading(false);
    f.waitForWriter();
}

// Every write refused while it lives: a folder others may write to is not trusted.
class RefusedWrites {
public:
    explicit RefusedWrites(NoteFixture& f)
        : f(f), folder(QFile::encodeName(f.dir.filePath("notes"))) {
        f.waitForWriter();
        ::chmod(folder.constData(), 0770);
    }
    ~RefusedWrites() {
        f.waitForWriter();
        ::chmod(folder.constData(), 0700);
    }

private:
    NoteFixture& f;
    QByteArray folder;
};

} // namespace

class TestNoteBoardOutside : public QObject {
    Q_OBJECT
private slots:
    // Changed, added and removed elsewhere only: the windows follow, the name of the
    // added note leaves the pool, and nothing is written back.
    void windowsTakeWhatChangedElsewhere() {
        NoteFixture f;
        loadThree(f);
        NoteRecord changed = stored(1, "one, changed there");
        changed.left = 300;
        changed.top = 200;
        changed.height = 21; // collapsed there
        changed.captionColor = 9221330;
        changed.stickerColor = 13035713;
        changed.textColor = 2707466;
        changed.onTop = true;
        changed.transpValue = 30;
        changed.alarmEnabled = true;
        changed.alarmDate = 47000;
        const QByteArray theirs = fileOf({changed, stored(2, "two"), stored(7, "seven")});
        replaceFromOutside(f.session.notesFilePath(), theirs);

        f.board.takeOutsideChanges();
        QTRY_VERIFY(f.board.note("PINWELL_NOTE_7") != nullptr);
        NoteWindow* one = f.board.note("PINWELL_NOTE_1");
        QCOMPARE(one->noteText(), QStringLiteral("one, changed there"));
        QCOMPARE(one->place(), QRect(300, 200, 250, 21));
        QCOMPARE(one->captionColor(), 9221330);
        QCOMPARE(one->stickerColor(), 13035713);
        QCOMPARE(one->textColor(), 2707466);
        QVERIFY(one->onTop() && one->onTopItem()->isChecked());
        QCOMPARE(one->transparency(), 30);
        QVERIFY(one->reminderArmed() && f.board.waitsForReminder(one));
        QCOMPARE(one->record(), changed);

        NoteWindow* seven = f.board.note("PINWELL_NOTE_7");
        QVERIFY(seven->isVisible());
        QCOMPARE(seven->noteText(), QStringLiteral("seven"));
        QVERIFY(!f.registry.freeNames().contains("PINWELL_NOTE_7"));
        QTRY_VERIFY(f.board.note("PINWELL_NOTE_3") == nullptr);
        QVERIFY(f.registry.freeNames().contains("PINWELL_NOTE_3"));
        // Nothing of ours went back: the file holds their notes. (An on-top note that
        // gets activated saves itself, as it always does, with the same keys.)
        QTest::qWait(50);
        f.waitForWriter();
        QCOMPARE(readStoredNotes(f.session.notesFilePath()).size(), 3);
        for (const NoteRecord& note : readStoredNotes(f.session.notesFilePath()))
            QCOMPARE(note, f.board.note(note.name)->record());
        QCOMPARE(f.board.note("PINWELL_NOTE_2")->record(), stored(2, "two"));
    }

    // A note changed here (its write refused) and elsewhere: its window keeps ours, a
    // new window shows theirs, and both are written. One removed elsewhere while it
    // holds a change not yet written stays, and is written back.
    void noteChangedOnBothSidesShowsBoth() {
        NoteFixture f;
        loadThree(f);
        {
            const RefusedWrites refused(f);
            f.board.note("PINWELL_NOTE_1")->setNoteText("one, here");
            f.board.note("PINWELL_NOTE_3")->setNoteText("three, here");
            f.waitForWriter();
            replaceFromOutside(f.session.notesFilePath(),
                               fileOf({stored(1, "one, there"), stored(2, "two")}));
        }
        f.board.takeOutsideChanges();
        QTRY_VERIFY(f.board.note("PINWELL_NOTE_0") != nullptr);
        QCOMPARE(f.board.note("PINWELL_NOTE_0")->noteText(), QStringLiteral("one, there"));
        QCOMPARE(f.board.note("PINWELL_NOTE_1")->noteText(), QStringLiteral("one, here"));
        QVERIFY(f.board.note("PINWELL_NOTE_3"));
        f.waitForWriter();
        QCOMPARE(f.section("PINWELL_NOTE_0").isEmpty(), false);
        QCOMPARE(f.key("PINWELL_NOTE_1", "Text"),
                 QString::fromLatin1(QByteArray("one, here").toBase64()));
        QCOMPARE(f.key("PINWELL_NOTE_3", "Text"),
                 QString::fromLatin1(QByteArray("three, here").toBase64()));
    }

    // The file deleted, or emptied: no window closes, and every note, hidden ones
    // too, is in the file again.
    void lostFileClosesNoWindow_data() {
        QTest::addColumn<QByteArray>("left"); // what stands in the file's place
        QTest::newRow("deleted") << QByteArray();
        QTest::newRow("emptied") << QByteArray("");
    }
    void lostFileClosesNoWindow() {
        QFETCH(QByteArray, left);
        NoteFixture f;
        loadThree(f);
        f.board.note("PINWELL_NOTE_2")->hideNote();
        f.waitForWriter();
        if (left.isNull())
            QVERIFY(QFile::remove(f.session.notesFilePath()));
        else
            replaceFromOutside(f.session.notesFilePath(), left);
        f.board.takeOutsideChanges();
        QTest::qWait(50);
        for (int number : {1, 2, 3})
            QVERIFY(f.board.note(QStringLiteral("PINWELL_NOTE_%1").arg(number)));
        QTRY_COMPARE(readStoredNotes(f.session.notesFilePath()).size(), 3);
    }

    // Watched: a replacement is seen within a second with no call, and so is the next
    // one (the watch follows the new file); the folder removed is written back.
    void watchedFileIsTakenWithinASecond() {
        NoteFixture f;
        loadThree(f);
        f.board.watchNotesFile();
        const QString path = f.session.notesFilePath();
        replaceFromOutside(path,
                           fileOf({stored(1, "first"), stored(2, "two"), stored(3, "three")}));
        QTRY_COMPARE_WITH_TIMEOUT(f.board.note("PINWELL_NOTE_1")->noteText(),
                                  QStringLiteral("first"), 1000);
        replaceFromOutside(path,
                           fileOf({stored(1, "second"), stored(2, "two"), stored(3, "three")}));
        QTRY_COMPARE_WITH_TIMEOUT(f.board.note("PINWELL_NOTE_1")->noteText(),
                                  QStringLiteral("second"), 1000);

        QVERIFY(QDir(f.dir.filePath("notes")).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(readStoredNotes(path).size(), 3, 2000);
        replaceFromOutside(path,
                           fileOf({stored(1, "third"), stored(2, "two"), stored(3, "three")}));
        QTRY_COMPARE_WITH_TIMEOUT(f.board.note("PINWELL_NOTE_1")->noteText(),
                                  QStringLiteral("third"), 1000);
    }
};

QTEST_MAIN(TestNoteBoardOutside)
#include "test_note_board_outside.moc"
