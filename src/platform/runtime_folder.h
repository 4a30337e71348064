// The folder for the files a running copy of the program keeps beside it, such as the
// lock that keeps a second copy from running.
#pragma once

#include <QString>
#include <QStringList>

namespace pinwell {

// Folders only the user controls, found the same way by every copy the user starts.
// The session's $XDG_RUNTIME_DIR alone when it is a real folder of the user's own with
// mode 0700 (made so when it is named but missing, as the toolkit makes it too).
// Otherwise both of these that can be had: "pinwell-<uid>" in the temporary folder,
// made with mode 0700 (or tightened to it) and checked to be a real folder of the
// user's own; and $XDG_CACHE_HOME/pinwell (default ~/.cache/pinwell), which no other
// user can take. The lock is taken in each of them, so that a copy started after
// another user has given up the temporary name still meets the first copy's lock in
// the cache folder. Empty when none can be had.
QStringList instanceLockFolders();

// The first of those folders, the one to keep run-time files in; empty when none.
QString privateRuntimeFolder();

} // namespace pinwell
