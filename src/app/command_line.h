// The command line: help and version, and the commands that a start hands to the
// running instance (or carries out itself when none runs).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pinwell {

class NoteBoard;
class TrayForm;

// One command, named as it travels over the command socket.
struct ProgramCommand {
    QString name; // empty: no command, the plain start
    // For "new-note": the text as the notes file stores it (CR LF line breaks);
    // none means the clipboard's lines, as the tray menu's item takes them.
    std::optional<QString> text;

    bool StartsInstance() const; // what to do when no instance runs yet
};

struct CommandLine {
    enum class Outcome { Run, Help, Version, Export, UsageError };
    Outcome outcome = Outcome::Run;
    ProgramCommand command;
    // Export: the Markdown file to write, and whether an existing one is overwritten.
    QString exportTarget;
    bool overwrite = false;
    QString output;  // the help, the version line, or the error with the usage
    QString warning; // for standard error, e.g. that the note's text was cut
};

// arguments[0] is the program as it was called. Qt's own options (-display,
// -platform, ...) are let through for QApplication to take.
CommandLine ParseCommandLine(const QStringList& arguments);

// Text given for a new note, made into the form the notes file stores (CR LF line
// breaks) and cut where typing it into the note would stop. wasCut, if given, says
// whether anything was cut off.
QString NewNoteText(const QString& given, bool* wasCut = nullptr);

// Does what the tray menu's matching item does: the notes' commands on the board,
// the search window and the end through the tray form.
void RunProgramCommand(NoteBoard& board, TrayForm& tray, const ProgramCommand& command);
// The same for a command as it comes off the socket; unknown names do nothing.
void RunProgramCommand(NoteBoard& board, TrayForm& tray, const QString& name,
                       const QString& argument);

} // namespace pinwell
