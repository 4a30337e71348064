#include "app/program_commands.h"

#include "app/tray_form.h"

namespace pinwell {

using namespace commandnames;

void RunProgramCommand(TrayForm& form, const ProgramCommand& command) {
    if (command.name == NewNote)
        form.newNote();
    else if (command.name == NewNoteWithText)
        form.newNoteWithText(command.text.value_or(QString()));
    else if (command.name == ShowAll)
        form.showAllNotes();
    else if (command.name == HideAll)
        form.hideAllNotes();
    else if (command.name == Quit)
        form.close();
    else if (command.name == Find)
        form.showFindNoteWindow();
}

void RunProgramCommand(TrayForm& form, const QString& name, const QString& argument) {
    ProgramCommand command{name, std::nullopt};
    // What arrives over the socket was cut by the sender; cut it again all the same,
    // as the note may hold no more.
    if (name == NewNoteWithText)
        command.text = NewNoteText(argument);
    RunProgramCommand(form, command);
}

} // namespace pinwell
