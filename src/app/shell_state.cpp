/*
 * Defines global variables with the values they hold at program start.
 */
#include "shell_state.h"

namespace pinwell {

bool Loading = true;
bool AllowClose = true;
bool LayeredSupported = false;
QString NotesFileName;

} // namespace pinwell
