// The user's base folders as the XDG base-directory rules name them.
#pragma once

#include <QString>

namespace pinwell {

// The folder named by `variable` (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME);
// where that is unset or relative, which the rules make invalid, `underHome` in the
// home folder (".local/share", ".config", ".cache").
QString xdgBaseFolder(const char* variable, const char* underHome);

} // namespace pinwell
