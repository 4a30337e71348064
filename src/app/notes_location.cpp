#include "app/notes_location.h"

#include "files/private_folder.h"
#include "files/xdg_base_folder.h"
#include "platform/login_name.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace pinwell {

QString userName(const QString& loginName) {
    qsizetype begin = 0;
    qsizetype end = loginName.size();
    while (begin < end && loginName.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && loginName.at(end - 1).unicode() <= 32)
        --end;
    // A name that was only blanks counts as a successful lookup, as on the old
    // system: it leaves the user part of the file name empty.
    return loginName.isNull() ? QStringLiteral("DefaultUser") : loginName.mid(begin, end - begin);
}

QString notesFileNameFor(const QString& folder, const QString& userName) {
    QString lowered = userName;
    for (QChar& ch : lowered)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + ('a' - 'A'));
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("pinwell_") + lowered + QStringLiteral(".PWF");
}

namespace {

QString setting(const QString& key) {
    const QString config =
        xdgBaseFolder("XDG_CONFIG_HOME", ".config") + QStringLiteral("/pinwell/pinwell.conf");
    if (!QFileInfo::exists(config))
        return {};
    const QSettings settings(config, QSettings::IniFormat);
    return settings.value(key).toString().trimmed();
}

} // namespace

QString configuredMachineName() {
    return setting(QStringLiteral("machine-name"));
}

QString configuredNotesFile() {
    QString file = setting(QStringLiteral("notes-file"));
    if (file.isEmpty())
        return {};
    if (file == QLatin1String("~") || file.startsWith(QLatin1String("~/")))
        file = QDir::homePath() + file.mid(1);
    return QDir(QDir::homePath()).absoluteFilePath(file);
}

QString userNotesFile() {
    const QString configured = configuredNotesFile();
    if (!configured.isEmpty()) {
        // A shared folder (a sync engine's) is the user's to set up: made when it is
        // missing, else left as it is.
        const QString folder = QFileInfo(configured).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            const QString distrust = preparePrivateFolder(folder);
            if (!distrust.isEmpty())
                reportDistrust(folder, distrust);
        }
        return configured;
    }
    const QString file = notesFileNameFor(notesFolder(), userName(loginName()));
    tightenPrivateFile(file);
    return file;
}

QString userNotesFilePath() {
    const QString configured = configuredNotesFile();
    return configured.isEmpty() ? notesFileNameFor(notesFolderPath(), userName(loginName()))
                                : configured;
}

QString notesFolderPath() {
    return xdgBaseFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("/pinwell");
}

QString notesFolder() {
    const QString folder = notesFolderPath();
    // A folder that cannot be trusted is still returned: every save then refuses
    // with the message, and the reason is on standard error.
    const QString distrust = preparePrivateFolder(folder);
    if (!distrust.isEmpty())
        reportDistrust(folder, distrust);
    return folder;
}

} // namespace pinwell
