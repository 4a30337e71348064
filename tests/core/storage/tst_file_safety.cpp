// The promise never to lose a note: saves replace the file atomically, and a refused
// write changes nothing on disk.
//
// Run with "--save-loop <file>" the binary is the child that saves in a loop until it
// is killed.
#include "notes_store.h"
#include "write_error.h"

#include "file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pinwell;
using pinwell::test::ReadBytes;

namespace {

// The notes are numbered 0 to 7, so number 8 is free for the test that needs one more section.
constexpr int kNotes = 8;

// The part before the number is 13 characters long; killedSaveNeverTearsTheFile relies on that
// when it cuts the number out again.
QString NoteName(int number) {
    return QStringLiteral("PINWELL_NOTE_%1").arg(number);
}

// A text that says which note and which save it belongs to, long enough that a torn
// write would show.
QString NoteText(int number, int revision) {
    // Split at blanks, the revision is the fourth piece, which is how a reader recovers it. The
    // head "note 3 rev 12 " has 14 characters, so 986 letters follow to make 1000.
    const QString head = QStringLiteral("note %1 rev %2 ").arg(number).arg(revision);
    return head + QString(1000 - head.size(), QChar(u'Ж'));
}

// Width follows from the number and the text from number and revision, so a section mixed from two
// notes or two saves can be detected.
NoteRecord Note(int number, int revision) {
    NoteRecord note;
    note.name = NoteName(number);
    note.width = 200 + number;
    note.height = 100;
    note.text = NoteText(number, revision);
    return note;
}

// Does not return; it ends when the parent kills the process. Revision 1 saves note 1, revision 8
// note 0, and so on round the eight notes, so it replaces sections and adds none to a file that
// already has them all.
int SaveLoop(const QString& path) {
    for (int revision = 1;; ++revision) {
        SaveNoteSection(path, Note(revision % kNotes, revision));
        if (revision == 1) {
            std::fputs("saving\n", stdout); // the parent kills only once saves are under way
            // Output to a pipe is buffered, so without the flush the line would stay in the child
            // and the parent would wait until its timeout.
            std::fflush(stdout);
        }
    }
}

// Runs the save and expects a WriteError naming the path as the caller gave it. QFAIL and QCOMPARE
// return only from this helper: the failure is recorded, but the calling test goes on.
void ExpectRefused(const std::function<void()>& save, const QString& path) {
    try {
        save();
        QFAIL("the write was not refused");
    } catch (const WriteError& error) {
        QCOMPARE(error.message(), "Unable to write to " + path);
    }
}

// Hidden entries are listed as well, so a temporary file left behind with a leading dot is
// noticed.
QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// The tests share one temporary folder that is not emptied between them, so they use different
// file names. Those that check for leftovers list a separate folder of their own.
class TestFileSafety : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Fills the file with all eight notes first. Later saves only replace sections, so at whatever
    // moment the child dies, the file must hold exactly eight complete notes.
    void killedSaveNeverTearsTheFile() {
        const QString path = dir.filePath("killed.PWF");
        for (int number = 0; number < kNotes; ++number)
            SaveNoteSection(path, Note(number, 0));

        int changedRounds = 0;
        QByteArray last = ReadBytes(path);
        for (int round = 0; round < 40; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {"--save-loop", path});
            // The first output arrives after the child's first save, so a kill cannot come before
            // any saving was done.
            QVERIFY(child.waitForReadyRead(10000));
            // The random pause of up to 39 ms makes the kill land at different points within a
            // save.
            QTest::qSleep(QRandomGenerator::global()->bounded(0, 40));
            child.kill(); // SIGKILL: no chance to tidy up
            QVERIFY(child.waitForFinished());

            const QByteArray bytes = ReadBytes(path);
            QVERIFY(bytes.endsWith("\r\n"));
            const QList<NoteRecord> notes = ReadStoredNotes(path);
            QCOMPARE(notes.size(), kNotes);
            QSet<QString> names;
            for (const NoteRecord& note : notes) {
                const int number = note.name.mid(13).toInt();
                names.insert(note.name);
                QCOMPARE(note.width, 200 + number);
                const QStringList head = note.text.split(u' ');
                // The size check comes first because head[3] is read after it. The expected text
                // is then rebuilt from the revision found, so any complete save passes and a
                // mixture of two does not.
                QVERIFY2(head.size() >= 4 && note.text == NoteText(number, head[3].toInt()),
                         qPrintable(note.text.left(40)));
            }
            // Eight records could still include a duplicate in place of a lost note; eight
            // distinct names rule that out.
            QCOMPARE(names.size(), kNotes);
            changedRounds += bytes != last ? 1 : 0;
            last = bytes;
        }
        // Proves that the children really changed the file. If saves had silently done nothing,
        // every check above would still pass.
        QVERIFY2(changedRounds > 20, qPrintable(QString::number(changedRounds)));
    }

    // A note file is created readable and writable by its owner alone. The mask 07777 strips the
    // file-type bits from st_mode and keeps the permission bits.
    void newFileIsTheOwnersOnly() {
        const QString path = dir.filePath("new.PWF");
        SaveNoteSection(path, Note(1, 1));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
    }

    // Saving replaces the file with a new one, which would be owner-only like any newly created
    // one unless the old mode is carried over.
    void existingFileKeepsItsMode() {
        const QString path = dir.filePath("shared.PWF");
        SaveNoteSection(path, Note(1, 1));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        SaveNoteSection(path, Note(2, 1));
        QVERIFY(QFileInfo(path).permissions().testFlag(QFileDevice::ReadGroup));
    }

    // The replacement has to happen at the link's target. Replacing the path as given would turn
    // the link into a regular file and leave the real one with a single note.
    void linkStaysALink() {
        QTemporaryDir targetDir;
        const QString target = targetDir.filePath("real.PWF");
        const QString link = dir.filePath("link.PWF");
        SaveNoteSection(target, Note(1, 1));
        QVERIFY(QFile::link(target, link));
        SaveNoteSection(link, Note(2, 1));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadStoredNotes(target).size(), 2);
        // The target's folder must hold no temporary file after the save.
        QCOMPARE(EntriesOf(targetDir.path()), QStringList({"real.PWF"}));
    }

    // Tests run as root, where a read-only folder refuses nothing; these refusals hold
    // for root too.
    void parentThatIsAFileRefuses() {
        // An ordinary file takes the place of the parent folder, so nothing can be created beneath
        // it.
        const QString blocker = dir.filePath("plainfile");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = blocker + "/notes.PWF";
        ExpectRefused([&] { SaveNoteSection(path, Note(1, 1)); }, path);
        // Erasing reports the failure too, even though no defaults exist there to erase.
        ExpectRefused([&] { EraseNoteDefaults(path); }, path);
        QCOMPARE(ReadBytes(blocker), QByteArray());
    }

    // A regular file cannot be renamed over a folder, so the replacement step fails. The folder
    // must survive, with no temporary file beside it.
    void folderInPlaceOfTheFileRefuses() {
        QTemporaryDir folder;
        const QString path = folder.filePath("notes.PWF");
        QVERIFY(QDir().mkdir(path));
        ExpectRefused([&] { SaveNoteSection(path, Note(1, 1)); }, path);
        ExpectRefused([&] { WriteNoteDefaults(path, NoteDefaults()); }, path);
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(EntriesOf(folder.path()), QStringList({"notes.PWF"}));
        // Reading, unlike writing, does not throw here: a path that cannot be read as a file gives
        // an empty list.
        QVERIFY(ReadStoredNotes(path).isEmpty());
    }

    // A file-size limit stands in for a full disk: the write of the new file fails part
    // way, as it would with no space left.
    void fullDiskLeavesTheOldFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("notes.PWF");
        for (int number = 0; number < kNotes; ++number)
            SaveNoteSection(path, Note(number, 0));
        const QByteArray before = ReadBytes(path);

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write call fails with an error instead.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        // Room for the old content and 100 bytes more. The ninth note's text alone takes 2652
        // base64 characters, so the new file cannot be finished. Only the soft limit is lowered,
        // which allows it to be raised again afterwards.
        tight.rlim_cur = before.size() + 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        // The outcome is only noted here and checked after the limit and the signal handler are
        // restored. A failing check at this point would return early and leave both in force for
        // the rest of the run.
        bool refused = false;
        try {
            SaveNoteSection(path, Note(kNotes, 0));
        } catch (const WriteError& error) {
            refused = error.message() == "Unable to write to " + path;
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(refused);
        // The old file must be unchanged to the byte, and the partly written new one must be gone.
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(EntriesOf(folder.path()), QStringList({"notes.PWF"}));
    }
};

// The saving child is branched off before the application object and the tests are set up; other
// arguments go on to Qt Test.
int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--save-loop")
        return SaveLoop(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestFileSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_file_safety.moc"
