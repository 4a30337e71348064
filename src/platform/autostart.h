// Whether the desktop starts Pinwell at logon for every user: the system-wide XDG
// autostart entry pinwell.desktop in the first folder of $XDG_CONFIG_DIRS.
#pragma once

#include <QString>

namespace pinwell {

// True when the entry exists (whatever it holds) and its folder may be written; a
// user who may not change the setting sees it as off.
bool IsAutorun();

// Writes the entry starting programPath, or deletes it. Where the folder cannot be
// written nothing changes, and nothing is reported.
void SetAutorun(bool on, const QString& programPath);

// Where the entry lives: <first of $XDG_CONFIG_DIRS, default /etc/xdg>/autostart/pinwell.desktop.
QString AutostartEntryPath();

// programPath as one argument of a desktop entry's Exec key, quoted and escaped so
// that any path, with blanks, quotes, backslashes, $ or ` in it, starts that program.
QString ExecArgument(const QString& programPath);

} // namespace pinwell
