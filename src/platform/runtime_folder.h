// The folder for the files a running copy of the program keeps beside it, such as the
// lock that keeps a second copy from running.
#pragma once

#include <QString>

namespace pinwell {

// A folder only the user controls, the same for every copy the user starts:
// $XDG_RUNTIME_DIR when it is a real folder of the user's own with mode 0700; else
// "pinwell-<uid>" in the temporary folder, made with mode 0700 (or tightened to it)
// and checked to be a real folder of the user's own; and where another user holds
// that name, $XDG_CACHE_HOME/pinwell (default ~/.cache/pinwell), which only the user
// can reach. Empty when none of them can be had.
QString PrivateRuntimeFolder();

} // namespace pinwell
