// The notes deleted lately, in their file beside the notes file: each comes back with
// every key it had, only the newest fifty and only thirty days are kept, the file is
// the owner's alone and replaced whole, a refused write leaves it as it was, and its
// name is taken for no notes file, conflict copy or other machine's file.
#include "storage/conflict_copies.h"
#include "storage/daily_backup.h"
#include "storage/deleted_notes.h"
#include "storage/notes_store.h"
#include "storage/value_forms.h"
#include "storage/write_error.h"

#include "file_bytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pinwell;
using pinwell::test::modeOf;
using pinwell::test::readBytes;
using pinwell::test::writeBytes;

namespace {

// Every key away from the loader's defaults, so that a key lost on the way shows.
NoteRecord everyKey(const QString& text) {
    NoteRecord note;
    note.name = QStringLiteral("PINWELL_NOTE_17");
    note.captionColor = 14124650;
    note.stickerColor = 15384496;
    note.textColor = -2147483640;
    note.left = -35;
    note.top = 612;
    note.width = 240;
    note.height = 21;
    note.bigH = 160;
    note.bigW = 240;
    note.transpValue = 30;
    note.alarmDate = 46389;
    note.alarmTime = 0.5625; // 13:30:00
    note.alarmEnabled = true;
    note.onTop = false;
    note.sound = QStringLiteral("/home/ivanov/Звуки/гонг.wav");
    note.text = text;
    return note;
}

const QDateTime Start(QDate(2027, 1, 3), QTime(9, 15), Qt::UTC);

} // namespace

class TestDeletedNotes : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString notesFile;
    QString path;

private slots:
    void init() {
        QVERIFY(dir.isValid());
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        notesFile = dir.filePath("pinwell_ivanov.PWF");
        DailyBackup::useMachineName("laptop");
        path = DeletedNotes::pathBeside(notesFile);
        setTextFormLocale(QLocale("ru_RU"));
    }
    void cleanupTestCase() {
        setTextFormLocale(std::nullopt);
        DailyBackup::useMachineName(QString());
    }

    // What comes back is what went, key for key: the text that did not decode too.
    void noteComesBackWithEveryKey_data() {
        QTest::addColumn<NoteRecord>("note");
        QTest::newRow("every key") << everyKey("Купить хлеб\r\nи молоко");
        // Cut short by hand: the note as the notes file's loader hands it on.
        NoteRecord cut = everyKey(QString());
        cut.undecodedText = QStringLiteral("0JrRg9C/0LjRgtGM");
        cut.undecodedText.chop(3);
        QTemporaryDir scratch;
        saveNoteSection(scratch.filePath("cut.PWF"), cut);
        const QList<NoteRecord> loaded = readStoredNotes(scratch.filePath("cut.PWF"));
        QCOMPARE(loaded.size(), 1);
        QVERIFY(!loaded[0].undecodedText.isEmpty());
        QTest::newRow("text that did not decode") << loaded[0];
    }
    void noteComesBackWithEveryKey() {
        QFETCH(NoteRecord, note);
        DeletedNotes deleted(path);
        const int number = deleted.add(note, Start);
        QCOMPARE(number, 1);

        const QList<DeletedNote> listed = DeletedNotes(path).entries(Start.addSecs(60));
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].number, 1);
        QCOMPARE(listed[0].deletedAt, Start);
        NoteRecord back = listed[0].note;
        back.name = note.name;
        QCOMPARE(back, note);
        // Written as the notes file writes a section: the same sixteen lines, in order.
        const QString section = dir.filePath("one.PWF");
        saveNoteSection(section, note);
        QByteArray asNotesFile = readBytes(section);
        asNotesFile.replace("[PINWELL_NOTE_17]", "[DELETED_1]");
        QVERIFY2(readBytes(path).startsWith(asNotesFile.trimmed()), readBytes(path).constData());
        QVERIFY(readBytes(path).contains("Deleted=2027-01-03T09:15:00Z"));
        QCOMPARE(deleted.entry(1, Start)->note, listed[0].note);
        QVERIFY(!deleted.entry(2, Start));
    }

    // The newest fifty stay, by order of deletion even where the clock went back.
    void onlyTheNewestFiftyStay() {
        DeletedNotes deleted(path);
        for (int i = 1; i <= 55; ++i) {
            const QDateTime when = i == 40 ? Start : Start.addSecs(60 * i);
            QCOMPARE(deleted.add(everyKey(QStringLiteral("note %1").arg(i)), when), i);
        }
        const QList<DeletedNote> listed = deleted.entries(Start.addDays(1));
        QCOMPARE(listed.size(), DeletedNotes::Kept);
        for (int i = 0; i < listed.size(); ++i) {
            QCOMPARE(listed[i].number, 55 - i);
            QCOMPARE(listed[i].note.text, QStringLiteral("note %1").arg(55 - i));
        }
        QCOMPARE(readBytes(path).count("[DELETED_"), DeletedNotes::Kept);
        QVERIFY(!readBytes(path).contains("[DELETED_5]"));

        deleted.remove(30, Start.addDays(1));
        const QList<DeletedNote> after = deleted.entries(Start.addDays(1));
        QCOMPARE(after.size(), DeletedNotes::Kept - 1);
        QVERIFY(!deleted.entry(30, Start.addDays(1)));
        QCOMPARE(after.first().number, 55);
        QCOMPARE(after.last().number, 6);
        QCOMPARE(deleted.add(everyKey("after"), Start.addDays(1)), 56);
    }

    // Kept for thirty days: listed until then, never after, and gone from the file with
    // the next write.
    void thirtyDaysAndNoLonger() {
        DeletedNotes deleted(path);
        deleted.add(everyKey("old"), Start);
        deleted.add(everyKey("newer"), Start.addDays(10));
        QCOMPARE(deleted.entries(Start.addDays(30).addSecs(-1)).size(), 2);
        const QList<DeletedNote> later = deleted.entries(Start.addDays(30));
        QCOMPARE(later.size(), 1);
        QCOMPARE(later[0].note.text, QStringLiteral("newer"));
        QVERIFY(!deleted.entry(1, Start.addDays(30)));
        QVERIFY(readBytes(path).contains("[DELETED_1]")); // reading changes nothing
        deleted.add(everyKey("newest"), Start.addDays(31));
        QVERIFY(!readBytes(path).contains("[DELETED_1]"));
        QCOMPARE(deleted.entries(Start.addDays(39)).size(), 2);
        QCOMPARE(deleted.entries(Start.addDays(40)).size(), 1);
    }

    // A note with no text has nothing to bring back; an entry without a moment, edited
    // by hand, is never listed.
    void nothingToKeepIsNotKept() {
        DeletedNotes deleted(path);
        QCOMPARE(deleted.add(everyKey(QString()), Start), 0);
        QVERIFY(!QFileInfo::exists(path));
        writeBytes(path, "[DELETED_4]\r\nText=eA==\r\n[DELETED_x]\r\nText=eA==\r\n");
        QVERIFY(deleted.entries(Start).isEmpty());
    }

    // The owner's alone whatever the umask, replaced whole; a refused replacement
    // throws, names the file, and leaves it as it was.
    void writtenOwnerOnlyAndRefusalsLeaveTheFile() {
        const mode_t umaskBefore = ::umask(0);
        DeletedNotes deleted(path);
        deleted.add(everyKey("first"), Start);
        ::umask(umaskBefore);
        QCOMPARE(modeOf(path), mode_t(0600));
        const QByteArray before = readBytes(path);

        ::chmod(QFile::encodeName(path).constData(), 0400); // made read-only by its owner
        try {
            deleted.add(everyKey("second"), Start);
            QFAIL("a read-only file was replaced");
        } catch (const WriteError& error) {
            QCOMPARE(error.message(), "Unable to write to " + path);
        }
        QCOMPARE(readBytes(path), before);
        ::chmod(QFile::encodeName(path).constData(), 0600);

        // A file that cannot be read is not written over: what it holds would be lost.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        QVERIFY(deleted.entries(Start).isEmpty());
        QVERIFY_THROWS_EXCEPTION(WriteError, deleted.add(everyKey("third"), Start));
        QVERIFY_THROWS_EXCEPTION(WriteError, deleted.remove(1, Start));
        QVERIFY(QFileInfo(path).isDir());
    }

    // Beside the notes file, this machine's own: no conflict copy's name, no section
    // the notes file's loader reads, another name on another machine.
    void fileOfItsOwnForEachMachine() {
        QCOMPARE(path, dir.filePath("pinwell_ivanov-laptop.deleted"));
        DeletedNotes(path).add(everyKey("gone"), Start);
        QVERIFY(!isConflictCopyOf(QFileInfo(path).fileName(), QFileInfo(notesFile).fileName()));
        QCOMPARE(conflictCopiesBeside(notesFile), QStringList());
        QVERIFY(readStoredNotes(path).isEmpty());
        DailyBackup::useMachineName("desktop");
        QCOMPARE(DeletedNotes::pathBeside(notesFile),
                 dir.filePath("pinwell_ivanov-desktop.deleted"));
        QVERIFY(DeletedNotes(DeletedNotes::pathBeside(notesFile)).entries(Start).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDeletedNotes)
#include "test_deleted_notes.moc"
