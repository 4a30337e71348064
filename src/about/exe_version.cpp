#include "about/exe_version.h"

#include "about/elf_section.h"
#include "about/version_query.h"

#include <QFileInfo>
#include <QtEndian>

namespace pinwell {
namespace {

// The block's own length is a 16-bit word, so it never needs more than this.
constexpr qint64 MaxBlockSize = 0xFFFF;

QString hex4(quint16 number) {
    return QString::number(number, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

QByteArray fileVersionInfo(const QString& fileName) {
    const auto section = readElfSection(fileName, ".pinwell_version", MaxBlockSize);
    if (!section || section->size() < 2)
        return {};
    const quint16 length = qFromLittleEndian<quint16>(section->constData());
    if (length == 0 || length > section->size())
        return {};
    return section->left(length);
}

QString exeVersion(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return {};
    const QByteArray info = fileVersionInfo(fileName);
    if (info.isEmpty())
        return {};
    const auto translations = queryVersionValue(info, u"\\VarFileInfo\\Translation");
    if (!translations)
        return {};

    // Each entry is a language and a code page; the first one whose string table
    // holds a "FileVersion" gives the answer.
    const QByteArray& table = translations->bytes;
    for (qsizetype at = 0; at + 4 <= table.size(); at += 4) {
        const quint16 language = qFromLittleEndian<quint16>(table.constData() + at);
        const quint16 codePage = qFromLittleEndian<quint16>(table.constData() + at + 2);
        const QString path = QStringLiteral("\\StringFileInfo\\%1%2\\FileVersion")
                                 .arg(hex4(language), hex4(codePage));
        if (const auto value = queryVersionValue(info, path))
            return versionText(*value);
    }
    return {};
}

QString runningProgramVersion() {
    return exeVersion(QStringLiteral("/proc/self/exe"));
}

} // namespace pinwell
