// The notes file kept in memory and written in the background: the bytes are those of
// one save at a time, the file is read again only when it changed on disk, and a
// refused write loses nothing.
#include "storage/kept_notes_file.h"
#include "storage/notes_store.h"
#include "storage/value_forms.h"
#include "storage/write_error.h"

#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace pinwell;
using pinwell::test::readBytes;
using pinwell::test::writeBytes;

namespace {

NoteRecord note(int number, const QString& text) {
    NoteRecord note;
    note.name = QStringLiteral("PINWELL_NOTE_%1").arg(number);
    note.left = 10 * number;
    note.width = 200;
    note.height = 100;
    note.sound = QString::fromUtf8("/home/аня/ring.wav");
    note.text = text;
    return note;
}

QStringList namesOf(const QList<NoteRecord>& notes) {
    QStringList names;
    for (const NoteRecord& note : notes)
        names.append(note.name);
    return names;
}

QString textOf(const QList<NoteRecord>& notes, const QString& name) {
    for (const NoteRecord& note : notes)
        if (note.name == name)
            return note.text;
    return "<none>";
}

// Bytes this process has read through read() and its kind, since it started.
qint64 bytesReadSoFar() {
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Writes of the whole file that fail part way, as on a full disk, until it ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

} // namespace

class TestKeptNotesFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

private slots:
    void init() {
        path = dir.filePath("pinwell_test.PWF");
        QFile::remove(path);
        setTextFormLocale(QLocale("ru_RU"));
    }
    void cleanupTestCase() { setTextFormLocale(std::nullopt); }

    // Saves, erases and the defaults, in the order they were made, give the bytes the
    // same calls give one at a time, lines the program never wrote included.
    void changesWriteWhatSavesOneAtATimeWrite() {
        const QByteArray start = "; kept comment\r\n[PINWELL_NOTE_3]\r\nText=YQ==\r\n"
                                 "[DEFAULTS]\r\nWidth=300\r\n[pinwell_note_1]\r\nLeft=1\r\n";
        NoteRecord two = note(2, "two");
        NoteDefaults defaults;
        defaults.defWidth = 250;
        const QString single = dir.filePath("single.PWF");
        writeBytes(single, start);
        saveNoteSection(single, note(1, "one"));
        saveNoteSection(single, two);
        clearNoteSection(single, "PINWELL_NOTE_3");
        writeNoteDefaults(single, defaults);
        saveNoteSection(single, note(1, "one again"));
        two.text.clear(); // an emptied note loses its section
        saveNoteSection(single, two);
        saveNoteSection(single, note(4, "four"));
        eraseNoteDefaults(single);

        writeBytes(path, start);
        KeptNotesFile kept(path);
        kept.saveNote(note(1, "one"));
        kept.saveNote(note(2, "two"));
        kept.eraseNote("PINWELL_NOTE_3");
        kept.writeDefaults(defaults);
        QCOMPARE(kept.defaults().defWidth, 250); // reads see changes not yet on disk
        kept.saveNote(note(1, "one again"));
        kept.saveNote(two);
        kept.saveNote(note(4, "four"));
        kept.eraseDefaults();
        QVERIFY(!kept.defaultsExist());
        kept.flush();
        QCOMPARE(readBytes(path), readBytes(single));
        QCOMPARE(namesOf(kept.storedNotes()), QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_4"}));
    }

    // What is still in memory when the kept file goes reaches the disk.
    void endingWritesWhatIsLeft() {
        {
            KeptNotesFile kept(path);
            for (int number = 0; number < 20; ++number)
                kept.saveNote(note(number, QString("text %1").arg(number)));
        }
        QCOMPARE(readStoredNotes(path).size(), 20);
        QCOMPARE(textOf(readStoredNotes(path), "PINWELL_NOTE_19"), "text 19");
    }

    // Typing into one note among many reads the file once, not once a key.
    void savesDoNotReadTheFileAgain() {
        for (int number = 0; number < 64; ++number)
            saveNoteSection(path, note(number, QString(1000, QChar(u'Ж'))));
        const qint64 size = QFileInfo(path).size();
        KeptNotesFile kept(path);
        QCOMPARE(kept.storedNotes().size(), 64);
        const qint64 before = bytesReadSoFar();
        QVERIFY(before >= 0);
        QString typed;
        for (int key = 0; key < 30; ++key) {
            typed += QChar(u'a' + key % 26);
            kept.saveNote(note(5, typed));
            kept.flush();
        }
        QCOMPARE(kept.storedNotes().size(), 64);
        QVERIFY2(bytesReadSoFar() - before < size,
                 qPrintable(QString::number(bytesReadSoFar() - before)));
        QCOMPARE(textOf(readStoredNotes(path), "PINWELL_NOTE_5"), typed);
    }

    // A change made by hand while the program runs is seen, and kept by later saves.
    void handEditIsSeen() {
        KeptNotesFile kept(path);
        kept.saveNote(note(1, "one"));
        kept.flush();
        QByteArray edited = readBytes(path);
        edited.replace("Left=10", "Left=77");
        edited += "[PINWELL_NOTE_9]\r\nText=" + QByteArray("by hand").toBase64() + "\r\n";
        writeBytes(path, edited);
        const QList<NoteRecord> seen = kept.storedNotes();
        QCOMPARE(namesOf(seen), QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_9"}));
        QCOMPARE(seen[0].left, 77);
        kept.saveNote(note(2, "two"));
        kept.flush();
        QCOMPARE(namesOf(readStoredNotes(path)),
                 QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_9", "PINWELL_NOTE_2"}));
        QCOMPARE(readStoredNotes(path)[0].left, 77);
    }

    // A full disk refuses the write: the file stays as it was, the refusal is told
    // once per refused write, and the next write once there is room stores every
    // note as it should be, those not changed since included.
    void refusedWriteLosesNothing() {
        KeptNotesFile kept(path);
        QStringList told;
        kept.setWriteOutcome([&told](const std::optional<QString>& refusal) {
            told << refusal.value_or("written");
        });
        // Larger than a file buffer, as a file of a few notes is.
        for (int number = 0; number < 8; ++number)
            kept.saveNote(note(number, QString(1000, QChar(u'Ж' + number))));
        kept.flush();
        const QByteArray before = readBytes(path);
        const QString refusal = "Unable to write to " + path;
        const QString changedWhileFull = "changed while full " + QString(1000, QChar(u'Ю'));
        {
            const FileSizeLimit full(before.size() + 100);
            kept.saveNote(note(8, QString(900, QChar(u'z'))));
            QVERIFY_THROWS_EXCEPTION(WriteError, kept.flush());
            kept.saveNote(note(3, changedWhileFull));
            try {
                kept.flush();
                QFAIL("the write was not refused");
            } catch (const WriteError& error) {
                QCOMPARE(error.message(), refusal);
            }
            QCOMPARE(readBytes(path), before);
        }
        QCOMPARE(textOf(kept.storedNotes(), "PINWELL_NOTE_3"), changedWhileFull);
        kept.saveNote(note(1, "room again"));
        kept.flush();
        const QList<NoteRecord> stored = readStoredNotes(path);
        QCOMPARE(stored.size(), 9);
        QCOMPARE(textOf(stored, "PINWELL_NOTE_8"), QString(900, QChar(u'z')));
        QCOMPARE(textOf(stored, "PINWELL_NOTE_3"), changedWhileFull);
        QCOMPARE(textOf(stored, "PINWELL_NOTE_1"), "room again");
        QCOMPARE(textOf(stored, "PINWELL_NOTE_7"), QString(1000, QChar(u'Ж' + 7)));
        // Flush() tries a refused write once more, so each change may be refused twice.
        QVERIFY2(told.size() >= 3, qPrintable(told.join('|')));
        QCOMPARE(told.last(), "written");
        QCOMPARE(told.count(refusal), told.size() - 1);
    }

    // A write already under way when the caller waits for the disk is refused, and
    // the disk takes writes again before that refusal is told: the wait tries once
    // more instead of reporting a refusal the next write would not meet.
    void refusalOfAWriteUnderWayIsTriedAgain() {
        KeptNotesFile kept(path);
        kept.saveNote(note(1, "before"));
        kept.flush();
        std::optional<FileSizeLimit> full(std::in_place, readBytes(path).size() + 10);
        QSemaphore refusedUnderWay;
        kept.setWriteOutcome([&](const std::optional<QString>& refusal) {
            if (!refusal || refusedUnderWay.available() > 0)
                return;
            full.reset(); // room again
            refusedUnderWay.release();
            // The write is still under way while the caller starts to wait for it.
            QThread::msleep(300);
        });
        kept.saveNote(note(2, QString(100, u'x')));
        QVERIFY(refusedUnderWay.tryAcquire(1, 10000));
        kept.flush();
        QCOMPARE(textOf(readStoredNotes(path), "PINWELL_NOTE_2"), QString(100, u'x'));
    }

    // A hand edit made while changes still wait for the disk: the file is read again
    // and the waiting changes are made once more on what it holds.
    void waitingChangesAreMadeAgainOnAHandEdit() {
        QTemporaryDir folder;
        const QString file = folder.filePath("notes/pinwell_test.PWF");
        const QByteArray notes = QFile::encodeName(folder.filePath("notes"));
        QVERIFY(QDir().mkpath(folder.filePath("notes")));
        KeptNotesFile kept(file);
        kept.saveNote(note(1, "one"));
        kept.saveNote(note(2, "two"));
        kept.flush();
        const QByteArray written = readBytes(file);
        ::chmod(notes.constData(), 0770); // open to others' writes: refused
        kept.saveNote(note(2, "two, changed"));
        kept.eraseNote("PINWELL_NOTE_1");
        QVERIFY_THROWS_EXCEPTION(WriteError, kept.flush());

        ::chmod(notes.constData(), 0700);
        writeBytes(file, written + "[PINWELL_NOTE_9]\r\nText=Yg==\r\n");
        QCOMPARE(namesOf(kept.storedNotes()), QStringList({"PINWELL_NOTE_9", "PINWELL_NOTE_2"}));
        kept.flush();
        const QList<NoteRecord> stored = readStoredNotes(file);
        QCOMPARE(namesOf(stored), QStringList({"PINWELL_NOTE_9", "PINWELL_NOTE_2"}));
        QCOMPARE(stored[1].text, "two, changed");
    }

    // A value that would break the file's lines is refused before it changes anything.
    void refusedValueChangesNothing() {
        KeptNotesFile kept(path);
        kept.saveNote(note(1, "one"));
        kept.saveNote(note(2, "two"));
        kept.flush();
        const QByteArray expected = readBytes(path);
        NoteRecord broken = note(1, "one, changed");
        broken.sound = "line\nbreak";
        QVERIFY_THROWS_EXCEPTION(WriteError, kept.saveNote(broken));
        NoteDefaults defaults;
        defaults.defSound = "a\rb";
        QVERIFY_THROWS_EXCEPTION(WriteError, kept.writeDefaults(defaults));
        QCOMPARE(namesOf(kept.storedNotes()), QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_2"}));
        kept.flush();
        QCOMPARE(readBytes(path), expected);
    }

    // Reading never writes, and a file that cannot be read is never written over.
    void readingWritesNothing() {
        writeBytes(path, "[PINWELL_NOTE_1]\r\nText=YQ==\r\n");
        const QDateTime written = QFileInfo(path).fileTime(QFile::FileModificationTime);
        QTest::qSleep(20);
        {
            KeptNotesFile kept(path);
            QCOMPARE(kept.storedNotes().size(), 1);
            QVERIFY(!kept.defaultsExist());
            kept.flush();
        }
        QCOMPARE(QFileInfo(path).fileTime(QFile::FileModificationTime), written);

        QTemporaryDir folder;
        const QString notAFile = folder.filePath("notes.PWF");
        QVERIFY(QDir().mkdir(notAFile));
        KeptNotesFile kept(notAFile);
        QVERIFY_THROWS_EXCEPTION(WriteError, kept.saveNote(note(1, "one")));
        QVERIFY(kept.storedNotes().isEmpty());
        QVERIFY(QFileInfo(notAFile).isDir());
    }
};

QTEST_GUILESS_MAIN(TestKeptNotesFile)
#include "test_kept_notes_file.moc"
