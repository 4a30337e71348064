#include "platform/autostart.h"

#include "files/private_folder.h"
#include "files/xdg_base_folder.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pinwell {
namespace {

QString autostartDir() {
    return xdgBaseFolder("XDG_CONFIG_HOME", ".config") + QStringLiteral("/autostart");
}

QString refusal(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось изменить автозагрузку: %1\n%2").arg(path, reason);
}

bool isReserved(QChar c) {
    static const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return Reserved.contains(c);
}

// The key file's own escapes for a string value, applied after the quoting.
QString escapeString(const QString& value) {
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

QString autostartEntryPath() {
    return autostartDir() + QStringLiteral("/org.pinwell.Pinwell.desktop");
}

QString execArgument(const QString& programPath) {
    QString argument;
    if (std::any_of(programPath.begin(), programPath.end(), isReserved)) {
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
    return escapeString(argument);
}

bool isAutorun() {
    return QFileInfo::exists(autostartEntryPath());
}

QString setAutorun(bool on, const QString& programPath) {
    const QString path = autostartEntryPath();
    if (!on) {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return {};
        QFile entry(path);
        return entry.remove() ? QString() : refusal(path, entry.errorString());
    }
    // Folders the base-directory rules have us create are for the user alone.
    if (const QString failure = makeMissingPrivateFolders(autostartDir()); !failure.isEmpty())
        return refusal(path, failure);
    if (!QFileInfo(autostartDir()).isDir())
        return refusal(path, QStringLiteral("%1 is not a folder").arg(autostartDir()));
    QSaveFile file(path);
    // TryExec: once the program is gone (its package removed), the session skips
    // the entry instead of trying to start a missing file at every log-in.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Pinwell\n"
                                         "Comment=Sticky notes on the desktop\n"
                                         "Comment[ru]=Записки на рабочем столе\n"
                                         "Icon=org.pinwell.Pinwell\n"
                                         "TryExec=%1\n"
                                         "Exec=%2\n"
                                         "Terminal=false\n")
                              .arg(escapeString(programPath), execArgument(programPath));
    if (!file.open(QIODevice::WriteOnly))
        return refusal(path, file.errorString());
    const QByteArray bytes = entry.toUtf8();
    // A buffered write can fail only at the flush; commit() alone may not say so.
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError || !file.commit())
        return refusal(path, file.errorString());
    return {};
}

} // namespace pinwell
