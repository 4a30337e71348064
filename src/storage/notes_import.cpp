#include "storage/notes_import.h"

#include "storage/date_time_value.h"
#include "storage/text_decoding.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace pinwell {

namespace {

const QString Untitled = QStringLiteral("(без заголовка)");

const QRegularExpression& reminderLine() {
    static const QRegularExpression line(
        QStringLiteral("^Напоминание: (\\d{4}-\\d{2}-\\d{2}) (\\d{2}:\\d{2}:\\d{2})$"));
    return line;
}

QString withCrLf(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString firstLineOf(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Where a note of the export begins: "## H" at the start or after a blank line,
// then a blank line and a text whose first line is H (or nothing when H is the
// heading of a note without text). A "## " line inside a note's own text is not
// followed so.
bool noteBeginsAt(const QStringList& lines, qsizetype at) {
    if (!lines[at].startsWith(QLatin1String("## ")) || (at > 0 && !lines[at - 1].isEmpty()))
        return false;
    const QString heading = lines[at].mid(3);
    if (at + 1 == lines.size() ||
        (at + 2 < lines.size() && lines[at + 1].isEmpty() && noteBeginsAt(lines, at + 2)))
        return heading == Untitled;
    return at + 2 < lines.size() && lines[at + 1].isEmpty() &&
           (firstLineOf(lines[at + 2]) == heading ||
            (heading == Untitled && firstLineOf(lines[at + 2]).isEmpty()));
}

ImportedNote noteFrom(QStringList body) {
    ImportedNote note;
    // The reminder line stands last, after a blank line of its own.
    if (body.size() >= 2 && body[body.size() - 2].isEmpty()) {
        const QRegularExpressionMatch reminder = reminderLine().match(body.last());
        const QDate date = QDate::fromString(reminder.captured(1), Qt::ISODate);
        const QTime time = QTime::fromString(reminder.captured(2), Qt::ISODate);
        if (reminder.hasMatch() && date.isValid() && time.isValid()) {
            note.alarmEnabled = true;
            note.alarmDate = dateTimeValueOf(date);
            note.alarmTime = dateTimeValueOf(time);
            body.resize(body.size() - 2);
        }
    }
    note.text = withCrLf(body.join(QLatin1Char('\n')));
    return note;
}

std::optional<QList<ImportedNote>> exportedNotes(const QStringList& lines) {
    if (lines.isEmpty() || !noteBeginsAt(lines, 0))
        return std::nullopt;
    QList<ImportedNote> notes;
    qsizetype at = 0;
    while (at < lines.size()) {
        qsizetype end = at + 1;
        while (end < lines.size() && !noteBeginsAt(lines, end))
            ++end;
        // The heading and the blank line after it, and the blank line before the next.
        QStringList body = lines.mid(at + 2, end - at - 2);
        while (!body.isEmpty() && body.last().isEmpty())
            body.removeLast();
        notes.append(noteFrom(body));
        at = end;
    }
    return notes;
}

} // namespace

QList<ImportedNote> importedNotes(const QString& fileText) {
    QString text = withLineFeeds(fileText);
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (const auto notes = exportedNotes(lines))
        return *notes;
    if (lines.isEmpty())
        return {};
    return {ImportedNote{withCrLf(lines.join(QLatin1Char('\n'))), false, 0, 0}};
}

} // namespace pinwell
