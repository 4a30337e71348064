/*
 * Resolves a base folder as a path only, from the environment or the home folder, without checking
 * that it exists.
 */
#include "files/xdg_base_folder.h"

#include <QDir>

namespace pinwell {

QString xdgBaseFolder(const char* variable, const char* underHome) {
    const QString folder = qEnvironmentVariable(variable);
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder))
        return folder;
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(underHome);
}

} // namespace pinwell
