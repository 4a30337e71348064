// The user's own autostart entry that stands for "start at logon".
#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace pinwell;

namespace {

// Creates or overwrites the file, but makes no folders, so callers create the parent first. The
// byte count is compared so that a short write also returns false.
bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(contents) == contents.size();
}

// Program paths that a naive Exec line would break, with the line each must give.
void addQuotingRows() {
    // Two tests share this table: execQuotesThePath() compares the text, while
    // writtenEntryStartsTheProgram() uses only the path and lets real tools read the entry.
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/pinwell"
                           << "/usr/bin/pinwell";
    QTest::newRow("blank") << "/opt/my apps/pinwell"
                           << R"("/opt/my apps/pinwell")";
    // Two layers of escaping add up. Quoting the argument puts one backslash before the quote, and
    // the desktop file's string escaping then doubles that backslash.
    QTest::newRow("double quote") << R"(/opt/a"b/pinwell)"
                                  << R"("/opt/a\\"b/pinwell")";
    QTest::newRow("single quote") << "/opt/it's/pinwell"
                                  << R"("/opt/it's/pinwell")";
    // One backslash becomes two by quoting the argument, and those become four by the string
    // escaping.
    QTest::newRow("backslash") << R"(/opt/a\b/pinwell)"
                               << R"("/opt/a\\\\b/pinwell")";
    QTest::newRow("dollar") << "/opt/$HOME/pinwell"
                            << R"("/opt/\\$HOME/pinwell")";
    QTest::newRow("backtick") << "/opt/`id`/pinwell"
                              << R"("/opt/\\`id\\`/pinwell")";
    // These characters need the quotes around the argument, but no backslash of their own.
    QTest::newRow("shell operators") << "/opt/a&b;c|d>e<f/pinwell"
                                     << R"("/opt/a&b;c|d>e<f/pinwell")";
    QTest::newRow("glob and comment") << "/opt/*?#~()/pinwell"
                                      << R"("/opt/*?#~()/pinwell")";
    // A percent sign starts a field code in an Exec line, so it is doubled. By itself it does not
    // call for quotes.
    QTest::newRow("percent") << "/opt/100%/pinwell"
                             << "/opt/100%%/pinwell";
    // Left single, %f would be replaced by a file name, or by nothing, when the entry is launched.
    QTest::newRow("percent in quotes") << "/opt/50 %f/pinwell"
                                       << R"("/opt/50 %%f/pinwell")";
    // The path holds a real tab. The expected text is a raw string, so it holds a backslash and
    // the letter t, the string escape for a tab.
    QTest::newRow("tab") << "/opt/a\tb/pinwell"
                         << R"("/opt/a\tb/pinwell")";
    QTest::newRow("everything at once") << R"(/opt/ "$`\'/pinwell)"
                                        << R"("/opt/ \\"\\$\\`\\\\'/pinwell")";
    QTest::newRow("non-ASCII") << "/opt/заметки/pinwell"
                               << "/opt/заметки/pinwell";
}

} // namespace

// One temporary folder serves the whole run. init() points the XDG variables into it before each
// row, and cleanup() checks that the system-wide entry is still as it was.
class TestAutostart : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString configHome;
    QString systemEntry;

    QString entryIn(const QString& folder) const {
        return folder + QStringLiteral("/autostart/org.pinwell.Pinwell.desktop");
    }

private slots:
    void init() {
        QVERIFY(root.isValid());
        // Tests without data rows have no tag and so share "home-/config". switchesOnAndOff()
        // expects that folder to be missing, so it must stay ahead of
        // handWrittenEntryCountsAsOn(), which creates it. Qt Test runs the slots in the order of
        // their declaration.
        const QString tag =
            QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        // Only the path is set here and nothing is created, so setAutorun() has to make the
        // folders itself. The extra level lets refusalIsReported() put a plain file where the
        // config folder belongs.
        configHome = root.filePath(QStringLiteral("home-%1/config").arg(tag));
        qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
        // A package's system-wide entry: never written, never removed.
        const QString system = root.filePath(QStringLiteral("system-%1").arg(tag));
        systemEntry = entryIn(system);
        // The entry really exists during each test, so a false isAutorun() also shows that
        // system-wide entries do not count.
        QVERIFY(QDir().mkpath(QFileInfo(systemEntry).path()));
        QVERIFY(writeFile(systemEntry, "[Desktop Entry]\nType=Application\nName=P\nExec=p\n"));
        qputenv("XDG_CONFIG_DIRS", system.toLocal8Bit());
    }

    // Runs after each row. A removed entry fails at open(), a rewritten one at the comparison.
    void cleanup() {
        QFile system(systemEntry);
        QVERIFY(system.open(QIODevice::ReadOnly));
        QCOMPARE(system.readAll(),
                 QByteArray("[Desktop Entry]\nType=Application\nName=P\nExec=p\n"));
    }

    // Only the path is asked for here, so nothing is written to /a/config or to the real home
    // folder. A relative XDG_CONFIG_HOME is treated like an unset one, as the XDG rules demand.
    void entryLivesInUsersConfigFolder_data() {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("set") << QByteArray("/a/config")
                             << "/a/config/autostart/org.pinwell.Pinwell.desktop";
        QTest::newRow("unset") << QByteArray()
                               << QDir::homePath() +
                                      "/.config/autostart/org.pinwell.Pinwell.desktop";
        QTest::newRow("relative") << QByteArray("config")
                                  << QDir::homePath() +
                                         "/.config/autostart/org.pinwell.Pinwell.desktop";
    }

    void entryLivesInUsersConfigFolder() {
        QFETCH(QByteArray, configHome);
        QFETCH(QString, expected);
        // A null array stands for "unset", which differs from a variable set to an empty value.
        // init() sets the variable again before the next row.
        if (configHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
        QCOMPARE(autostartEntryPath(), expected);
    }

    void switchesOnAndOff() {
        const QString entry = entryIn(configHome);
        QCOMPARE(autostartEntryPath(), entry);
        QVERIFY(!isAutorun()); // the folder does not exist yet, the system entry is no matter

        // An empty string means success. On failure the returned text names the entry, as
        // refusalIsReported() checks.
        QCOMPARE(setAutorun(true, QStringLiteral("/usr/bin/pinwell")), QString());
        QVERIFY(isAutorun());
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        QVERIFY(contents.startsWith("[Desktop Entry]\n"));
        // The leading line break ties the match to the start of a line. Without it the TryExec
        // line would satisfy the check as well, since it ends in the same words.
        QVERIFY(contents.contains("\nExec=/usr/bin/pinwell\n"));
        QVERIFY(contents.contains("\nTryExec=/usr/bin/pinwell\n"));
        file.close();
        // The folders made on the way are the user's alone.
        for (const QString& made : {configHome, configHome + QStringLiteral("/autostart")})
            QCOMPARE(QFileInfo(made).permissions() & 0x0077, QFileDevice::Permissions());

        // Switching on while already on must rewrite the entry, or it would go on starting the
        // program from its former place.
        QCOMPARE(setAutorun(true, QStringLiteral("/opt/pinwell")), QString()); // replaces the path
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\nExec=/opt/pinwell\n"));
        file.close();

        // Switching off needs no program path, since the entry is found by its fixed name.
        QCOMPARE(setAutorun(false, QString()), QString());
        QVERIFY(!QFile::exists(entry));
        QVERIFY(!isAutorun());
        QCOMPARE(setAutorun(false, QString()), QString()); // already off: nothing to do
        QVERIFY(!isAutorun());
    }

    void handWrittenEntryCountsAsOn() {
        QVERIFY(QDir().mkpath(configHome + QStringLiteral("/autostart")));
        // Not even a valid desktop entry: the file's presence alone decides that autostart is on,
        // and switching off removes it all the same.
        QVERIFY(writeFile(autostartEntryPath(), "anything at all"));
        QVERIFY(isAutorun());
        QCOMPARE(setAutorun(false, QString()), QString());
        QVERIFY(!isAutorun());
    }

    // A refused write or removal is said, naming the entry, and the setting stays
    // what the folder holds.
    void refusalIsReported_data() {
        // The two rows refuse different steps: true makes switching on fail, false makes switching
        // off fail.
        QTest::addColumn<bool>("asFile");
        QTest::newRow("config folder is a file") << true;
        QTest::newRow("read-only folder holding an entry") << false;
    }

    void refusalIsReported() {
        QFETCH(bool, asFile);
        const QString autostart = configHome + QStringLiteral("/autostart");
        if (asFile) {
            // Root may write anywhere, but no folder can be made inside a file.
            QVERIFY(QDir().mkpath(QFileInfo(configHome).path()));
            QVERIFY(writeFile(configHome, "not a folder"));
            const QString refusal = setAutorun(true, QStringLiteral("/usr/bin/pinwell"));
            QVERIFY2(refusal.contains(autostartEntryPath()), qPrintable(refusal));
            QVERIFY(!isAutorun());
            return;
        }
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QVERIFY(QDir().mkpath(autostart));
        QVERIFY(writeFile(autostartEntryPath(), "[Desktop Entry]\n"));
        // Removing a file needs the write right on its folder, not on the file. The execute right
        // stays, so the entry inside can still be looked up.
        QVERIFY(QFile::setPermissions(autostart, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString refusal = setAutorun(false, QString());
        // Given back before the checks, because a failing QVERIFY leaves the function at once and
        // the temporary folder could then not be emptied.
        QFile::setPermissions(autostart, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
        QVERIFY2(refusal.contains(autostartEntryPath()), qPrintable(refusal));
        // The entry is still there, so the setting must go on reading as on.
        QVERIFY(isAutorun());
    }

    void execQuotesThePath_data() { addQuotingRows(); }

    void execQuotesThePath() {
        QFETCH(QString, programPath);
        QFETCH(QString, exec);
        QCOMPARE(execArgument(programPath), exec);
    }

    // The written entry is valid, and a desktop launcher reading it starts exactly
    // the program at that path, however odd the path (GLib's also checks TryExec,
    // and loads no entry whose TryExec names no program).
    void writtenEntryStartsTheProgram_data() { addQuotingRows(); }

    void writtenEntryStartsTheProgram() {
        QFETCH(QString, programPath);
        const QString validator =
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");

        // Each path in the table begins with a slash, so appending it keeps the program inside the
        // temporary folder: "/usr/bin/pinwell" lands in "programs/usr/bin/pinwell".
        const QString program = root.filePath(QStringLiteral("programs")) + programPath;
        QVERIFY(QDir().mkpath(QFileInfo(program).path()));
        const QString marker = root.filePath(QStringLiteral("started"));
        // The rows share one marker, so a file left by the row before would pass for a start of
        // this program.
        QFile::remove(marker);
        QVERIFY(
            writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" > \"$PINWELL_TEST_MARKER\"\n"));
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));

        setAutorun(true, program);
        QVERIFY(isAutorun());

        QProcess validate;
        validate.start(validator, {autostartEntryPath()});
        QVERIFY(validate.waitForFinished(10000));
        const QByteArray complaints =
            validate.readAllStandardOutput() + validate.readAllStandardError();
        // Hints and warnings are let through. Only a failing exit code or the word "error" fails
        // the row.
        QVERIFY2(validate.exitCode() == 0 && !complaints.contains("error"), complaints.constData());

        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("gio is not installed to launch the entry");
        // GLib looks the program up before it undoes the %% escape, so it refuses
        // such entries; launchers that follow the rules in full start them.
        if (programPath.contains(QLatin1Char('%')))
            QSKIP("GLib's launcher cannot start a program whose path holds %");
        QProcess launch;
        // Starts from the current environment, so gio also gets the XDG folders set by init().
        // Only the marker's path is added.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PINWELL_TEST_MARKER"), marker);
        launch.setProcessEnvironment(env);
        launch.start(gio, {QStringLiteral("launch"), autostartEntryPath()});
        QVERIFY(launch.waitForFinished(10000));
        QCOMPARE(launch.exitCode(), 0);
        // gio may return before the program has run. The size is polled rather than the file's
        // existence, because the shell creates the file before printf fills it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
        QFile started(marker);
        QVERIFY(started.open(QIODevice::ReadOnly));
        // chopped(1) takes off the line break that the script's printf added.
        QCOMPARE(QString::fromUtf8(started.readAll()).chopped(1), program);
    }
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "test_autostart.moc"
