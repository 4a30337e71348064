#include "app/program_commands.h"

#include "app/note_files_import.h"
#include "app/tray_form.h"
#include "note/note_board.h"

namespace pinwell {

using namespace commandnames;

void runProgramCommand(NoteBoard& board, TrayForm& tray, const ProgramCommand& command) {
    if (command.name == NewNote)
        board.createNote();
    else if (command.name == NewNoteWithText)
        board.createNote(command.text.value_or(QString()));
    else if (command.name == ShowAll)
        board.showAll();
    else if (command.name == HideAll)
        board.hideAll();
    else if (command.name == Quit)
        endProgram(board);
    else if (command.name == Find)
        tray.showFindNoteWindow();
    else if (command.name == Import)
        importNoteFiles(board,
                        command.text.value_or(QString()).split(QChar(u'\0'), Qt::SkipEmptyParts));
    else if (command.name == Restore)
        board.bringBackDeleted(command.text.value_or(QString()).toInt());
}

void runProgramCommand(NoteBoard& board, TrayForm& tray, const QString& name,
                       const QString& argument) {
    ProgramCommand command{name, std::nullopt};
    // What arrives over the socket was cut by the sender; cut it again all the same,
    // as the note may hold no more.
    if (name == NewNoteWithText)
        command.text = newNoteText(argument);
    else if (name == Import || name == Restore)
        command.text = argument;
    runProgramCommand(board, tray, command);
}

} // namespace pinwell
