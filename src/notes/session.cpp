#include "notes/session.h"

namespace pinwell {

bool Loading = true;
bool AllowClose = true;
bool LayeredSupported = false;
QString NotesFileName;

} // namespace pinwell
