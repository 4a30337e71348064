#include "storage/value_forms.h"

#include "storage/date_time_value.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace pinwell {

namespace {

std::optional<QLocale>& localeOverride() {
    static std::optional<QLocale> locale;
    return locale;
}

// Known by its date pattern rather than its language: the system locale takes its
// language from LANG or LC_NUMERIC but its date and time patterns from LC_TIME.
bool isCLocale(const QLocale& locale) {
    return locale.dateFormat(QLocale::ShortFormat) == QLocale::c().dateFormat(QLocale::ShortFormat);
}

int hexDigit(char16_t u) {
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Integers are read from text and, where the file holds them in ASCII, from its bytes
// as they are: the same rules over either kind of unit.
char16_t unitOf(char16_t unit) {
    return unit;
}
char16_t unitOf(char byte) {
    return quint8(byte);
}

template <typename Unit> qint64 parseHex(const Unit* digits, qsizetype size) {
    if (size == 0 || size > 8)
        return NoInteger;
    quint32 value = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const int digit = hexDigit(unitOf(digits[i]));
        if (digit < 0)
            return NoInteger;
        value = value * 16 + static_cast<quint32>(digit);
    }
    return static_cast<qint32>(value);
}

template <typename Unit> qint64 parseDecimal(const Unit* text, qsizetype size) {
    bool negative = false;
    if (size > 0 && (unitOf(text[0]) == u'+' || unitOf(text[0]) == u'-')) {
        negative = unitOf(text[0]) == u'-';
        ++text;
        --size;
    }
    if (size == 0)
        return NoInteger;
    qint64 value = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unitOf(text[i]);
        if (c < u'0' || c > u'9')
            return NoInteger;
        value = value * 10 + (c - u'0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return NoInteger;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return NoInteger;
    return value;
}

template <typename Unit> qint64 parseIntegerUnits(const Unit* text, qsizetype size) {
    while (size > 0 && (unitOf(text[0]) == u' ' || unitOf(text[0]) == u'\t')) {
        ++text;
        --size;
    }
    const char16_t first = size > 0 ? unitOf(text[0]) : u'\0';
    if (first == u'0' && size > 1 && (unitOf(text[1]) == u'x' || unitOf(text[1]) == u'X'))
        return parseHex(text + 2, size - 2);
    if (first == u'$' || first == u'x' || first == u'X')
        return parseHex(text + 1, size - 1);
    return parseDecimal(text, size);
}

// Walks a Qt date-time pattern, handing each run of one pattern letter, or each
// literal, to the visitor; quoted text is literal.
template <typename Visitor> void forEachPatternPart(const QString& pattern, Visitor visit) {
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end + 1;
            visit(QChar(), pattern.mid(i, stop - i));
            i = stop;
        } else if (c.isLetter() && c.unicode() < 128) {
            qsizetype end = i;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            visit(c, pattern.mid(i, end - i));
            i = end;
        } else {
            visit(QChar(), QString(c));
            ++i;
        }
    }
}

// Many locales' short patterns carry a two-digit year, which cannot hold 1899, the
// year of the zero date; the written form always has four.
QString widenYear(const QString& pattern) {
    QString wide;
    forEachPatternPart(pattern, [&](QChar letter, const QString& part) {
        wide += letter == u'y' && part.size() == 2 ? QStringLiteral("yyyy") : part;
    });
    return wide;
}

// The same pattern with day and month accepting one digit or two.
QString withoutLeadingZeros(const QString& pattern) {
    QString loose;
    forEachPatternPart(pattern, [&](QChar letter, const QString& part) {
        const bool padded = (letter == u'd' || letter == u'M') && part.size() == 2;
        loose += padded ? QString(letter) : part;
    });
    return loose;
}

bool hasTwoDigitYear(const QString& pattern) {
    bool found = false;
    forEachPatternPart(pattern, [&](QChar letter, const QString& part) {
        found = found || (letter == u'y' && part.size() == 2);
    });
    return found;
}

// Numbers are written in Latin digits, as the notes files hold them and as Qt
// reads back reliably; only patterns that spell out names need the locale itself.
QLocale digitsLocale(const QString& pattern, const QLocale& locale) {
    bool names = false;
    forEachPatternPart(pattern, [&](QChar letter, const QString& part) {
        names = names || ((letter == u'M' || letter == u'd') && part.size() > 2) ||
                letter == u'a' || letter == u'A';
    });
    return names ? locale : QLocale::c();
}

QString writtenDatePattern(const QLocale& locale) {
    if (isCLocale(locale))
        return QStringLiteral("yyyy-MM-dd");
    return widenYear(locale.dateFormat(QLocale::ShortFormat));
}

// A written date pattern of numbers only (d or dd, M or MM, yyyy, and marks between
// them), taken apart once, so that the dates of a notes file are read without a
// pattern parse each. Empty when the pattern spells out a name or a two-digit year:
// those dates go the long way.
struct NumericDatePattern {
    struct Part {
        QChar field; // d, M or y; none for a literal
        QString literal;
    };
    std::vector<Part> parts;
};

NumericDatePattern numericDatePattern(const QString& written) {
    NumericDatePattern pattern;
    bool usable = true;
    forEachPatternPart(written, [&](QChar letter, const QString& part) {
        if (letter.isNull()) {
            const QString literal = QString(part).remove(u'\'');
            usable = usable && !literal.isEmpty() &&
                     std::none_of(literal.begin(), literal.end(),
                                  [](QChar c) { return c.isLetterOrNumber(); });
            pattern.parts.push_back({QChar(), literal});
        } else {
            usable = usable && (((letter == u'd' || letter == u'M') && part.size() <= 2) ||
                                (letter == u'y' && part.size() == 4));
            pattern.parts.push_back({letter, QString()});
        }
    });
    if (!usable)
        pattern.parts.clear();
    return pattern;
}

NumericDatePattern numericDatePatternOf(const QLocale& locale) {
    return numericDatePattern(writtenDatePattern(locale));
}

// What the written pattern, or the same with day and month of one digit, reads in
// Latin digits; nothing where neither would read a valid date.
std::optional<QDate> readNumericDate(QStringView text, const NumericDatePattern& pattern) {
    if (pattern.parts.empty())
        return std::nullopt;
    int day = 0, month = 0, year = 0;
    qsizetype at = 0;
    for (const NumericDatePattern::Part& part : pattern.parts) {
        if (part.field.isNull()) {
            if (!text.mid(at).startsWith(part.literal))
                return std::nullopt;
            at += part.literal.size();
            continue;
        }
        const qsizetype most = part.field == u'y' ? 4 : 2;
        int value = 0;
        qsizetype digits = 0;
        while (digits < most && at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            value = value * 10 + (text[at].unicode() - u'0');
            ++digits;
            ++at;
        }
        if (digits == 0 || (part.field == u'y' && digits != 4))
            return std::nullopt;
        (part.field == u'd' ? day : part.field == u'M' ? month : year) = value;
    }
    const QDate date(year, month, day);
    if (at != text.size() || !date.isValid())
        return std::nullopt;
    return date;
}

// The date pattern and the time conventions of the locale last asked for, kept for
// the next value: a notes file's dates are all read by the same locale.
template <typename Form> const Form& formFor(const QLocale& locale, Form (*make)(const QLocale&)) {
    thread_local std::optional<QLocale> madeFor;
    thread_local Form made;
    if (!madeFor || *madeFor != locale) {
        made = make(locale);
        madeFor = locale;
    }
    return made;
}

// Hand-written two-digit years: Qt reads them as 19yy; take the century that puts
// the year within fifty years of now, the nearer reading of a hand-written date.
QDate withNearCentury(QDate date) {
    if (date.isValid() && date.year() + 100 - QDate::currentDate().year() <= 50)
        return date.addYears(100);
    return date;
}

struct TimeConventions {
    QString separator = QStringLiteral(":");
    bool twelveHour = false;
    bool hourLeadingZero = true;
    bool markerFirst = false;
    QString am;
    QString pm;
};

TimeConventions conventionsOf(const QLocale& locale) {
    TimeConventions conventions;
    if (isCLocale(locale))
        return conventions;
    qsizetype hourAt = -1;
    qsizetype markerAt = -1;
    qsizetype position = 0;
    QChar hourLetter;
    bool afterHour = false;
    QString separator;
    forEachPatternPart(locale.timeFormat(QLocale::ShortFormat),
                       [&](QChar letter, const QString& part) {
                           if ((letter == u'h' || letter == u'H') && hourAt < 0) {
                               hourAt = position;
                               hourLetter = letter;
                               conventions.hourLeadingZero = part.size() == 2;
                               afterHour = true;
                           } else if ((letter == u'a' || letter == u'A') && markerAt < 0) {
                               markerAt = position;
                               afterHour = false;
                           } else if (letter.isNull() && afterHour) {
                               separator += QString(part).remove(u'\'');
                           } else {
                               afterHour = false;
                           }
                           ++position;
                       });
    if (!separator.isEmpty())
        conventions.separator = separator;
    conventions.am = locale.amText();
    conventions.pm = locale.pmText();
    const bool markersUsable = !conventions.am.isEmpty() && !conventions.pm.isEmpty() &&
                               conventions.am.compare(conventions.pm, Qt::CaseInsensitive) != 0;
    conventions.twelveHour = markerAt >= 0 && hourLetter == u'h' && markersUsable;
    conventions.markerFirst = markerAt >= 0 && markerAt < hourAt;
    return conventions;
}

std::optional<int> twoDigitNumber(QStringView text, int max) {
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

// Hours and minutes, seconds optional, with an optional day-half marker before or
// after; a text with a marker counts hours on a 12-hour clock.
std::optional<DateTimeValue> parseTimeBy(QStringView text, const TimeConventions& conventions) {
    std::optional<bool> afternoon;
    const QString* markers[] = {&conventions.am, &conventions.pm};
    for (const QString* marker : markers) {
        if (marker->isEmpty() || afternoon)
            continue;
        if (text.startsWith(*marker, Qt::CaseInsensitive)) {
            text = text.mid(marker->size()).trimmed();
            afternoon = marker == &conventions.pm;
        } else if (text.endsWith(*marker, Qt::CaseInsensitive)) {
            text = text.chopped(marker->size()).trimmed();
            afternoon = marker == &conventions.pm;
        }
    }
    // Two or three parts between the separators, read in place.
    QStringView parts[3];
    qsizetype count = 0;
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(conventions.separator, from);
        if (count == 3)
            return std::nullopt;
        parts[count++] = text.sliced(from, (at < 0 ? text.size() : at) - from);
        if (at < 0)
            break;
        from = at + conventions.separator.size();
    }
    if (count < 2)
        return std::nullopt;
    auto hours = twoDigitNumber(parts[0], afternoon ? 12 : 23);
    const auto minutes = twoDigitNumber(parts[1], 59);
    const auto seconds = count == 3 ? twoDigitNumber(parts[2], 59) : std::optional(0);
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    if (afternoon)
        *hours = *hours % 12 + (*afternoon ? 12 : 0);
    return dateTimeValueOf(QTime(*hours, *minutes, *seconds));
}

} // namespace

QLocale textFormLocale() {
    return localeOverride().value_or(QLocale::system());
}

void setTextFormLocale(const std::optional<QLocale>& locale) {
    localeOverride() = locale;
}

std::optional<qint32> parseInteger(QStringView text) {
    const qint64 value = parseIntegerUnits(text.utf16(), text.size());
    return value == NoInteger ? std::nullopt : std::optional(qint32(value));
}

namespace {

// Four to eight bytes as one word, the first at its lowest byte: two reads of four
// that overlap, and no byte read past them.
quint64 wordOf(const char* bytes, qsizetype size) {
    quint32 head = 0, tail = 0;
    std::memcpy(&head, bytes, 4);
    std::memcpy(&tail, bytes + size - 4, 4);
    return quint64(head) | quint64(tail) << (8 * (size - 4));
}

// The number that four to eight decimal digits make, or -1 where a byte is no digit:
// all eight places at once, the digits moved to the word's end and zeros put before.
qint64 eightDigitsAtOnce(const char* digits, qsizetype size) {
    const quint64 zeros = 0x3030303030303030ULL;
    quint64 word = wordOf(digits, size) << (8 * (8 - size));
    if (size < 8)
        word |= zeros >> (8 * size);
    const quint64 highNibbles = 0xF0F0F0F0F0F0F0F0ULL;
    if ((word & highNibbles) != zeros || ((word + 0x0606060606060606ULL) & highNibbles) != zeros)
        return -1;
    word -= zeros;
    word = word * 10 + (word >> 8); // each pair of digits in its lower byte
    const quint64 pairs = 0x000000FF000000FFULL;
    return qint64((((word & pairs) * (100 + (1000000ULL << 32))) +
                   (((word >> 16) & pairs) * (1 + (10000ULL << 32)))) >>
                  32);
}

// The number that one to three decimal digits make, or -1: the first, middle and last
// byte, each weighed by its place, with no branch on their number.
qint64 threeDigitsAtOnce(const char* digits, qsizetype size) {
    static constexpr unsigned Weights[4][3] = {{}, {1, 0, 0}, {10, 0, 1}, {100, 10, 1}};
    const unsigned first = unsigned(quint8(digits[0])) - '0';
    const unsigned middle = unsigned(quint8(digits[size / 2])) - '0';
    const unsigned last = unsigned(quint8(digits[size - 1])) - '0';
    if (std::max({first, middle, last}) > 9)
        return -1;
    const unsigned* weight = Weights[size];
    return qint64(first * weight[0] + middle * weight[1] + last * weight[2]);
}

} // namespace

qint64 parseIntegerBytes(QLatin1StringView text) {
    // The program writes plain decimal numbers of a few digits: read at once, with no
    // branch on each digit.
    const qsizetype size = text.size();
    if (size > 0 && size <= 8) {
        const qint64 value =
            size <= 3 ? threeDigitsAtOnce(text.data(), size) : eightDigitsAtOnce(text.data(), size);
        if (value >= 0)
            return value;
    }
    return parseIntegerUnits(text.data(), text.size());
}

QString formatInteger(qint32 value) {
    return QString::number(value);
}

QString formatBool(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString formatDate(DateTimeValue value, const QLocale& locale) {
    const QString pattern = writtenDatePattern(locale);
    return digitsLocale(pattern, locale).toString(dateOf(value), pattern);
}

namespace {

// The forms of the written pattern, the locale's own and the fallbacks, each read by
// Qt's parser; `nearCentury` tells whether the year was a hand-written two-digit one.
std::optional<QDate> readDateTheLongWay(const QString& trimmed, const QLocale& locale,
                                        bool& nearCentury) {
    const QString written = writtenDatePattern(locale);
    const QString own = locale.dateFormat(QLocale::ShortFormat);
    const bool twoDigitYear = !isCLocale(locale) && hasTwoDigitYear(own);
    nearCentury = false;
    QDate date;
    for (const QLocale& digits : {digitsLocale(written, locale), locale}) {
        for (const QString& pattern : {written, withoutLeadingZeros(written)}) {
            if (!date.isValid())
                date = digits.toDate(trimmed, pattern);
        }
        if (!date.isValid() && twoDigitYear) {
            date = withNearCentury(digits.toDate(trimmed, withoutLeadingZeros(own)));
            nearCentury = date.isValid();
        }
    }
    if (!date.isValid())
        date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The last date read the long way, and what it gave. A notes file repeats one date in
// every note whose reminder was never set, the zero date, and a file written under
// another locale than the reader's reaches it only through the fallbacks, a dozen
// pattern parses a value. A two-digit year depends on today and is not kept.
struct LastLongRead {
    std::optional<QLocale> locale;
    QString text;
    std::optional<QDate> date;
};

} // namespace

std::optional<DateTimeValue> parseDate(QStringView text, const QLocale& locale,
                                       bool* dependsOnToday) {
    if (dependsOnToday)
        *dependsOnToday = false;
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const auto date = readNumericDate(trimmed, formFor(locale, &numericDatePatternOf)))
        return dateTimeValueOf(*date);
    thread_local LastLongRead last;
    if (!last.locale || *last.locale != locale || last.text != trimmed) {
        bool nearCentury = false;
        const QString text = trimmed.toString();
        const std::optional<QDate> date = readDateTheLongWay(text, locale, nearCentury);
        if (nearCentury) {
            if (dependsOnToday)
                *dependsOnToday = true;
            return dateTimeValueOf(*date);
        }
        last = {locale, text, date};
    }
    if (!last.date)
        return std::nullopt;
    return dateTimeValueOf(*last.date);
}

QString formatTime(DateTimeValue value, const QLocale& locale) {
    const TimeConventions& conventions = formFor(locale, &conventionsOf);
    const QTime time = timeOf(value);
    int hours = time.hour();
    if (conventions.twelveHour)
        hours = hours % 12 == 0 ? 12 : hours % 12;
    const auto twoDigits = [](int number) {
        return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    };
    const QString hourText =
        conventions.hourLeadingZero ? twoDigits(hours) : QString::number(hours);
    const QString text = hourText + conventions.separator + twoDigits(time.minute()) +
                         conventions.separator + twoDigits(time.second());
    if (!conventions.twelveHour)
        return text;
    const QString& marker = time.hour() < 12 ? conventions.am : conventions.pm;
    return conventions.markerFirst ? marker + u' ' + text : text + u' ' + marker;
}

std::optional<DateTimeValue> parseTime(QStringView text, const QLocale& locale) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (auto value = parseTimeBy(trimmed, formFor(locale, &conventionsOf)))
        return value;
    const QTime iso = QTime::fromString(trimmed, Qt::ISODateWithMs);
    if (iso.isValid())
        return dateTimeValueOf(QTime(iso.hour(), iso.minute(), iso.second()));
    return parseTimeBy(trimmed, TimeConventions{});
}

} // namespace pinwell
