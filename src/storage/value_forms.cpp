#include "storage/value_forms.h"

#include "storage/date_time_value.h"

#include <QDate>
#include <QTime>
#include <limits>

namespace pinwell {

namespace {

std::optional<QLocale>& LocaleOverride() {
    static std::optional<QLocale> locale;
    return locale;
}

// Known by its date pattern rather than its language: the system locale takes its
// language from LANG or LC_NUMERIC but its date and time patterns from LC_TIME.
bool IsCLocale(const QLocale& locale) {
    return locale.dateFormat(QLocale::ShortFormat) == QLocale::c().dateFormat(QLocale::ShortFormat);
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

std::optional<qint32> ParseHex(QStringView digits) {
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (QChar c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<quint32>(digit);
    }
    return static_cast<qint32>(value);
}

std::optional<qint32> ParseDecimal(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

// Walks a Qt date-time pattern, handing each run of one pattern letter, or each
// literal, to the visitor; quoted text is literal.
template <typename Visitor> void ForEachPatternPart(const QString& pattern, Visitor visit) {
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
QString WidenYear(const QString& pattern) {
    QString wide;
    ForEachPatternPart(pattern, [&](QChar letter, const QString& part) {
        wide += letter == u'y' && part.size() == 2 ? QStringLiteral("yyyy") : part;
    });
    return wide;
}

// The same pattern with day and month accepting one digit or two.
QString WithoutLeadingZeros(const QString& pattern) {
    QString loose;
    ForEachPatternPart(pattern, [&](QChar letter, const QString& part) {
        const bool padded = (letter == u'd' || letter == u'M') && part.size() == 2;
        loose += padded ? QString(letter) : part;
    });
    return loose;
}

bool HasTwoDigitYear(const QString& pattern) {
    bool found = false;
    ForEachPatternPart(pattern, [&](QChar letter, const QString& part) {
        found = found || (letter == u'y' && part.size() == 2);
    });
    return found;
}

// Numbers are written in Latin digits, as the notes files hold them and as Qt
// reads back reliably; only patterns that spell out names need the locale itself.
QLocale DigitsLocale(const QString& pattern, const QLocale& locale) {
    bool names = false;
    ForEachPatternPart(pattern, [&](QChar letter, const QString& part) {
        names = names || ((letter == u'M' || letter == u'd') && part.size() > 2) ||
                letter == u'a' || letter == u'A';
    });
    return names ? locale : QLocale::c();
}

QString WrittenDatePattern(const QLocale& locale) {
    if (IsCLocale(locale))
        return QStringLiteral("yyyy-MM-dd");
    return WidenYear(locale.dateFormat(QLocale::ShortFormat));
}

// Hand-written two-digit years: Qt reads them as 19yy; take the century that puts
// the year within fifty years of now, the nearer reading of a hand-written date.
QDate WithNearCentury(QDate date) {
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

TimeConventions ConventionsOf(const QLocale& locale) {
    TimeConventions conventions;
    if (IsCLocale(locale))
        return conventions;
    qsizetype hourAt = -1;
    qsizetype markerAt = -1;
    qsizetype position = 0;
    QChar hourLetter;
    bool afterHour = false;
    QString separator;
    ForEachPatternPart(locale.timeFormat(QLocale::ShortFormat),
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

std::optional<int> TwoDigitNumber(QStringView text, int max) {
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
std::optional<DateTimeValue> ParseTimeBy(QString text, const TimeConventions& conventions) {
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
    const QStringList parts = text.split(conventions.separator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    auto hours = TwoDigitNumber(parts[0], afternoon ? 12 : 23);
    const auto minutes = TwoDigitNumber(parts[1], 59);
    const auto seconds = parts.size() == 3 ? TwoDigitNumber(parts[2], 59) : std::optional(0);
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    if (afternoon)
        *hours = *hours % 12 + (*afternoon ? 12 : 0);
    return DateTimeValueOf(QTime(*hours, *minutes, *seconds));
}

} // namespace

QLocale TextFormLocale() {
    return LocaleOverride().value_or(QLocale::system());
}

void SetTextFormLocale(const std::optional<QLocale>& locale) {
    LocaleOverride() = locale;
}

std::optional<qint32> ParseInteger(const QString& text) {
    QStringView rest(text);
    while (!rest.isEmpty() && (rest.front() == u' ' || rest.front() == u'\t'))
        rest = rest.mid(1);
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        return ParseHex(rest.mid(2));
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        return ParseHex(rest.mid(1));
    return ParseDecimal(rest);
}

QString FormatInteger(qint32 value) {
    return QString::number(value);
}

QString FormatBool(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<bool> ParseBool(const QString& text) {
    const auto number = ParseInteger(text);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

QString FormatDate(DateTimeValue value, const QLocale& locale) {
    const QString pattern = WrittenDatePattern(locale);
    return DigitsLocale(pattern, locale).toString(DateOf(value), pattern);
}

std::optional<DateTimeValue> ParseDate(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString written = WrittenDatePattern(locale);
    const QString own = locale.dateFormat(QLocale::ShortFormat);
    const bool twoDigitYear = !IsCLocale(locale) && HasTwoDigitYear(own);
    QDate date;
    for (const QLocale& digits : {DigitsLocale(written, locale), locale}) {
        for (const QString& pattern : {written, WithoutLeadingZeros(written)}) {
            if (!date.isValid())
                date = digits.toDate(trimmed, pattern);
        }
        if (!date.isValid() && twoDigitYear)
            date = WithNearCentury(digits.toDate(trimmed, WithoutLeadingZeros(own)));
    }
    if (!date.isValid())
        date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return DateTimeValueOf(date);
}

QString FormatTime(DateTimeValue value, const QLocale& locale) {
    const TimeConventions conventions = ConventionsOf(locale);
    const QTime time = TimeOf(value);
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

std::optional<DateTimeValue> ParseTime(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (auto value = ParseTimeBy(trimmed, ConventionsOf(locale)))
        return value;
    const QTime iso = QTime::fromString(trimmed, Qt::ISODateWithMs);
    if (iso.isValid())
        return DateTimeValueOf(QTime(iso.hour(), iso.minute(), iso.second()));
    return ParseTimeBy(trimmed, TimeConventions{});
}

} // namespace pinwell
