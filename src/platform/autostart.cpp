#include "autostart.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <unistd.h>

namespace pinwell {
namespace {

QString FirstConfigDir() {
    // Relative entries are invalid in the base-directory rules and are skipped.
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            return dir;
    }
    return QStringLiteral("/etc/xdg");
}

QString AutostartDir() {
    return FirstConfigDir() + QStringLiteral("/autostart");
}

// The old setting lived in a machine-wide key opened for writing, created when
// missing; a user without the right to do so saw autorun as off.
bool AutostartDirWritable() {
    const QString dir = AutostartDir();
    if (!QDir().mkpath(dir))
        return false;
    return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

bool IsReserved(QChar c) {
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return kReserved.contains(c);
}

// The key file's own escapes for a string value, applied after the quoting.
QString EscapeString(const QString& value) {
    QString escaped;
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

QString AutostartEntryPath() {
    return AutostartDir() + QStringLiteral("/pinwell.desktop");
}

QString ExecArgument(const QString& programPath) {
    QString argument;
    if (std::any_of(programPath.begin(), programPath.end(), IsReserved)) {
        argument += QLatin1Char('"');
        for (QChar c : programPath) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                argument += QLatin1Char('\\');
            argument += c;
        }
        argument += QLatin1Char('"');
    } else {
        argument = programPath;
    }
    // A lone % would start a field code.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return EscapeString(argument);
}

bool IsAutorun() {
    return AutostartDirWritable() && QFile::exists(AutostartEntryPath());
}

void SetAutorun(bool on, const QString& programPath) {
    if (!AutostartDirWritable())
        return;
    const QString path = AutostartEntryPath();
    if (!on) {
        QFile::remove(path); // already gone is just as good
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Pinwell\n"
                                         "Comment=Sticky notes on the desktop\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n")
                              .arg(ExecArgument(programPath));
    file.write(entry.toUtf8());
    if (file.commit()) {
        // Every user's session reads it, not only the one who switched it on.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
}

} // namespace pinwell
