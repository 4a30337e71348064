// The per-user folder for the program's run-time files: the instance lock and the
// command socket.
#pragma once

#include <QString>

namespace pinwell {

// $XDG_RUNTIME_DIR where it is set; otherwise "pinwell-<uid>" under the temporary
// folder. Only the choice: nothing is created.
QString RuntimeFolderPath();

// The folder above, ready for use: the fallback folder is made with mode 0700
// and must be a folder of ours that nobody else may enter. Empty when it cannot
// be had that way.
QString PrivateRuntimeFolder();

} // namespace pinwell
