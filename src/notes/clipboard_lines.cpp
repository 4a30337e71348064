#include "notes/clipboard_lines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace pinwell {

namespace {

const QString GnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString UriList = QStringLiteral("text/uri-list");

// QMimeData::hasText() also answers for a bare file list; only real text counts here.
bool holdsPlainText(const QMimeData* data) {
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format.startsWith(QLatin1String("text/plain"));
    });
}

// A line ends at CR, LF or CR LF; a break at the very end adds no empty line; the
// text ends at its first NUL.
QStringList textLines(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QList<QUrl> copiedFiles(const QMimeData* data) {
    if (data->hasFormat(UriList))
        return data->urls();
    QList<QUrl> urls;
    if (!data->hasFormat(GnomeCopiedFiles))
        return urls;
    // The first line says "copy" or "cut"; every further line is one file's URI.
    const QList<QByteArray> lines = data->data(GnomeCopiedFiles).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray uri = lines[i].trimmed();
        if (!uri.isEmpty())
            urls << QUrl::fromEncoded(uri);
    }
    return urls;
}

} // namespace

QStringList clipboardLines(const QMimeData* data) {
    QStringList lines;
    if (!data)
        return lines;
    if (holdsPlainText(data))
        lines << textLines(data->text());
    for (const QUrl& url : copiedFiles(data))
        if (url.isLocalFile())
            lines << url.toLocalFile().left(MaxClipboardPathLength);
    return lines;
}

QStringList clipboardLines() {
    return clipboardLines(QGuiApplication::clipboard()->mimeData());
}

} // namespace pinwell
