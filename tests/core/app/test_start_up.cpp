// The start-up rules that need no display: the notes file's name and place, the
// single-instance lock and the transparency arithmetic.
#include "app/notes_location.h"
#include "platform/instance_lock.h"
#include "platform/runtime_folder.h"
#include "platform/window_opacity.h"

#include "captured_standard_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pinwell;

namespace {

// Owner given to whatever plays another user's folder or lock file. The rows that use it run as
// root only, so it is sure to differ from geteuid().
constexpr uid_t Nobody = 65534;

// Makes one folder with exactly these mode bits. mkdir alone would lose the bits set in the umask,
// so chmod sets them again: 0777 under a umask of 022 would otherwise come out as 0755. Handing
// the folder to another owner needs root, and is skipped when the owner is the caller. An existing
// folder makes mkdir fail, and so the result is false.
bool makeFolder(const QString& path, mode_t mode, uid_t owner) {
    const QByteArray encoded = QFile::encodeName(path);
    return mkdir(encoded.constData(), mode) == 0 && chmod(encoded.constData(), mode) == 0 &&
           (owner == geteuid() || chown(encoded.constData(), owner, owner) == 0);
}

// Puts the variables back as they were once the test is done with them.
class SavedEnvironment {
public:
    // Must be built before the test changes the variables, since it records what it finds. An
    // unset variable is kept as nullopt, apart from one set to an empty value, because qgetenv
    // gives an empty array for both.
    explicit SavedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names)
            saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                : std::nullopt});
    }
    // Runs on every way out of a test, also when a failed QVERIFY or QCOMPARE returns early, so
    // one row's folders do not leak into the next.
    ~SavedEnvironment() {
        for (const auto& [name, value] : saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }

private:
    // Holds the name pointers as given, without copying the text, so the names must outlive the
    // object; the tests pass string literals.
    QList<std::pair<const char*, std::optional<QByteArray>>> saved;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table whose rows
// the slot of the same name fetches one by one. The tests steer the program by pointing
// environment variables into a temporary folder. All rows share one process, so the functions
// under test must look at the environment at each call: a result remembered from an earlier row
// would fail the next.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void notesFileName_data();
    void notesFileName();
    void notesFolderIsPrivate();
    void configuredNotesFile_data();
    void configuredNotesFile();
    void secondLockIsRefused();
    void lockFolder_data();
    void lockFolder();
    void lockHoldsWhenTheTemporaryNameIsFreedBetweenStarts();
    void alphaForPercent_data();
    void alphaForPercent();
};

// Only Latin letters are lowered. In the mixed row the Latin word becomes small while the Cyrillic
// one keeps its capital, and the blank between them stays, since trimming touches the ends alone.
void StartUpTest::notesFileName_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper-case latin lowered") << "Ivanov"
                                              << "/d/pinwell_ivanov.PWF";
    QTest::newRow("blanks and controls trimmed") << " \t ivanov \n"
                                                 << "/d/pinwell_ivanov.PWF";
    QTest::newRow("cyrillic keeps its case") << "Иванов"
                                             << "/d/pinwell_Иванов.PWF";
    QTest::newRow("mixed") << "PETROV Иван"
                           << "/d/pinwell_petrov Иван.PWF";
    // A null login stands for a failed lookup, and must still give a usable file name.
    QTest::newRow("lookup failed") << QString() << "/d/pinwell_defaultuser.PWF";
}

void StartUpTest::notesFileName() {
    QFETCH(QString, login);
    QFETCH(QString, expected);
    QCOMPARE(notesFileNameFor("/d", userName(login)), expected);
    // A folder that already ends in a slash gets no second one.
    QCOMPARE(notesFileNameFor("/d/", userName(login)), expected);
}

void StartUpTest::notesFolderIsPrivate() {
    // Every folder the program makes on the way is closed to others, even under a
    // umask that leaves everything open.
    QTemporaryDir dir;
    // Neither "home" nor "data" exists yet, so notesFolder() has to make three levels, and each is
    // checked below.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/home/data"));
    // The umask belongs to the whole process. It is put back straight after the call, before any
    // check can return early and leave it open for later tests.
    const mode_t previousMask = umask(0);
    const QString folder = notesFolder();
    umask(previousMask);
    QCOMPARE(folder, dir.path() + "/home/data/pinwell");
    for (const char* made : {"/home", "/home/data", "/home/data/pinwell"}) {
        struct stat info {};
        QCOMPARE(stat(QFile::encodeName(dir.path() + made).constData(), &info), 0);
        // Any bit left for group or others fails here. The u suffix keeps both sides unsigned, as
        // QCOMPARE wants two values of one type.
        QCOMPARE(info.st_mode & 0777, 0700u);
    }

    // A folder of the user's own found open to others is closed.
    QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // This time the folder exists with mode 0755, so the call has to repair it rather than create
    // it.
    QCOMPARE(notesFolder(), folder);
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);

    // A data folder that cannot hold the notes folder still gives a path.
    QFile blocker(dir.path() + "/file");
    // A plain file where the data folder should be stops mkdir below it even for root, whom closed
    // permission bits would not stop.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/file"));
    // Has to be in place before notesFolder() runs, as the warning is written during that call.
    // text() then puts standard error back before it reads the file.
    pinwell::test::CapturedStandardError error(dir.filePath("stderr.txt"));
    QCOMPARE(notesFolder(), dir.path() + "/file/pinwell");
    const QString said = QString::fromLocal8Bit(error.text());
    QVERIFY2(said.contains(QRegularExpression("^pinwell: Not writing to .*/file/pinwell: ")),
             qPrintable(said));
}

void StartUpTest::configuredNotesFile_data() {
    QTest::addColumn<QByteArray>("config"); // pinwell.conf, or nothing for no file
    QTest::addColumn<QString>("expected");  // under the home folder, "~" for none
    // Expected values that end in "pinwell_" are only the start of the path: the rest depends on
    // the login name of whoever runs the test.
    QTest::newRow("no settings file") << QByteArray() << "~/data/pinwell/pinwell_";
    QTest::newRow("no key") << QByteArray("other=1\n") << "~/data/pinwell/pinwell_";
    QTest::newRow("absolute") << QByteArray("notes-file=@/shared/notes.PWF\n")
                              << "~/shared/notes.PWF"; // @: the temporary folder
    QTest::newRow("from home") << QByteArray("notes-file=~/Sync/pinwell_anna.PWF\n")
                               << "~/Sync/pinwell_anna.PWF";
    // The blanks around the equals sign are not part of the value, and a relative path counts from
    // the home folder, not from the working folder.
    QTest::newRow("relative") << QByteArray("notes-file = Sync/shared.PWF\n")
                              << "~/Sync/shared.PWF";
}

// One setting, read at each start, points two machines with different login names at
// the same shared notes file.
void StartUpTest::configuredNotesFile() {
    QFETCH(QByteArray, config);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const SavedEnvironment saved{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    qputenv("HOME", QFile::encodeName(dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    // A null config means that no settings file is made at all, which differs from the "no key"
    // row, where the file exists but lacks the setting.
    if (!config.isNull()) {
        QVERIFY(QDir().mkpath(dir.filePath("config/pinwell")));
        QFile file(dir.filePath("config/pinwell/pinwell.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The temporary folder's name is known only now, so "@" is filled in here:
        // "notes-file=@/shared/notes.PWF" becomes an absolute path inside it.
        file.write(config.replace('@', QFile::encodeName(dir.path())));
    }
    expected.replace(QRegularExpression("^~"), dir.path());
    const QString found = userNotesFilePath();
    // With the setting given, the path must match in full; without it, only the part before the
    // login name is compared.
    QVERIFY2(config.contains("notes-file") ? found == expected : found.startsWith(expected),
             qPrintable(found));
    // userNotesFile() must agree with userNotesFilePath(), and after it the folder that holds the
    // file must exist, even one that only the setting names, such as Sync.
    QCOMPARE(userNotesFile(), found);
    QVERIFY(QFileInfo(QFileInfo(found).absolutePath()).isDir()); // its folder made
}

// Both locks live in this process, and the first must still be in scope when the second tries. The
// second has to be told that the lock is held, not wait for it.
void StartUpTest::secondLockIsRefused() {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    InstanceLock first;
    QCOMPARE(first.acquire(), InstanceLock::Result::Acquired);
    InstanceLock second;
    QCOMPARE(second.acquire(), InstanceLock::Result::HeldElsewhere);
    QVERIFY(QFileInfo::exists(runtime.path() + "/pinwell.lock"));
}

// Where the lock goes, as the runtime folder and the temporary folder are found. The
// lock must always land in a folder only the user controls: another user must never
// hold it in the user's place, and a second copy for the same user must always find it.
void StartUpTest::lockFolder_data() {
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("temporaryName");
    QTest::addColumn<QString>("expected"); // the lock's folders, in order
    QTest::addColumn<bool>("needsRoot");
    QTest::newRow("runtime folder of the user's own") << "own 0700"
                                                      << "free"
                                                      << "runtime" << false;
    // The toolkit makes a missing runtime folder too: a second copy must find it.
    QTest::newRow("XDG_RUNTIME_DIR names a missing folder") << "missing"
                                                            << "free"
                                                            << "runtime" << false;
    QTest::newRow("no XDG_RUNTIME_DIR") << "unset"
                                        << "free"
                                        << "temporary cache" << false;
    // A runtime folder open to others is passed over, not tightened, unlike the temporary name
    // below.
    QTest::newRow("runtime folder 0755") << "own 0755"
                                         << "free"
                                         << "temporary cache" << false;
    QTest::newRow("runtime folder 0777, another user holds its lock")
        << "0777 with another user's lock"
        << "free"
        << "temporary cache" << true;
    QTest::newRow("runtime folder of another user") << "another user's"
                                                    << "free"
                                                    << "temporary cache" << true;
    // The folder is the user's own, so it is closed to 0700 and used. The lock file already inside
    // has another owner and is locked, yet the first copy must still get its lock.
    QTest::newRow("temporary name is the user's, open to all: tightened")
        << "unset"
        << "own 0777 with another user's lock"
        << "temporary cache" << true;
    QTest::newRow("temporary name held by another user") << "unset"
                                                         << "another user's 0700"
                                                         << "cache" << true;
    QTest::newRow("temporary name held by another user, open to all") << "unset"
                                                                      << "another user's 0777"
                                                                      << "cache" << true;
    // Even a link to a private folder of the user's own is refused, leaving the cache folder
    // alone.
    QTest::newRow("temporary name is a link to a folder of the user's own") << "unset"
                                                                            << "link"
                                                                            << "cache" << false;
    QTest::newRow("temporary name is a file") << "unset"
                                              << "file"
                                              << "cache" << false;
}

void StartUpTest::lockFolder() {
    QFETCH(QString, runtime);
    QFETCH(QString, temporaryName);
    QFETCH(QString, expected);
    QFETCH(bool, needsRoot);
    // Checked before anything is made or changed, so a skipped row leaves nothing behind.
    if (needsRoot && geteuid() != 0)
        QSKIP("making files of another user needs root");
    QTemporaryDir root;
    const SavedEnvironment environment({"TMPDIR", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"});
    const QString runtimeFolder = root.filePath("runtime");
    const QString tmp = root.filePath("tmp");
    const QString cache = root.filePath("cache");
    // The per-user name tried in the temporary folder. It is not created here, so "free" means
    // that nothing stands at this path.
    const QString temporary = tmp + "/pinwell-" + QString::number(getuid());
    QVERIFY(QDir().mkdir(tmp));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder));

    // Another user's process holding the lock is played by an open file description
    // of this process: flock locks conflict between those too.
    int foreignLock = -1;
    // Creates the lock file, gives it to the other user and locks it. LOCK_NB makes a lock that is
    // already taken fail the row instead of hanging it.
    const auto holdForeignLock = [&](const QString& folder) {
        const QByteArray path = QFile::encodeName(folder + "/pinwell.lock");
        foreignLock = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        return foreignLock >= 0 && fchown(foreignLock, Nobody, Nobody) == 0 &&
               flock(foreignLock, LOCK_EX | LOCK_NB) == 0;
    };
    // Closing the descriptor drops the flock lock. The guard does so on early returns too, so the
    // lock cannot reach into a later row.
    const auto closeForeignLock = qScopeGuard([&] {
        if (foreignLock >= 0)
            close(foreignLock);
    });

    // "missing" matches no branch on purpose: the variable stays set while its folder does not
    // exist.
    if (runtime == "unset")
        qunsetenv("XDG_RUNTIME_DIR");
    else if (runtime == "own 0700")
        QVERIFY(makeFolder(runtimeFolder, 0700, geteuid()));
    else if (runtime == "own 0755")
        QVERIFY(makeFolder(runtimeFolder, 0755, geteuid()));
    else if (runtime == "0777 with another user's lock")
        QVERIFY(makeFolder(runtimeFolder, 0777, geteuid()) && holdForeignLock(runtimeFolder));
    else if (runtime == "another user's")
        QVERIFY(makeFolder(runtimeFolder, 0700, Nobody));

    if (temporaryName == "own 0777 with another user's lock")
        QVERIFY(makeFolder(temporary, 0777, geteuid()) && holdForeignLock(temporary));
    else if (temporaryName == "another user's 0700")
        QVERIFY(makeFolder(temporary, 0700, Nobody));
    else if (temporaryName == "another user's 0777")
        QVERIFY(makeFolder(temporary, 0777, Nobody));
    else if (temporaryName == "link")
        QVERIFY(makeFolder(root.filePath("own"), 0700, geteuid()) &&
                QFile::link(root.filePath("own"), temporary));
    else if (temporaryName == "file")
        QVERIFY(QFile(temporary).open(QIODevice::WriteOnly));

    QStringList expectedFolders;
    // Turns the words into paths in the same order: "temporary cache" becomes the per-user folder
    // under tmp, then the pinwell folder under cache.
    for (const QString& place : expected.split(u' '))
        expectedFolders << (place == "runtime"     ? runtimeFolder
                            : place == "temporary" ? temporary
                                                   : cache + "/pinwell");
    const QStringList folders = instanceLockFolders();
    QCOMPARE(folders, expectedFolders);
    QCOMPARE(privateRuntimeFolder(), folders.first());
    for (const QString& folder : folders) {
        struct stat info {};
        // lstat does not follow links, so a link in the folder's place fails the S_ISDIR check
        // even when its target is a proper folder.
        QCOMPARE(lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, geteuid());
        // The mask 07777 also takes in the set-id and sticky bits, so the mode must be exactly
        // 0700.
        QCOMPARE(info.st_mode & 07777, 0700u);
    }

    InstanceLock first;
    QCOMPARE(first.acquire(), InstanceLock::Result::Acquired);
    // Taking the lock must not change the choice of folders, or a second copy would look elsewhere
    // and miss it.
    QCOMPARE(instanceLockFolders(), folders);
    InstanceLock second;
    QCOMPARE(second.acquire(), InstanceLock::Result::HeldElsewhere);
}

// Another user holds the temporary name while the first copy starts, then gives it
// up: the second copy takes the name, and still meets the first copy's lock.
void StartUpTest::lockHoldsWhenTheTemporaryNameIsFreedBetweenStarts() {
    if (geteuid() != 0)
        QSKIP("making a folder of another user needs root");
    QTemporaryDir root;
    const SavedEnvironment environment({"TMPDIR", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"});
    QVERIFY(QDir().mkdir(root.filePath("tmp")));
    const QString temporary = root.filePath("tmp/pinwell-") + QString::number(getuid());
    // While this folder stands, the first copy can lock in the cache folder only.
    QVERIFY(makeFolder(temporary, 0700, Nobody));
    qputenv("TMPDIR", QFile::encodeName(root.filePath("tmp")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath("cache")));
    qunsetenv("XDG_RUNTIME_DIR");

    InstanceLock first;
    QCOMPARE(first.acquire(), InstanceLock::Result::Acquired);
    // Frees the name while the first lock is still held. Now the second copy finds two folders,
    // the temporary one without a lock and the cache one with the first copy's. Locking only the
    // first folder of the list would let both copies run.
    QVERIFY(QDir(temporary).removeRecursively());
    InstanceLock second;
    QCOMPARE(second.acquire(), InstanceLock::Result::HeldElsewhere);
    // Shows that the freed name really came into use; had it been passed over, the refusal above
    // would prove nothing about the change of folders.
    QCOMPARE(privateRuntimeFolder(), temporary);
}

void StartUpTest::alphaForPercent_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("alpha");
    // Percent is transparency, so alpha falls as it rises. Fractions are cut off, not rounded: 10%
    // gives 255 * 90 / 100 = 229.5, so 229, and 50% gives 127.5, so 127.
    const int table[][2] = {{0, 255},  {10, 229}, {20, 204}, {30, 178}, {40, 153}, {50, 127},
                            {60, 102}, {70, 76},  {80, 51},  {90, 25},  {100, 0}};
    for (const auto& row : table)
        QTest::addRow("%d%%", row[0]) << row[0] << row[1];
}

void StartUpTest::alphaForPercent() {
    QFETCH(int, percent);
    QFETCH(int, alpha);
    // The namespace is needed because the slot of the same name hides the function inside this
    // class.
    QCOMPARE(pinwell::alphaForPercent(percent), alpha);
}

// Starts a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(StartUpTest)
#include "test_start_up.moc"
