/*
 * Turns the program's argument list into one CommandLine: an outcome for the caller to act on, and
 * for a plain run the command that may travel to a running instance. parseCommandLine declares the
 * options, lets the Qt parser split the arguments, then applies its own checks in a fixed order
 * and returns at the first that settles the matter. It prints nothing and never exits; help,
 * version line and errors come back as text in the result. New-note text passes through
 * newNoteText, which cuts it to the permitted length and gives it the stored line breaks.
 */
#include "app/command_line.h"

#include "about/exe_version.h"
#include "notes/note_text_length.h"
#include "storage/text_decoding.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace pinwell {

namespace {

using namespace commandnames;

// These three names stay local because they never end up in ProgramCommand::name: two become
// outcomes of their own and the third only modifies an export.
const QString Export = QStringLiteral("export");
const QString Force = QStringLiteral("force");
const QString ListDeleted = QStringLiteral("list-deleted");

// Options that QApplication takes for itself from the same command line.
const char* const QtValueOptions[] = {"platform",        "platformpluginpath",
                                      "platformtheme",   "plugin",
                                      "qwindowgeometry", "qwindowicon",
                                      "qwindowtitle",    "style",
                                      "stylesheet",      "session",
                                      "display",         "name",
                                      "title",           "geometry",
                                      "visual",          "widgetcount"};
// These take no value, and the split between the lists matters: were "display" listed here,
// "-display :0" would leave ":0" behind as a positional argument and the start would be refused.
const char* const QtFlagOptions[] = {"reverse", "sync", "nograb", "dograb"};

QString usage(const QString& program) {
    return QStringLiteral(
               "Usage: %1 [option]\n"
               "Sticky notes for the desktop. Without an option Pinwell starts in the\n"
               "system tray, or ends at once if it already runs.\n"
               "\n"
               "Options:\n"
               "  --new-note [TEXT]  make a new note holding TEXT, or else the clipboard's\n"
               "                     text, as \"Новая записка\" in the tray menu does\n"
               "  --show-all         show every note (\"Показать все записки\")\n"
               "  --hide-all         hide every note (\"Спрятать все записки\")\n"
               "  --quit             end the running Pinwell, saving every note (\"Выход\")\n"
               "  --find             open the window that finds a note by its text\n"
               "                     (\"Найти записку…\")\n"
               "  --export FILE      write every note, shown or hidden, to FILE as Markdown:\n"
               "                     \"## \" and the note's first line (\"(без заголовка)\"\n"
               "                     when it is empty), then its text, then\n"
               "                     \"Напоминание: YYYY-MM-DD HH:MM:SS\" while its reminder\n"
               "                     is armed; the notes file is only read\n"
               "  --force            with --export: overwrite FILE if it exists\n"
               "  --import FILE...   make notes of the files: the notes of a file --export\n"
               "                     wrote, with their reminders, or any other text file\n"
               "                     as one note\n"
               "  --list-deleted     list the notes deleted on this machine in the last\n"
               "                     30 days, newest first: the number, a tab, when it\n"
               "                     was deleted, a tab, the first line\n"
               "  --restore N        bring back the deleted note numbered N, as\n"
               "                     \"Недавно удалённые\" in the tray menu's \"Записки\" does\n"
               "  -h, --help         show this help and exit\n"
               "  -v, --version      show the version and exit\n"
               "\n"
               "A command goes to the Pinwell that runs for this user; --new-note,\n"
               "--show-all, --find, --import and --restore start one first when none\n"
               "runs. --export and --list-deleted work alone, whether Pinwell runs or not,\n"
               "and need no display.\n")
        .arg(program);
}

} // namespace

// Hiding notes and quitting are left out, so they answer false; an empty name is the plain start
// and answers true.
bool ProgramCommand::startsInstance() const {
    return name.isEmpty() || name == NewNote || name == NewNoteWithText || name == ShowAll ||
           name == Find || name == Import || name == Restore;
}

// The cut is measured while both texts have bare line feeds. After the last step "a\nb" grows from
// 3 to 4 characters, so comparing the stored form with the input could hide a cut.
QString newNoteText(const QString& given, bool* wasCut) {
    QString text = withLineFeeds(given);
    const QString fitting = fittingText(text, MaxNoteTextLength);
    if (wasCut)
        *wasCut = fitting.size() < text.size();
    QString stored = fitting;
    return stored.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are customarily written with one dash. Without this mode "-display" would be
    // read as the short options d, i, s and so on. It also means that "-quit" equals "--quit".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    // Declared without a value because its TEXT is optional, and a parser option with a value
    // insists on one. TEXT therefore arrives as a positional argument, and one that begins with a
    // dash must follow a bare "--".
    const QCommandLineOption newNote(NewNote);
    const QCommandLineOption showAll(ShowAll);
    const QCommandLineOption hideAll(HideAll);
    const QCommandLineOption quit(Quit);
    const QCommandLineOption find(Find);
    const QCommandLineOption exportTo(Export, QString(), QStringLiteral("FILE"));
    const QCommandLineOption force(Force);
    const QCommandLineOption importFrom(Import);
    const QCommandLineOption listDeleted(ListDeleted);
    const QCommandLineOption restore(Restore, QString(), QStringLiteral("N"));
    parser.addOptions({help, version, newNote, showAll, hideAll, quit, find, exportTo, force,
                       importFrom, listDeleted, restore});
    for (const char* name : QtValueOptions)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : QtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    const QString program =
        arguments.isEmpty() ? QStringLiteral("pinwell") : QFileInfo(arguments.first()).fileName();
    CommandLine result;
    auto usageError = [&](const QString& why) {
        result.outcome = CommandLine::Outcome::UsageError;
        result.output = program + QStringLiteral(": ") + why + QLatin1Char('\n') + usage(program);
        return result;
    };
    // The parser skips the first entry as the program's name and rejects an empty list, hence the
    // substitute. It fails on an unknown option or a missing value, so such errors win even over
    // --help.
    if (!parser.parse(arguments.isEmpty() ? QStringList{program} : arguments))
        return usageError(parser.errorText());

    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::Help;
        result.output = usage(program);
        return result;
    }
    if (parser.isSet(version)) {
        result.outcome = CommandLine::Outcome::Version;
        result.output = QStringLiteral("Pinwell %1\n").arg(runningProgramVersion());
        return result;
    }

    QStringList commands;
    // Each name is tested once, so "--quit --quit" counts as one command. Conflicts are reported
    // in this list's order, not the order typed.
    for (const QString& name :
         {NewNote, ShowAll, HideAll, Quit, Find, Export, Import, ListDeleted, Restore}) {
        if (parser.isSet(name))
            commands << name;
    }
    if (commands.size() > 1)
        return usageError(QStringLiteral("give one command at a time, not --%1")
                              .arg(commands.join(QLatin1String(" and --"))));
    const QStringList positional = parser.positionalArguments();
    // Handled ahead of the limit on positional arguments, since an import accepts any number of
    // files.
    if (commands == QStringList{Import}) {
        if (positional.isEmpty())
            return usageError(QStringLiteral("--import needs at least one FILE"));
        QStringList files;
        for (const QString& file : positional)
            files << QFileInfo(file).absoluteFilePath(); // the running Pinwell has its own folder
        result.command.name = Import;
        // NUL is the one character a Linux path cannot contain, so names with blanks or line
        // breaks survive the joining.
        result.command.text = files.join(QChar(u'\0'));
        return result;
    }
    const bool takesText = commands == QStringList{NewNote};
    // Names the first surplus argument: "--new-note buy milk" without quotes complains about
    // 'milk', while a lone 'buy' with no command is itself the surplus.
    if (positional.size() > (takesText ? 1 : 0))
        return usageError(
            QStringLiteral("unexpected argument '%1'").arg(positional.at(takesText ? 1 : 0)));

    if (parser.isSet(force) && !commands.contains(Export))
        return usageError(QStringLiteral("--force goes with --export"));
    if (commands.contains(Export)) {
        // "--export --force" would otherwise write to a file named "--force".
        const QString target = parser.value(exportTo);
        // A file whose name does begin with a dash can still be given as "./-notes.md".
        if (target.isEmpty() || target.startsWith(QLatin1Char('-')))
            return usageError(QStringLiteral("--export needs a FILE"));
        result.outcome = CommandLine::Outcome::Export;
        result.exportTarget = target;
        result.overwrite = parser.isSet(force);
        return result;
    }
    if (commands.contains(ListDeleted)) {
        result.outcome = CommandLine::Outcome::ListDeleted;
        return result;
    }
    if (commands.contains(Restore)) {
        bool ok = false;
        const int number = parser.value(restore).toInt(&ok);
        // Text that is no decimal number, or one too large for an int, clears ok; zero and
        // negatives are refused separately.
        if (!ok || number <= 0)
            return usageError(QStringLiteral("--restore needs N, the number --list-deleted "
                                             "shows, not '%1'")
                                  .arg(parser.value(restore)));
        result.command.name = Restore;
        // Written anew from the parsed value, so "007" travels as "7".
        result.command.text = QString::number(number);
        return result;
    }
    if (commands.isEmpty())
        return result;
    result.command.name = commands.first();
    // Tests for the argument's presence, not its content: --new-note "" carries an empty text,
    // whereas --new-note alone leaves text unset, which means the clipboard.
    if (takesText && !positional.isEmpty()) {
        bool cut = false;
        result.command.name = NewNoteWithText;
        result.command.text = newNoteText(positional.first(), &cut);
        if (cut)
            result.warning = QStringLiteral("the note's text is longer than a note holds "
                                            "(%1 characters, a line break counting as two); "
                                            "only its beginning was kept")
                                 .arg(MaxNoteTextLength);
    }
    return result;
}

} // namespace pinwell
