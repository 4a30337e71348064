// The kept notes file and changes made to the file by others, as a sync engine makes
// them (a new file renamed over the old one): merged note by note, a file that went
// written back whole, the write that races another one, and conflict copies.
#include "storage/daily_backup.h"
#include "storage/kept_notes_file.h"
#include "storage/notes_store.h"
#include "storage/write_error.h"

#include "../captured_standard_error.h"
#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <mutex>
#include <sys/stat.h>

using namespace pinwell;
using pinwell::test::CapturedStandardError;
using pinwell::test::readBytes;
using pinwell::test::writeBytes;

namespace {

NoteRecord note(int number, const QString& text) {
    NoteRecord note;
    note.name = QStringLiteral("PINWELL_NOTE_%1").arg(number);
    note.left = 10 * number;
    note.width = 200;
    note.height = 100;
    note.text = text;
    return note;
}

// "1:one 2:two", sorted by name, as the file or the kept notes hold them.
QString contents(const QList<NoteRecord>& notes) {
    QStringList items;
    for (const NoteRecord& stored : notes)
        items << stored.name.mid(13) + ':' + stored.text;
    items.sort();
    return items.join(' ');
}

// A file of these notes, in the form the program writes.
QByteArray fileOf(const QList<NoteRecord>& notes) {
    QTemporaryDir scratch;
    const QString path = scratch.filePath("made.PWF");
    for (const NoteRecord& stored : notes)
        saveNoteSection(path, stored);
    return readBytes(path);
}

// As a sync engine brings a file in: written beside it, then renamed over it.
void replaceFromOutside(const QString& path, const QByteArray& bytes) {
    const QString temporary = QFileInfo(path).absolutePath() + "/.syncthing.notes.tmp";
    writeBytes(temporary, bytes);
    QVERIFY(::rename(QFile::encodeName(temporary).constData(),
                     QFile::encodeName(path).constData()) == 0);
}

// Every write refused while it lives: a folder others may write to is not trusted.
class RefusedWrites {
public:
    explicit RefusedWrites(const QString& folder) : folder(QFile::encodeName(folder)) {
        ::chmod(this->folder.constData(), 0770);
    }
    ~RefusedWrites() { ::chmod(folder.constData(), 0700); }

private:
    QByteArray folder;
};

// What the outside-change handler heard, on whichever thread.
struct Heard {
    std::mutex lock;
    QList<NotesMerge> merges;
    void listenTo(KeptNotesFile& kept) {
        kept.setOutsideChange([this](const NotesMerge& merge) {
            const std::lock_guard guard(lock);
            merges.append(merge);
        });
    }
    QList<NotesMerge> taken() {
        const std::lock_guard guard(lock);
        return merges;
    }
};

} // namespace

class TestKeptNotesSync : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString folder;
    QString path;
    QString stderrPath;

    void waitForFile(const QString& expected) {
        QTRY_COMPARE_WITH_TIMEOUT(contents(readStoredNotes(path)), expected, 5000);
    }

private slots:
    void init() {
        folder = dir.filePath("notes");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path = folder + "/pinwell_ivanov.PWF";
        stderrPath = dir.filePath("stderr.txt");
    }

    // Changed elsewhere only: the kept notes take the new state, the handler hears of
    // it, and the file is not written back.
    void outsideChangeIsTakenAndNotWrittenBack() {
        KeptNotesFile kept(path);
        Heard heard;
        heard.listenTo(kept);
        kept.saveNote(note(1, "one"));
        kept.saveNote(note(2, "two"));
        kept.flush();
        const QByteArray theirs = fileOf({note(2, "two"), note(1, "one, there"), note(3, "new")});
        replaceFromOutside(path, theirs);

        kept.takeOutsideChanges();
        QCOMPARE(contents(kept.storedNotes()), "1:one, there 2:two 3:new");
        QCOMPARE(heard.taken().size(), 1);
        QCOMPARE(contents(heard.taken().first().taken), "1:one, there");
        QCOMPARE(contents(heard.taken().first().added), "3:new");
        kept.flush();
        QTest::qWait(50);
        QCOMPARE(readBytes(path), theirs);

        kept.saveNote(note(2, "two, here"));
        kept.flush();
        QCOMPARE(contents(readStoredNotes(path)), "1:one, there 2:two, here 3:new");
    }

    // A note changed here (the change not yet on disk) and elsewhere: ours keeps its
    // name, theirs comes in as a new note, and standard error says so. A note removed
    // elsewhere and unchanged here goes.
    void noteChangedOnBothSidesKeepsBothTexts() {
        writeBytes(path, fileOf({note(1, "one"), note(2, "two")}));
        KeptNotesFile kept(path);
        QCOMPARE(kept.storedNotes().size(), 2);
        CapturedStandardError error(stderrPath);
        {
            const RefusedWrites refused(folder);
            kept.saveNote(note(1, "one, here"));
            QVERIFY_THROWS_EXCEPTION(WriteError, kept.flush());
            replaceFromOutside(path, fileOf({note(1, "one, there")}));
            kept.saveNote(note(5, "five")); // reads the changed file first
        }
        kept.flush();
        QCOMPARE(contents(readStoredNotes(path)), "0:one, there 1:one, here 5:five");
        QVERIFY2(error.text().contains("PINWELL_NOTE_1 was changed here and in another copy of " +
                                       QFileInfo(path).absoluteFilePath().toUtf8() +
                                       "; the other version is kept as PINWELL_NOTE_0"),
                 error.text().constData());
    }

    // A sync engine that brings in a file made elsewhere before our last write reached
    // it hands back our older state: that is no change made there, and ours stays.
    void olderStateOfOursHandedBackIsNoChange() {
        writeBytes(path, fileOf({note(1, "one"), note(2, "two")}));
        KeptNotesFile kept(path);
        Heard heard;
        heard.listenTo(kept);
        kept.saveNote(note(1, "one, typed"));
        kept.flush();
        replaceFromOutside(path, fileOf({note(1, "one"), note(2, "two, there")}));
        kept.takeOutsideChanges();
        kept.flush();
        waitForFile("1:one, typed 2:two, there");
        QCOMPARE(contents(heard.taken().first().taken), "2:two, there");
    }

    // The file gone, emptied, or left with no note section: never "every note removed
    // elsewhere". Every note kept here is written back at the next write, with the
    // change that write carries.
    void lostFileIsWrittenBackWhole_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("zero length") << "zero length";
        QTest::newRow("no section that parses") << "garbage";
        QTest::newRow("folder removed") << "folder removed";
    }
    void lostFileIsWrittenBackWhole() {
        QFETCH(QString, how);
        KeptNotesFile kept(path);
        Heard heard;
        heard.listenTo(kept);
        for (int number = 1; number <= 3; ++number)
            kept.saveNote(note(number, QString("note %1").arg(number)));
        kept.flush();
        if (how == "deleted")
            QVERIFY(QFile::remove(path));
        else if (how == "zero length")
            writeBytes(path, "");
        else if (how == "garbage")
            writeBytes(path, QByteArray("\0\0\0half a line", 15));
        else
            QVERIFY(QDir(folder).removeRecursively());

        kept.saveNote(note(2, "note 2, changed"));
        kept.flush();
        waitForFile("1:note 1 2:note 2, changed 3:note 3");
        QCOMPARE(contents(kept.storedNotes()), "1:note 1 2:note 2, changed 3:note 3");
        QVERIFY(heard.taken().isEmpty());
    }

    // The folder removed with backups/ in it: the day's copy is made again, from the
    // file as last written, when the file comes back.
    void backupMadeAgainWhenItsFolderWent() {
        writeBytes(path, fileOf({note(1, "before today")}));
        const DailyBackup names(path);
        const QString copy = names.backupPathFor(QDate::currentDate());
        QByteArray lastWritten;
        {
            KeptNotesFile kept(path);
            kept.saveNote(note(2, "today"));
            kept.flush();
            QVERIFY(QFileInfo::exists(copy));
            lastWritten = readBytes(path);
            QVERIFY(QDir(folder).removeRecursively());
            kept.takeOutsideChanges();
            waitForFile("1:before today 2:today");
        }
        QCOMPARE(readBytes(copy), lastWritten);
        QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
    }

    // A file that lands after our last read, before our rename: the writer sees it
    // just before its rename and merges it first, so neither side's change is lost.
    void writeMergesAFileThatLandedBeforeIt() {
        KeptNotesFile kept(path);
        kept.saveNote(note(1, "one"));
        kept.saveNote(note(2, "two"));
        kept.flush();
        {
            const RefusedWrites refused(folder);
            kept.saveNote(note(1, "one, here"));
            QVERIFY_THROWS_EXCEPTION(WriteError, kept.flush());
            replaceFromOutside(path, fileOf({note(1, "one"), note(2, "two, there")}));
        }
        kept.flush(); // no read in between: the writer's own look finds the new file
        QCOMPARE(contents(readStoredNotes(path)), "1:one, here 2:two, there");
    }

    // Conflict copies, in each engine's form, are merged once and moved to backups/;
    // a file that only looks like one stays where it is.
    void conflictCopiesAreMergedThenKept_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isCopy");
        QTest::newRow("Syncthing")
            << "pinwell_ivanov.sync-conflict-20261218-120301-ABCD7EF.PWF" << true;
        QTest::newRow("Nextcloud")
            << "pinwell_ivanov (conflicted copy 2026-12-18 120301).PWF" << true;
        QTest::newRow("Nextcloud, with the user")
            << "pinwell_ivanov (conflicted copy ivanov 2026-12-18 120301).PWF" << true;
        QTest::newRow("ownCloud and older Nextcloud")
            << "pinwell_ivanov_conflict-20261218-120301.PWF" << true;
        QTest::newRow("another user's copy")
            << "pinwell_petrov.sync-conflict-20261218-120301-ABCD7EF.PWF" << false;
        QTest::newRow("a short device id")
            << "pinwell_ivanov.sync-conflict-20261218-120301-ABC.PWF" << false;
    }
    void conflictCopiesAreMergedThenKept() {
        QFETCH(QString, name);
        QFETCH(bool, isCopy);
        KeptNotesFile kept(path);
        kept.saveNote(note(1, "one"));
        kept.saveNote(note(2, "two"));
        kept.flush();
        const QString copy = folder + '/' + name;
        writeBytes(copy, fileOf({note(1, "one, lost there"), note(2, "two")}));
        CapturedStandardError error(stderrPath);
        kept.takeOutsideChanges();
        kept.takeOutsideChanges(); // merged once
        kept.flush();
        if (!isCopy) {
            QVERIFY(QFileInfo::exists(copy));
            QCOMPARE(contents(readStoredNotes(path)), "1:one 2:two");
            return;
        }
        waitForFile("0:one, lost there 1:one 2:two");
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(folder + "/backups/" + name));
        QCOMPARE(error.text().count("was changed here and in another copy"), 1);
    }
};

QTEST_GUILESS_MAIN(TestKeptNotesSync)
#include "test_kept_notes_sync.moc"
