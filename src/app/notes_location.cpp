#include "app/notes_location.h"

#include "files/private_folder.h"
#include "files/xdg_base_folder.h"
#include "platform/login_name.h"

#include <QDir>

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

QString userNotesFile() {
    const QString file = notesFileNameFor(notesFolder(), userName(loginName()));
    tightenPrivateFile(file);
    return file;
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
