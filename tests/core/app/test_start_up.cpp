// The start-up rules that need no display: the notes file's name and place, the
// single-instance lock and the transparency arithmetic.
#include "instance_lock.h"
#include "notes_location.h"
#include "transparency.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace pinwell;

class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void notesFileName_data();
    void notesFileName();
    void notesFolderIsPrivate();
    void secondLockIsRefused();
    void lockFallsBackToPrivateTempFolder();
    void lockRefusesSharedFallbackFolder();
    void alphaForPercent_data();
    void alphaForPercent();
};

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
    QTest::newRow("lookup failed") << QString() << "/d/pinwell_defaultuser.PWF";
}

void StartUpTest::notesFileName() {
    QFETCH(QString, login);
    QFETCH(QString, expected);
    QCOMPARE(NotesFileNameFor("/d", UserName(login)), expected);
    // A folder that already ends in a slash gets no second one.
    QCOMPARE(NotesFileNameFor("/d/", UserName(login)), expected);
}

void StartUpTest::notesFolderIsPrivate() {
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
    const QString folder = NotesFolder();
    QCOMPARE(folder, dir.path() + "/data/pinwell");
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);

    // A data folder that cannot hold the notes folder still gives a path.
    QFile blocker(dir.path() + "/file");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/file"));
    QCOMPARE(NotesFolder(), dir.path() + "/file/pinwell");
}

void StartUpTest::secondLockIsRefused() {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    InstanceLock first;
    QCOMPARE(first.Acquire(), InstanceLock::Result::Acquired);
    InstanceLock second;
    QCOMPARE(second.Acquire(), InstanceLock::Result::HeldElsewhere);
    QVERIFY(QFileInfo::exists(runtime.path() + "/pinwell.lock"));
}

void StartUpTest::lockFallsBackToPrivateTempFolder() {
    QTemporaryDir tmp;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString folder = InstanceLock::LockFolder();
    QVERIFY(folder.startsWith(tmp.path() + "/pinwell-"));
    InstanceLock first;
    QCOMPARE(first.Acquire(), InstanceLock::Result::Acquired);
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);
    InstanceLock second;
    QCOMPARE(second.Acquire(), InstanceLock::Result::HeldElsewhere);
}

void StartUpTest::lockRefusesSharedFallbackFolder() {
    // Someone left the fallback folder open to others: it cannot be trusted.
    QTemporaryDir tmp;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QByteArray folder = QFile::encodeName(InstanceLock::LockFolder());
    QCOMPARE(mkdir(folder.constData(), 0777), 0);
    QCOMPARE(chmod(folder.constData(), 0777), 0);
    InstanceLock lock;
    QCOMPARE(lock.Acquire(), InstanceLock::Result::Unavailable);
}

void StartUpTest::alphaForPercent_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("alpha");
    const int table[][2] = {{0, 255},  {10, 229}, {20, 204}, {30, 178}, {40, 153}, {50, 127},
                            {60, 102}, {70, 76},  {80, 51},  {90, 25},  {100, 0}};
    for (const auto& row : table)
        QTest::addRow("%d%%", row[0]) << row[0] << row[1];
}

void StartUpTest::alphaForPercent() {
    QFETCH(int, percent);
    QFETCH(int, alpha);
    QCOMPARE(AlphaForPercent(percent), alpha);
}

QTEST_GUILESS_MAIN(StartUpTest)
#include "test_start_up.moc"
