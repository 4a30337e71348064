// The command line as a user types it: what each option asks for, the errors, and
// a new note's text cut where typing it would stop.
#include "app/command_line.h"

#include <QtTest>

using namespace pinwell;

// Feeds argument lists to parseCommandLine and compares the outcome, command, text and output that
// come back, then checks newNoteText on its own and through the same parser. Each test is a table
// of rows plus a body that runs once per row, so a new case is normally just a new row. The tests
// share no state, and rows may be added in any order.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data", so the two must be renamed
    // together.
    void parse_data();
    void parse();
    void newNoteText_data();
    void newNoteText();
};

void CommandLineTest::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");   // "<none>": the clipboard's
    QTest::addColumn<QString>("output"); // a part of it

    using O = CommandLine::Outcome;
    // Must stay the same as the fallback spelled out in parse(), which turns an absent text into
    // this marker.
    const QString none = QStringLiteral("<none>");
    QTest::newRow("plain start") << QStringList{} << int(O::Run) << "" << none << "";
    QTest::newRow("--help") << QStringList{"--help"} << int(O::Help) << "" << none
                            << "Usage: pinwell";
    QTest::newRow("-h") << QStringList{"-h"} << int(O::Help) << "" << none << "--new-note";
    QTest::newRow("--version") << QStringList{"--version"} << int(O::Version) << "" << none
                               << "Pinwell 1.4.6.1\n";
    QTest::newRow("-v") << QStringList{"-v"} << int(O::Version) << "" << none << "1.4.6.1";
    QTest::newRow("new note, clipboard")
        << QStringList{"--new-note"} << int(O::Run) << "new-note" << none << "";
    QTest::newRow("new note with text")
        << QStringList{"--new-note", "текст"} << int(O::Run) << "new-note-text"
        << "текст"
        << "";
    QTest::newRow("new note, lines become CR LF")
        << QStringList{"--new-note", "a\nb"} << int(O::Run) << "new-note-text"
        << "a\r\nb"
        << "";
    // An empty text is still a text: the command is "new-note-text" with "", not the clipboard's
    // "new-note".
    QTest::newRow("new note, empty text")
        << QStringList{"--new-note", ""} << int(O::Run) << "new-note-text"
        << ""
        << "";
    // "--" ends the options, so "-x" after it is taken as the note's text instead of an unknown
    // option.
    QTest::newRow("text that looks like an option")
        << QStringList{"--new-note", "--", "-x"} << int(O::Run) << "new-note-text"
        << "-x"
        << "";
    QTest::newRow("--show-all") << QStringList{"--show-all"} << int(O::Run) << "show-all" << none
                                << "";
    QTest::newRow("--hide-all") << QStringList{"--hide-all"} << int(O::Run) << "hide-all" << none
                                << "";
    QTest::newRow("--quit") << QStringList{"--quit"} << int(O::Run) << "quit" << none << "";
    QTest::newRow("--find") << QStringList{"--find"} << int(O::Run) << "find" << none << "";
    // The option and its value ":5" are both accepted and leave a plain start, with no command and
    // no stray argument.
    QTest::newRow("Qt's own -display")
        << QStringList{"-display", ":5"} << int(O::Run) << "" << none << "";
    // The expected part runs across the line break, so it also checks that the usage follows the
    // error directly.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << int(O::UsageError) << "" << none
                                    << "pinwell: Unknown option 'bogus'.\nUsage: pinwell";
    QTest::newRow("text without --new-note") << QStringList{"--hide-all", "x"} << int(O::UsageError)
                                             << "" << none << "unexpected argument 'x'";
    QTest::newRow("two texts") << QStringList{"--new-note", "a", "b"} << int(O::UsageError) << ""
                               << none << "unexpected argument 'b'";
    QTest::newRow("--export FILE")
        << QStringList{"--export", "out.md"} << int(O::Export) << "" << none << "";
    QTest::newRow("--export=FILE --force")
        << QStringList{"--export=out.md", "--force"} << int(O::Export) << "" << none << "";
    QTest::newRow("--export without FILE") << QStringList{"--export"} << int(O::UsageError) << ""
                                           << none << "Missing value after '--export'";
    // Here "--force" stands where the file name belongs, so a value is present and the error
    // differs from the row above.
    QTest::newRow("--export taking --force for FILE")
        << QStringList{"--export", "--force"} << int(O::UsageError) << "" << none
        << "--export needs a FILE";
    QTest::newRow("--force alone") << QStringList{"--force"} << int(O::UsageError) << "" << none
                                   << "--force goes with --export";
    // An export has its own outcome and an empty command name, yet it counts as a command when two
    // are given.
    QTest::newRow("--export with another command")
        << QStringList{"--export", "out.md", "--quit"} << int(O::UsageError) << "" << none
        << "one command at a time";
    QTest::newRow("--export with two files")
        << QStringList{"--export", "out.md", "more.md"} << int(O::UsageError) << "" << none
        << "unexpected argument 'more.md'";
    QTest::newRow("two commands") << QStringList{"--show-all", "--quit"} << int(O::UsageError) << ""
                                  << none << "one command at a time";
    // The files travel as absolute paths: the running Pinwell works in its own folder.
    const QString here = QDir::currentPath();
    // The paths travel in one text with a NUL between them. It is added as a QChar because a NUL
    // inside a plain literal would end the string there. "a.md" gains the current folder, while
    // "/tmp/b.txt" is already absolute and stays as it is.
    QTest::newRow("--import FILE...")
        << QStringList{"--import", "a.md", "/tmp/b.txt"} << int(O::Run) << "import"
        << here + "/a.md" + QChar(u'\0') + "/tmp/b.txt"
        << "";
    QTest::newRow("--import without FILE") << QStringList{"--import"} << int(O::UsageError) << ""
                                           << none << "--import needs at least one FILE";
    QTest::newRow("--list-deleted")
        << QStringList{"--list-deleted"} << int(O::ListDeleted) << "" << none << "";
    QTest::newRow("--restore N") << QStringList{"--restore", "12"} << int(O::Run) << "restore"
                                 << "12"
                                 << "";
    // The text carries the number read, not the characters typed: "07" arrives as "7".
    QTest::newRow("--restore=N, leading zero")
        << QStringList{"--restore=07"} << int(O::Run) << "restore"
        << "7"
        << "";
    QTest::newRow("--restore without N") << QStringList{"--restore"} << int(O::UsageError) << ""
                                         << none << "Missing value after '--restore'";
    QTest::newRow("--restore with a word")
        << QStringList{"--restore", "last"} << int(O::UsageError) << "" << none
        << "--restore needs N, the number --list-deleted shows, not 'last'";
    // Zero is a number but is refused just as a word is.
    QTest::newRow("--restore 0") << QStringList{"--restore", "0"} << int(O::UsageError) << ""
                                 << none << "--restore needs N";
    QTest::newRow("--restore with another command")
        << QStringList{"--restore", "1", "--list-deleted"} << int(O::UsageError) << "" << none
        << "one command at a time";
    QTest::newRow("--import with another command")
        << QStringList{"--import", "a.md", "--show-all"} << int(O::UsageError) << "" << none
        << "one command at a time";
}

void CommandLineTest::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, output);
    // The rows hold only what follows the program's name, so the name is put in front here.
    const CommandLine line =
        parseCommandLine(QStringList{QStringLiteral("/usr/bin/pinwell")} + arguments);
    QCOMPARE(int(line.outcome), outcome);
    QCOMPARE(line.command.name, command);
    // value_or keeps an absent text apart from an empty one, which a plain string comparison would
    // merge.
    QCOMPARE(line.command.text.value_or(QStringLiteral("<none>")), text);
    // An empty expected part is contained in any output, so rows with "" do not check the output
    // at all.
    QVERIFY2(line.output.contains(output), qPrintable(line.output));
    QVERIFY(line.warning.isEmpty());
    // Any row with the Export outcome must name "out.md", since the target is fixed here and not a
    // column. The overwrite flag is expected exactly when the row has "--force".
    if (line.outcome == CommandLine::Outcome::Export) {
        QCOMPARE(line.exportTarget, QStringLiteral("out.md"));
        QCOMPARE(line.overwrite, arguments.contains(QStringLiteral("--force")));
    }
}

void CommandLineTest::newNoteText_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("cut");

    // Each of these letters takes two bytes in UTF-8, so a full 1024 shows that the limit does not
    // count bytes.
    const QString a1024(1024, QChar(0x0430)); // Cyrillic а, one character each
    QTest::newRow("exactly full") << a1024 << a1024 << false;
    QTest::newRow("one over") << a1024 + "б" << a1024 << true;
    // The break is stored as CR LF: 1022 + 2 = 1024, which just fits.
    QTest::newRow("line break counts two, fits") << QString(1022, 'x') + "\n"
                                                 << QString(1022, 'x') + "\r\n"
                                                 << false;
    // 1023 + 2 = 1025 is too long, so the break is dropped. The "y" after it would fit in the last
    // place, but the text stops at the break and does not skip it.
    QTest::newRow("line break that does not fit stops the text")
        << QString(1023, 'x') + "\ny" << QString(1023, 'x') << true;
    // 1020 + 2 + 2 = 1024 fits; a second CR added to the break would make 1025 and cut the text.
    QTest::newRow("CR LF given counts as one break")
        << QString(1020, 'x') + "\r\nyy" << QString(1020, 'x') + "\r\nyy" << false;
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // One place is left and the character needs two, so it is dropped whole; storing its first
    // unit would leave a broken surrogate pair.
    QTest::newRow("no half character") << QString(1023, 'x') + smile << QString(1023, 'x') << true;
}

void CommandLineTest::newNoteText() {
    QFETCH(QString, given);
    QFETCH(QString, stored);
    QFETCH(bool, cut);
    // Starts as the opposite of the expected value, so the check fails if the call leaves it
    // unwritten.
    bool wasCut = !cut;
    QCOMPARE(pinwell::newNoteText(given, &wasCut), stored);
    QCOMPARE(wasCut, cut);

    // The same text through the whole command line must be cut alike, and the warning must appear
    // when something was cut and only then.
    const CommandLine line =
        parseCommandLine({QStringLiteral("pinwell"), QStringLiteral("--new-note"), given});
    QCOMPARE(line.command.text.value_or(QString()), stored);
    QCOMPARE(line.warning.contains(QStringLiteral("longer than a note holds")), cut);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
