// The command line: help and version, and the commands that a start hands to the
// running instance (or carries out itself when none runs; app/program_commands.h).
// Read before any display exists, so nothing here needs a widget.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pinwell {

// The commands by the names they travel under over the command socket.
namespace commandnames {
inline const QString NewNote = QStringLiteral("new-note"); // with the clipboard's text
inline const QString NewNoteWithText = QStringLiteral("new-note-text");
inline const QString ShowAll = QStringLiteral("show-all");
inline const QString HideAll = QStringLiteral("hide-all");
inline const QString Quit = QStringLiteral("quit");
inline const QString Find = QStringLiteral("find");
inline const QString Import = QStringLiteral("import");
inline const QString Restore = QStringLiteral("restore"); // a deleted note, by its number
} // namespace commandnames

// One command, named as it travels over the command socket.
struct ProgramCommand {
    QString name; // empty: no command, the plain start
    // For "new-note": the text as the notes file stores it (CR LF line breaks);
    // none means the clipboard's lines, as the tray menu's item takes them.
    // For "import": the files' absolute paths, a NUL between two.
    // For "restore": the deleted note's number, in decimal.
    std::optional<QString> text;

    bool startsInstance() const; // what to do when no instance runs yet
};

struct CommandLine {
    // ListDeleted: print the notes deleted lately, read from their file.
    enum class Outcome { Run, Help, Version, Export, ListDeleted, UsageError };
    Outcome outcome = Outcome::Run;
    ProgramCommand command;
    // Export: the Markdown file to write, and whether an existing one is overwritten.
    QString exportTarget;
    bool overwrite = false;
    QString output;  // the help, the version line, or the error with the usage
    QString warning; // for printWarning, e.g. that the note's text was cut
};

// arguments[0] is the program as it was called. Qt's own options (-display,
// -platform, ...) are let through for QApplication to take. The version line is
// what the running program file's version block says, as in the About window.
CommandLine parseCommandLine(const QStringList& arguments);

// Text given for a new note, made into the form the notes file stores (CR LF line
// breaks) and cut where typing it into the note would stop. wasCut, if given, says
// whether anything was cut off.
QString newNoteText(const QString& given, bool* wasCut = nullptr);

} // namespace pinwell
