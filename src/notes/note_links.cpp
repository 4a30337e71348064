/*
 * Scans the text once from left to right. At each word start it looks for one of the known
 * beginnings, takes everything up to a blank or delimiter, trims the sentence's punctuation from
 * the end and lets QUrl judge the rest. The links come out in text order and never overlap,
 * because the scan goes on behind each stretch it has examined.
 */
#include "notes/note_links.h"

#include <QStringView>

#include <array>

namespace pinwell {

namespace {

constexpr std::array<QStringView, 5> Beginnings{u"https://", u"http://", u"mailto:", u"file://",
                                                u"www."};

// Where an address ends: a blank, or what never stands in one written by hand.
bool endsAddress(QChar c) {
    return c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c == u'`';
}

// Punctuation after an address belongs to the sentence; a closing bracket only
// when the address does not open one.
qsizetype withoutTrailingPunctuation(QStringView address) {
    qsizetype end = address.size();
    while (end > 0) {
        const QChar last = address[end - 1];
        if (QStringView(u".,;:!?'").contains(last)) {
            --end;
            continue;
        }
        // Counted anew after each cut: "a(b))." loses the full stop, then one bracket as 1 < 2,
        // and stays "a(b)" as the counts are then equal.
        const QStringView head = address.first(end);
        if ((last == u')' && head.count(u'(') < head.count(u')')) ||
            (last == u']' && head.count(u'[') < head.count(u']'))) {
            --end;
            continue;
        }
        break;
    }
    return end;
}

} // namespace

QList<NoteLink> findLinks(const QString& text) {
    QList<NoteLink> links;
    // Most notes hold no address at all.
    if (!text.contains(u':') && !text.contains(QLatin1String("www."), Qt::CaseInsensitive))
        return links;
    qsizetype at = 0;
    while (at < text.size()) {
        const bool wordStart =
            at == 0 || !(text[at - 1].isLetterOrNumber() || text[at - 1] == u'_' ||
                         text[at - 1] == u'.' || text[at - 1] == u'/' || text[at - 1] == u'@');
        const QStringView rest = QStringView(text).sliced(at);
        const QStringView* beginning = nullptr;
        for (const QStringView& candidate : Beginnings) {
            if (wordStart && rest.startsWith(candidate, Qt::CaseInsensitive)) {
                beginning = &candidate;
                break;
            }
        }
        if (!beginning) {
            ++at;
            continue;
        }
        qsizetype end = 0;
        while (end < rest.size() && !endsAddress(rest[end]))
            ++end;
        const QStringView written = rest.first(withoutTrailingPunctuation(rest.first(end)));
        // A beginning with nothing after it, such as a bare "mailto:", is no link.
        if (written.size() > beginning->size()) {
            const bool web = beginning->compare(u"www.") == 0;
            const QUrl address(web ? QStringLiteral("http://") + written.toString()
                                   : written.toString(),
                               QUrl::StrictMode);
            if (address.isValid() && (!address.host().isEmpty() || !web))
                links.append({at, written.size(), address});
        }
        // Skips the trimmed punctuation too; the minimum of 1 guarantees that the loop moves on.
        at += qMax<qsizetype>(end, 1);
    }
    return links;
}

} // namespace pinwell
