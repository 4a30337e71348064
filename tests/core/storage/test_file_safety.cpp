// The promise never to lose a note: saves replace the file atomically, and a refused
// write changes nothing on disk.
//
// Run with "--save-loop <file>" the binary is the child that saves in a loop until it
// is killed.
#include "storage/file_replacement.h"
#include "storage/kept_notes_file.h"
#include "storage/notes_store.h"
#include "storage/write_error.h"

#include "captured_standard_error.h"
#include "file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pinwell;
using pinwell::test::CapturedStandardError;
using pinwell::test::readBytes;

namespace {

constexpr int Notes = 8;

QString noteName(int number) {
    return QStringLiteral("PINWELL_NOTE_%1").arg(number);
}

// A text that says which note and which save it belongs to, long enough that a torn
// write would show.
QString noteText(int number, int revision) {
    const QString head = QStringLiteral("note %1 rev %2 ").arg(number).arg(revision);
    return head + QString(1000 - head.size(), QChar(u'Ж'));
}

NoteRecord sampleNote(int number, int revision) {
    NoteRecord note;
    note.name = noteName(number);
    note.width = 200 + number;
    note.height = 100;
    note.text = noteText(number, revision);
    return note;
}

NoteRecord shortNote(int number, int textLength) {
    NoteRecord note = sampleNote(number, 0);
    note.text = QString(textLength, QChar(u'a' + number));
    return note;
}

int saveLoop(const QString& path) {
    for (int revision = 1;; ++revision) {
        saveNoteSection(path, sampleNote(revision % Notes, revision));
        if (revision == 1) {
            std::fputs("saving\n", stdout); // the parent kills only once saves are under way
            std::fflush(stdout);
        }
    }
}

void expectRefused(const std::function<void()>& save, const QString& path) {
    try {
        save();
        QFAIL("the write was not refused");
    } catch (const WriteError& error) {
        QCOMPARE(error.message(), "Unable to write to " + path);
    }
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class TestFileSafety : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void killedSaveNeverTearsTheFile() {
        const QString path = dir.filePath("killed.PWF");
        for (int number = 0; number < Notes; ++number)
            saveNoteSection(path, sampleNote(number, 0));

        int changedRounds = 0;
        QByteArray last = readBytes(path);
        for (int round = 0; round < 40; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), {"--save-loop", path});
            QVERIFY(child.waitForReadyRead(10000));
            QTest::qSleep(QRandomGenerator::global()->bounded(0, 40));
            child.kill(); // SIGKILL: no chance to tidy up
            QVERIFY(child.waitForFinished());

            const QByteArray bytes = readBytes(path);
            QVERIFY(bytes.endsWith("\r\n"));
            const QList<NoteRecord> notes = readStoredNotes(path);
            QCOMPARE(notes.size(), Notes);
            QSet<QString> names;
            for (const NoteRecord& note : notes) {
                const int number = note.name.mid(13).toInt();
                names.insert(note.name);
                QCOMPARE(note.width, 200 + number);
                const QStringList head = note.text.split(u' ');
                QVERIFY2(head.size() >= 4 && note.text == noteText(number, head[3].toInt()),
                         qPrintable(note.text.left(40)));
            }
            QCOMPARE(names.size(), Notes);
            changedRounds += bytes != last ? 1 : 0;
            last = bytes;
        }
        removeLeftoverTemporaries(path);
        QCOMPARE(entriesOf(dir.path()).filter(".tmp"), QStringList());
        QVERIFY2(changedRounds > 20, qPrintable(QString::number(changedRounds)));
    }

    // What killed writes leave beside the notes file goes at the next start, and
    // nothing else does: not another file's, not a name of another form, not a link
    // or a folder that happens to have such a name.
    void leftoverTemporariesAreRemoved() {
        QTemporaryDir folder;
        const QString path = folder.filePath("pinwell_me.PWF");
        saveNoteSection(path, sampleNote(1, 1));
        const QStringList ours{".pinwell_me.PWF.1z141z3.tmp", ".pinwell_me.PWF.0.tmp"};
        const QStringList others{".pinwell_me.PWF.ABC.tmp",      ".pinwell_me.PWF..tmp",
                                 ".pinwell_me.PWF.12345678.tmp", ".pinwell_you.PWF.abc.tmp",
                                 "pinwell_me.PWF.abc.tmp",       ".pinwell_me.PWF.abc.tmp.keep"};
        for (const QString& name : ours + others)
            pinwell::test::writeBytes(folder.filePath(name), "[PINWELL_NOTE_1]\r\n");
        QVERIFY(QFile::link(folder.filePath("pinwell_me.PWF"),
                            folder.filePath(".pinwell_me.PWF.link.tmp")));
        QVERIFY(QDir(folder.path()).mkdir(".pinwell_me.PWF.dir.tmp"));
        const QStringList before = entriesOf(folder.path());

        { KeptNotesFile kept(path); }
        QStringList expected = before;
        for (const QString& name : ours)
            expected.removeOne(name);
        QCOMPARE(entriesOf(folder.path()), expected);
        QCOMPARE(readStoredNotes(path).size(), 1);
    }

    void newFileIsTheOwnersOnly() {
        const QString path = dir.filePath("new.PWF");
        saveNoteSection(path, sampleNote(1, 1));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
    }

    // A notes file that others could read, left by an older version or by hand, is
    // closed to them by the next save.
    void existingFileOpenToOthersIsTightened() {
        const QString path = dir.filePath("shared.PWF");
        saveNoteSection(path, sampleNote(1, 1));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
        saveNoteSection(path, sampleNote(2, 1));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
    }

    // A notes file its owner made read-only is not replaced, even in a folder the
    // user may write: the write is refused, the file and its mode stay, and the next
    // write once it is writable again stores the change.
    void readOnlyFileIsNotReplaced() {
        const QString path = dir.filePath("read-only.PWF");
        saveNoteSection(path, sampleNote(1, 1));
        const QByteArray before = readBytes(path);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        expectRefused([&] { saveNoteSection(path, sampleNote(2, 1)); }, path);
        QCOMPARE(readBytes(path), before);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0400));
        QCOMPARE(entriesOf(dir.path()).filter(".tmp"), QStringList());

        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        saveNoteSection(path, sampleNote(2, 1));
        QCOMPARE(readStoredNotes(path).size(), 2);
    }

    // The notes are written only into a folder of the user's own that no one else may
    // write to, whether the notes file is there or a link leads there: anyone who could
    // write to the folder could swap the file for a link to a file of their choice.
    void savedOnlyIntoAFolderOfTheUsersOwn_data() {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<bool>("saved");
        QTest::newRow("file in own 0700 folder") << false << 0700 << false << true;
        QTest::newRow("file in own 0755 folder") << false << 0755 << false << true;
        QTest::newRow("file in own 0775 folder") << false << 0775 << false << false;
        QTest::newRow("file in another user's 0777 folder") << false << 0777 << true << false;
        QTest::newRow("file in another user's 0700 folder") << false << 0700 << true << false;
        QTest::newRow("link to own 0700 folder") << true << 0700 << false << true;
        QTest::newRow("link to own 0777 folder") << true << 0777 << false << false;
        QTest::newRow("link to another user's 0777 folder") << true << 0777 << true << false;
    }

    void savedOnlyIntoAFolderOfTheUsersOwn() {
        QFETCH(bool, linked);
        QFETCH(int, folderMode);
        QFETCH(bool, foreign);
        QFETCH(bool, saved);
        if (foreign && geteuid() != 0)
            QSKIP("making a folder of another user needs root");
        QTemporaryDir root;
        const QString targetFolder = root.filePath("target");
        const QString target = targetFolder + "/notes.PWF";
        QVERIFY(QDir().mkdir(targetFolder));
        saveNoteSection(target, sampleNote(1, 1));
        const QByteArray encoded = QFile::encodeName(targetFolder);
        QCOMPARE(chmod(encoded.constData(), mode_t(folderMode)), 0);
        if (foreign)
            QCOMPARE(chown(encoded.constData(), 65534, 65534), 0);
        const QByteArray before = readBytes(target);
        const QString link = root.filePath("link.PWF");
        if (linked)
            QVERIFY(QFile::link(target, link));
        const QString path = linked ? link : target;

        if (saved) {
            saveNoteSection(path, sampleNote(2, 1));
            QCOMPARE(readStoredNotes(target).size(), 2);
            QCOMPARE(entriesOf(targetFolder), QStringList({"notes.PWF"}));
        } else {
            CapturedStandardError error(root.filePath("stderr.txt"));
            expectRefused([&] { saveNoteSection(path, sampleNote(2, 1)); }, path);
            const QString said = QString::fromLocal8Bit(error.text());
            QVERIFY2(QRegularExpression("^pinwell: Not writing to " +
                                        QRegularExpression::escape(targetFolder) + ": .+\n$")
                         .match(said)
                         .hasMatch(),
                     qPrintable(said));
            QCOMPARE(readBytes(target), before);
        }
        QCOMPARE(QFileInfo(link).isSymLink(), linked);
    }

    // Tests run as root, where a read-only folder refuses nothing; these refusals hold
    // for root too.
    void parentThatIsAFileRefuses() {
        const QString blocker = dir.filePath("plainfile");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = blocker + "/notes.PWF";
        expectRefused([&] { saveNoteSection(path, sampleNote(1, 1)); }, path);
        expectRefused([&] { eraseNoteDefaults(path); }, path);
        QCOMPARE(readBytes(blocker), QByteArray());
    }

    void folderInPlaceOfTheFileRefuses() {
        QTemporaryDir folder;
        const QString path = folder.filePath("notes.PWF");
        QVERIFY(QDir().mkdir(path));
        expectRefused([&] { saveNoteSection(path, sampleNote(1, 1)); }, path);
        expectRefused([&] { writeNoteDefaults(path, NoteDefaults()); }, path);
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(entriesOf(folder.path()), QStringList({"notes.PWF"}));
        QVERIFY(readStoredNotes(path).isEmpty());
    }

    // What the program reads at start: a file that is not there may be made, and one
    // that is there but cannot be read must be left alone. A pipe in the file's place
    // is refused at once, not waited on.
    void wholeFileReadTellsMissingFromUnreadable_data() {
        QTest::addColumn<QString>("stands");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("bytes");
        const auto state = [](FileContents::State state) { return int(state); };
        const QByteArray large = QByteArray(100000, 'x') + "\r\n[S]\r\n";
        QTest::newRow("nothing") << "nothing" << state(FileContents::State::Missing)
                                 << QByteArray();
        QTest::newRow("below a plain file")
            << "below a file" << state(FileContents::State::Missing) << QByteArray();
        QTest::newRow("a link to nothing")
            << "dangling link" << state(FileContents::State::Missing) << QByteArray();
        QTest::newRow("a folder") << "folder" << state(FileContents::State::Unreadable)
                                  << QByteArray();
        QTest::newRow("a pipe") << "pipe" << state(FileContents::State::Unreadable) << QByteArray();
        QTest::newRow("an empty file")
            << "file" << state(FileContents::State::Read) << QByteArray();
        QTest::newRow("a file") << "file" << state(FileContents::State::Read)
                                << QByteArray("[S]\r\nk=v");
        QTest::newRow("a large file") << "file" << state(FileContents::State::Read) << large;
        QTest::newRow("a link to a file")
            << "link" << state(FileContents::State::Read) << QByteArray("[S]\r\n");
    }

    void wholeFileReadTellsMissingFromUnreadable() {
        QFETCH(QString, stands);
        QFETCH(int, state);
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QString path = folder.filePath("notes.PWF");
        const QByteArray encoded = QFile::encodeName(path);
        if (stands == "below a file") {
            pinwell::test::writeBytes(path, "[S]\r\n");
            path += "/notes.PWF";
        } else if (stands == "dangling link") {
            QCOMPARE(::symlink("gone.PWF", encoded.constData()), 0);
        } else if (stands == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (stands == "pipe") {
            QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        } else if (stands == "file") {
            pinwell::test::writeBytes(path, bytes);
        } else if (stands == "link") {
            pinwell::test::writeBytes(folder.filePath("target.PWF"), bytes);
            QCOMPARE(::symlink("target.PWF", encoded.constData()), 0);
        }
        const FileContents read = readWholeFile(path);
        QCOMPARE(int(read.state), state);
        QCOMPARE(read.bytes, bytes);
    }

    // A file-size limit stands in for a full disk: the write of the new file fails part
    // way, as it would with no space left. A small file is the hard case: its bytes
    // wait in a write buffer, and only the final flush finds the disk full.
    void fullDiskLeavesTheOldFile_data() {
        QTest::addColumn<int>("notes");
        QTest::addColumn<int>("textLength");
        QTest::newRow("large file, written at once") << Notes << 3000;
        QTest::newRow("small file, held in a buffer") << 2 << 20;
    }

    void fullDiskLeavesTheOldFile() {
        QFETCH(int, notes);
        QFETCH(int, textLength);
        QTemporaryDir folder;
        const QString path = folder.filePath("notes.PWF");
        for (int number = 0; number < notes; ++number)
            saveNoteSection(path, shortNote(number, textLength));
        const QByteArray before = readBytes(path);

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = before.size() + 10;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        bool refused = false;
        try {
            saveNoteSection(path, shortNote(notes, textLength));
        } catch (const WriteError& error) {
            refused = error.message() == "Unable to write to " + path;
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(refused);
        QCOMPARE(readBytes(path), before);
        QCOMPARE(entriesOf(folder.path()), QStringList({"notes.PWF"}));
    }

    // A real full file system: a 64 KiB tmpfs filled to the last block. Mounting needs
    // root (or CAP_SYS_ADMIN).
    void fullFileSystemLeavesTheOldFile() {
        QTemporaryDir folder;
        const QByteArray mountPoint = QFile::encodeName(folder.filePath("small"));
        QCOMPARE(mkdir(mountPoint.constData(), 0700), 0);
        if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            QSKIP(qPrintable("a 64 KiB tmpfs cannot be mounted here (" +
                             QString::fromLocal8Bit(strerror(errno)) +
                             "); run as root to test a full file system"));
        const auto unmount = qScopeGuard([&] { umount2(mountPoint.constData(), MNT_DETACH); });

        const QString path = QFile::decodeName(mountPoint) + "/notes.PWF";
        for (int number = 0; number < 3; ++number)
            saveNoteSection(path, shortNote(number, 40));
        const QByteArray before = readBytes(path);

        const QString filler = QFile::decodeName(mountPoint) + "/filler";
        {
            QFile fill(filler);
            QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (fill.write(block) > 0) {
            }
        }
        expectRefused([&] { saveNoteSection(path, shortNote(3, 40)); }, path);
        QCOMPARE(readBytes(path), before);
        QCOMPARE(entriesOf(QFile::decodeName(mountPoint)), QStringList({"filler", "notes.PWF"}));

        // Once there is room again, the next save writes the whole file.
        QVERIFY(QFile::remove(filler));
        saveNoteSection(path, shortNote(3, 40));
        QCOMPARE(readStoredNotes(path).size(), 4);
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--save-loop")
        return saveLoop(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestFileSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_file_safety.moc"
