// Whether the desktop starts Pinwell when the user logs in: the user's own XDG
// autostart entry, org.pinwell.Pinwell.desktop in $XDG_CONFIG_HOME/autostart.
// An entry that a package installed system-wide is never touched.
#pragma once

#include <QString>

namespace pinwell {

// True when the user's entry exists, whatever it holds.
bool isAutorun();

// Writes the entry starting programPath, or removes it. Returns an empty string on
// success, else what went wrong, naming the path and the reason, for the user.
QString setAutorun(bool on, const QString& programPath);

// Where the entry lives: <$XDG_CONFIG_HOME, default
// ~/.config>/autostart/org.pinwell.Pinwell.desktop.
QString autostartEntryPath();

// programPath as one argument of a desktop entry's Exec key, quoted and escaped so
// that any path, with blanks, quotes, backslashes, $ or ` in it, starts that program.
QString execArgument(const QString& programPath);

} // namespace pinwell
