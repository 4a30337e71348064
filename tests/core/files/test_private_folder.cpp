// The folders that hold the user's private files: created closed to others, tightened
// when the user's own folder is found open, and distrusted when another user owns it
// or may write to it.
#include "files/private_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace pinwell;

namespace {

// Plays the other user. Only root can give a folder away, so rows that need this owner are skipped
// for everyone else.
constexpr uid_t Nobody = 65534;

// Follows links, so for a link this is the mode of its target. The sticky and set-id bits are
// kept, which lets a mode such as 01777 be compared whole. A path that cannot be read gives 0, a
// mode no row expects.
mode_t modeOf(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Follows links like modeOf(), so the link rows watch the owner of the target folder.
uid_t ownerOf(const QString& path) {
    struct stat info {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_uid;
}

// chmod repeats the mode because mkdir applies the umask to it, and the rows need the open bits to
// be really there. The owner is changed last, and only when it is not the caller.
bool makeFolder(const QString& path, mode_t mode, uid_t owner) {
    const QByteArray encoded = QFile::encodeName(path);
    return mkdir(encoded.constData(), mode) == 0 && chmod(encoded.constData(), mode) == 0 &&
           (owner == geteuid() || chown(encoded.constData(), owner, owner) == 0);
}

} // namespace

// Each test builds a folder or file in a known state inside a temporary folder, makes one call,
// then reads mode and owner back from the disk. preparePrivateFolder() answers with the reason for
// distrust, empty when the folder may be used, so the tests check both the answer and what was
// done to the disk.
class TestPrivateFolder : public QObject {
    Q_OBJECT

private slots:
    // The rows set what may be repaired against what may only be reported. The user's own folder
    // ends as 0700 whatever its mode was, while a refused one must keep the mode it had, so
    // modeAfter there equals the mode it was made with.
    void prepareFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<QString>("reason");
        QTest::newRow("own, 0700") << "own 0700" << true << 0700 << "";
        QTest::newRow("own, 0755, tightened") << "own 0755" << true << 0700 << "";
        QTest::newRow("own, 0777, tightened") << "own 0777" << true << 0700 << "";
        QTest::newRow("another user's, 0777") << "nobody 0777" << false << 0777 << "belongs to";
        QTest::newRow("another user's, 0700") << "nobody 0700" << false << 0700 << "belongs to";
        QTest::newRow("link to an own private folder") << "link own" << true << 0700 << "";
        // Modes are never changed through a link: a link to a folder of the user's own
        // that others may write is refused as that folder would be, and left alone.
        QTest::newRow("link to an own folder open to all")
            << "link own 1777" << false << 01777 << "other users may write";
        QTest::newRow("link to another user's folder")
            << "link nobody" << false << 0777 << "belongs to";
        // The user owns this file and its mode is closed to others, so its kind is the one thing
        // left to refuse it for.
        QTest::newRow("a file in its place") << "file" << false << 0600 << "not a folder";
    }

    void prepareFolder() {
        QFETCH(QString, kind);
        QFETCH(bool, trusted);
        QFETCH(int, modeAfter);
        QFETCH(QString, reason);
        // Covers the two plain rows and the link row whose folder belongs to the other user.
        if (kind.contains("nobody") && geteuid() != 0)
            QSKIP("making a folder of another user needs root");
        QTemporaryDir root;
        const QString folder = root.filePath("notes");
        const QString elsewhere = root.filePath("elsewhere");
        if (kind == "own 0700")
            QVERIFY(makeFolder(folder, 0700, geteuid()));
        else if (kind == "own 0755")
            QVERIFY(makeFolder(folder, 0755, geteuid()));
        else if (kind == "own 0777")
            QVERIFY(makeFolder(folder, 0777, geteuid()));
        else if (kind == "nobody 0777")
            QVERIFY(makeFolder(folder, 0777, Nobody));
        else if (kind == "nobody 0700")
            QVERIFY(makeFolder(folder, 0700, Nobody));
        else if (kind == "link own")
            QVERIFY(makeFolder(elsewhere, 0700, geteuid()) && QFile::link(elsewhere, folder));
        else if (kind == "link own 1777")
            QVERIFY(makeFolder(elsewhere, 01777, geteuid()) && QFile::link(elsewhere, folder));
        else if (kind == "link nobody")
            QVERIFY(makeFolder(elsewhere, 0777, Nobody) && QFile::link(elsewhere, folder));
        else if (kind == "file")
            QVERIFY(QFile(folder).open(QIODevice::WriteOnly) &&
                    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner));
        // Read before the call, so that the last check can show that refusing or tightening a
        // folder never changes its owner.
        const uid_t ownerBefore = ownerOf(folder);

        const QString distrust = preparePrivateFolder(folder);
        QCOMPARE(distrust.isEmpty(), trusted);
        QVERIFY2(distrust.contains(reason), qPrintable(distrust));
        // Asked after the folder was prepared, so it sees the tightened mode: a folder made as
        // 0777 is 0700 by now and must count as trusted.
        QCOMPARE(folderDistrust(folder).isEmpty(), trusted && kind != "file");
        QCOMPARE(int(modeOf(folder)), modeAfter);
        QCOMPARE(ownerOf(folder), ownerBefore);
    }

    // Every folder made on the way is closed to others, even where the umask would
    // leave it open to all.
    void missingFoldersAreMadePrivate() {
        QTemporaryDir root;
        const QString folder = root.filePath("home/.local/share/pinwell");
        // With no umask, a folder made with the usual 0777 would stay open and be caught below.
        // The old mask returns before the first check, since a failed check leaves the function at
        // once.
        const mode_t previous = umask(0);
        const QString distrust = preparePrivateFolder(folder);
        umask(previous);
        QCOMPARE(distrust, QString());
        for (const char* made :
             {"home", "home/.local", "home/.local/share", "home/.local/share/pinwell"})
            QCOMPARE(int(modeOf(root.filePath(made))), 0700);
    }

    // Tightening takes bits away and adds none: 0644 and 0666 lose those of group and others and
    // become 0600, while 0400 stays read-only instead of gaining the owner's write bit.
    void ownFileOpenToOthersIsTightened_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("0644") << 0644 << 0600;
        QTest::newRow("0666") << 0666 << 0600;
        QTest::newRow("0600 stays") << 0600 << 0600;
        QTest::newRow("0400 stays") << 0400 << 0400;
    }

    void ownFileOpenToOthersIsTightened() {
        QFETCH(int, mode);
        QFETCH(int, expected);
        QTemporaryDir root;
        const QString file = root.filePath("notes.PWF");
        // The temporary QFile closes at the end of the statement, leaving an empty file behind.
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        // The mode of a new file depends on the umask, so the row's mode is set outright.
        QCOMPARE(chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        tightenPrivateFile(file);
        QCOMPARE(int(modeOf(file)), expected);
    }

    // A link must not lead the program to change the mode of a file elsewhere.
    void linkedFileIsNotChanged() {
        QTemporaryDir root;
        const QString target = root.filePath("target");
        const QString link = root.filePath("link");
        QVERIFY(QFile(target).open(QIODevice::WriteOnly));
        // The same 0644 that becomes 0600 on a plain file above, so an unchanged mode here is due
        // to the link alone.
        QCOMPARE(chmod(QFile::encodeName(target).constData(), 0644), 0);
        QVERIFY(QFile::link(target, link));
        tightenPrivateFile(link);
        // Reads the target itself, not the link, as the target's mode is what must survive.
        QCOMPARE(int(modeOf(target)), 0644);
    }
};

// Needs no display, as it starts a QCoreApplication.
QTEST_GUILESS_MAIN(TestPrivateFolder)
#include "test_private_folder.moc"
