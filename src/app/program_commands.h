// The command line's commands carried out in the running Pinwell, whether they came
// with its own start or over the command socket from a later one.
#pragma once

#include "app/command_line.h"

namespace pinwell {

class NoteBoard;
class TrayForm;

// Does what the tray menu's matching item does: the notes' commands on the board,
// the search window through the tray form.
void runProgramCommand(NoteBoard& board, TrayForm& tray, const ProgramCommand& command);
// The same for a command as it comes off the socket; unknown names do nothing.
void runProgramCommand(NoteBoard& board, TrayForm& tray, const QString& name,
                       const QString& argument);

} // namespace pinwell
