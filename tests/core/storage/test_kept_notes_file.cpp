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
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace pinwell;
using pinwell::test::ReadBytes;
using pinwell::test::WriteBytes;

namespace {

NoteRecord Note(int number, const QString& text) {
    NoteRecord note;
    note.name = QStringLiteral("PINWELL_NOTE_%1").arg(number);
    note.left = 10 * number;
    note.width = 200;
    note.height = 100;
    note.sound = QString::fromUtf8("/home/аня/ring.wav");
    note.text = text;
    return note;
}

QStringList NamesOf(const QList<NoteRecord>& notes) {
    QStringList names;
    for (const NoteRecord& note : notes)
        names.append(note.name);
    return names;
}

QString TextOf(const QList<NoteRecord>& notes, const QString& name) {
    for (const NoteRecord& note : notes)
        if (note.name == name)
            return note.text;
    return "<none>";
}

// Bytes this process has read through read() and its kind, since it started.
qint64 BytesReadSoFar() {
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
        SetTextFormLocale(QLocale("ru_RU"));
    }
    void cleanupTestCase() { SetTextFormLocale(std::nullopt); }

    // Saves, erases and the defaults, in the order they were made, give the bytes the
    // same calls give one at a time, lines the program never wrote included.
    void changesWriteWhatSavesOneAtATimeWrite() {
        const QByteArray start = "; kept comment\r\n[PINWELL_NOTE_3]\r\nText=YQ==\r\n"
                                 "[DEFAULTS]\r\nWidth=300\r\n[pinwell_note_1]\r\nLeft=1\r\n";
        NoteRecord two = Note(2, "two");
        NoteDefaults defaults;
        defaults.DefWidth = 250;
        const QString single = dir.filePath("single.PWF");
        WriteBytes(single, start);
        SaveNoteSection(single, Note(1, "one"));
        SaveNoteSection(single, two);
        ClearNoteSection(single, "PINWELL_NOTE_3");
        WriteNoteDefaults(single, defaults);
        SaveNoteSection(single, Note(1, "one again"));
        two.text.clear(); // an emptied note loses its section
        SaveNoteSection(single, two);
        SaveNoteSection(single, Note(4, "four"));
        EraseNoteDefaults(single);

        WriteBytes(path, start);
        KeptNotesFile kept(path);
        kept.SaveNote(Note(1, "one"));
        kept.SaveNote(Note(2, "two"));
        kept.EraseNote("PINWELL_NOTE_3");
        kept.WriteDefaults(defaults);
        QCOMPARE(kept.Defaults().DefWidth, 250); // reads see changes not yet on disk
        kept.SaveNote(Note(1, "one again"));
        kept.SaveNote(two);
        kept.SaveNote(Note(4, "four"));
        kept.EraseDefaults();
        QVERIFY(!kept.DefaultsExist());
        kept.Flush();
        QCOMPARE(ReadBytes(path), ReadBytes(single));
        QCOMPARE(NamesOf(kept.StoredNotes()), QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_4"}));
    }

    // What is still in memory when the kept file goes reaches the disk.
    void endingWritesWhatIsLeft() {
        {
            KeptNotesFile kept(path);
            for (int number = 0; number < 20; ++number)
                kept.SaveNote(Note(number, QString("text %1").arg(number)));
        }
        QCOMPARE(ReadStoredNotes(path).size(), 20);
        QCOMPARE(TextOf(ReadStoredNotes(path), "PINWELL_NOTE_19"), "text 19");
    }

    // Typing into one note among many reads the file once, not once a key.
    void savesDoNotReadTheFileAgain() {
        for (int number = 0; number < 64; ++number)
            SaveNoteSection(path, Note(number, QString(1000, QChar(u'Ж'))));
        const qint64 size = QFileInfo(path).size();
        KeptNotesFile kept(path);
        QCOMPARE(kept.StoredNotes().size(), 64);
        const qint64 before = BytesReadSoFar();
        QVERIFY(before >= 0);
        QString typed;
        for (int key = 0; key < 30; ++key) {
            typed += QChar(u'a' + key % 26);
            kept.SaveNote(Note(5, typed));
            kept.Flush();
        }
        QCOMPARE(kept.StoredNotes().size(), 64);
        QVERIFY2(BytesReadSoFar() - before < size,
                 qPrintable(QString::number(BytesReadSoFar() - before)));
        QCOMPARE(TextOf(ReadStoredNotes(path), "PINWELL_NOTE_5"), typed);
    }

    // A change made by hand while the program runs is seen, and kept by later saves.
    void handEditIsSeen() {
        KeptNotesFile kept(path);
        kept.SaveNote(Note(1, "one"));
        kept.Flush();
        QByteArray edited = ReadBytes(path);
        edited.replace("Left=10", "Left=77");
        edited += "[PINWELL_NOTE_9]\r\nText=" + QByteArray("by hand").toBase64() + "\r\n";
        WriteBytes(path, edited);
        const QList<NoteRecord> seen = kept.StoredNotes();
        QCOMPARE(NamesOf(seen), QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_9"}));
        QCOMPARE(seen[0].left, 77);
        kept.SaveNote(Note(2, "two"));
        kept.Flush();
        QCOMPARE(NamesOf(ReadStoredNotes(path)),
                 QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_9", "PINWELL_NOTE_2"}));
        QCOMPARE(ReadStoredNotes(path)[0].left, 77);
    }

    // A full disk refuses the write: the file stays as it was, the refusal is told
    // once per refused write, and the next write once there is room stores every
    // note as it should be, those not changed since included.
    void refusedWriteLosesNothing() {
        KeptNotesFile kept(path);
        QStringList told;
        kept.SetWriteOutcome([&told](const std::optional<QString>& refusal) {
            told << refusal.value_or("written");
        });
        // Larger than a file buffer, as a file of a few notes is.
        for (int number = 0; number < 8; ++number)
            kept.SaveNote(Note(number, QString(1000, QChar(u'Ж' + number))));
        kept.Flush();
        const QByteArray before = ReadBytes(path);
        const QString refusal = "Unable to write to " + path;
        const QString changedWhileFull = "changed while full " + QString(1000, QChar(u'Ю'));
        {
            const FileSizeLimit full(before.size() + 100);
            kept.SaveNote(Note(8, QString(900, QChar(u'z'))));
            QVERIFY_THROWS_EXCEPTION(WriteError, kept.Flush());
            kept.SaveNote(Note(3, changedWhileFull));
            try {
                kept.Flush();
                QFAIL("the write was not refused");
            } catch (const WriteError& error) {
                QCOMPARE(error.message(), refusal);
            }
            QCOMPARE(ReadBytes(path), before);
        }
        QCOMPARE(TextOf(kept.StoredNotes(), "PINWELL_NOTE_3"), changedWhileFull);
        kept.SaveNote(Note(1, "room again"));
        kept.Flush();
        const QList<NoteRecord> stored = ReadStoredNotes(path);
        QCOMPARE(stored.size(), 9);
        QCOMPARE(TextOf(stored, "PINWELL_NOTE_8"), QString(900, QChar(u'z')));
        QCOMPARE(TextOf(stored, "PINWELL_NOTE_3"), changedWhileFull);
        QCOMPARE(TextOf(stored, "PINWELL_NOTE_1"), "room again");
        QCOMPARE(TextOf(stored, "PINWELL_NOTE_7"), QString(1000, QChar(u'Ж' + 7)));
        // Flush() tries a refused write once more, so each change may be refused twice.
        QVERIFY2(told.size() >= 3, qPrintable(told.join('|')));
        QCOMPARE(told.last(), "written");
        QCOMPARE(told.count(refusal), told.size() - 1);
    }

    // A hand edit made while changes still wait for the disk: the file is read again
    // and the waiting changes are made once more on what it holds.
    void waitingChangesAreMadeAgainOnAHandEdit() {
        QTemporaryDir folder;
        const QString file = folder.filePath("notes/pinwell_test.PWF");
        QVERIFY(QDir().mkpath(folder.filePath("notes")));
        KeptNotesFile kept(file);
        kept.SaveNote(Note(1, "one"));
        kept.SaveNote(Note(2, "two"));
        kept.Flush();
        QVERIFY(QDir(folder.filePath("notes")).removeRecursively()); // no folder: refused
        kept.SaveNote(Note(2, "two, changed"));
        kept.EraseNote("PINWELL_NOTE_1");
        QVERIFY_THROWS_EXCEPTION(WriteError, kept.Flush());

        QVERIFY(QDir().mkpath(folder.filePath("notes")));
        WriteBytes(file, "[PINWELL_NOTE_1]\r\nText=YQ==\r\n[PINWELL_NOTE_9]\r\nText=Yg==\r\n");
        QCOMPARE(NamesOf(kept.StoredNotes()), QStringList({"PINWELL_NOTE_9", "PINWELL_NOTE_2"}));
        kept.Flush();
        const QList<NoteRecord> stored = ReadStoredNotes(file);
        QCOMPARE(NamesOf(stored), QStringList({"PINWELL_NOTE_9", "PINWELL_NOTE_2"}));
        QCOMPARE(stored[1].text, "two, changed");
    }

    // A value that would break the file's lines is refused before it changes anything.
    void refusedValueChangesNothing() {
        KeptNotesFile kept(path);
        kept.SaveNote(Note(1, "one"));
        kept.SaveNote(Note(2, "two"));
        kept.Flush();
        const QByteArray expected = ReadBytes(path);
        NoteRecord broken = Note(1, "one, changed");
        broken.sound = "line\nbreak";
        QVERIFY_THROWS_EXCEPTION(WriteError, kept.SaveNote(broken));
        NoteDefaults defaults;
        defaults.DefSound = "a\rb";
        QVERIFY_THROWS_EXCEPTION(WriteError, kept.WriteDefaults(defaults));
        QCOMPARE(NamesOf(kept.StoredNotes()), QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_2"}));
        kept.Flush();
        QCOMPARE(ReadBytes(path), expected);
    }

    // Reading never writes, and a file that cannot be read is never written over.
    void readingWritesNothing() {
        WriteBytes(path, "[PINWELL_NOTE_1]\r\nText=YQ==\r\n");
        const QDateTime written = QFileInfo(path).fileTime(QFile::FileModificationTime);
        QTest::qSleep(20);
        {
            KeptNotesFile kept(path);
            QCOMPARE(kept.StoredNotes().size(), 1);
            QVERIFY(!kept.DefaultsExist());
            kept.Flush();
        }
        QCOMPARE(QFileInfo(path).fileTime(QFile::FileModificationTime), written);

        QTemporaryDir folder;
        const QString notAFile = folder.filePath("notes.PWF");
        QVERIFY(QDir().mkdir(notAFile));
        KeptNotesFile kept(notAFile);
        QVERIFY_THROWS_EXCEPTION(WriteError, kept.SaveNote(Note(1, "one")));
        QVERIFY(kept.StoredNotes().isEmpty());
        QVERIFY(QFileInfo(notAFile).isDir());
    }
};

QTEST_GUILESS_MAIN(TestKeptNotesFile)
#include "test_kept_notes_file.moc"
