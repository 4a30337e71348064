#include "notes/note_search.h"

namespace pinwell {

namespace {

constexpr int MaxTitleLength = 80;

// Changes the string only where it holds the letter, so most texts are not copied.
QString withoutDiaeresis(QString text) {
    text.replace(QChar(0x0451), QChar(0x0435)); // ё → е
    text.replace(QChar(0x0401), QChar(0x0415)); // Ё → Е
    return text;
}

} // namespace

bool noteTextMatches(const QString& text, const QString& query) {
    return withoutDiaeresis(text).contains(withoutDiaeresis(query), Qt::CaseInsensitive);
}

QString noteListTitle(const QString& text) {
    QString title = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (title.isEmpty())
        title = text.simplified();
    if (title.isEmpty())
        return QStringLiteral("(пустая записка)");
    if (title.size() > MaxTitleLength)
        title = title.left(MaxTitleLength - 1) + QChar(0x2026); // …
    return title;
}

} // namespace pinwell
