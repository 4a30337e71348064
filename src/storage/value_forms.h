// The text forms of the values kept in the notes file: integers, booleans, dates and
// times, in the user's own regional conventions.
#pragma once

#include "storage/note_record.h"

#include <QLatin1StringView>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <limits>
#include <optional>

namespace pinwell {

// The locale whose date and time conventions the file uses: QLocale::system(),
// which follows LC_TIME, unless a test has set another.
QLocale textFormLocale();
void setTextFormLocale(const std::optional<QLocale>& locale);

// Reads an integer as stored notes files write it: optional blanks, then an optional sign and
// decimal digits, or a hex number of 1 to 8 digits behind "$", "x", "X", "0x" or "0X"
// (eight digits from 8 up are negative). Anything else, or a number that does not fit
// in 32 bits, is no integer.
std::optional<qint32> parseInteger(QStringView text);
// The same from bytes as Latin-1 (for ASCII, the same text in every encoding the
// notes file has), NoInteger where they hold none: a plain number, not an optional
// that the processor would put together in memory at every return.
constexpr qint64 NoInteger = std::numeric_limits<qint64>::min();
qint64 parseIntegerBytes(QLatin1StringView text);
QString formatInteger(qint32 value);

// "1" or "0"; read as an integer, any non-zero number being true
// (IniSnapshot::boolValue).
QString formatBool(bool value);

// The calendar date of the value in the locale's short date pattern, with a four-digit
// year so that the zero date (30 December 1899) reads back as itself, and in Latin
// digits unless the pattern spells out month or day names. Under the C
// locale, which has no numeric pattern of its own, the form is ISO's "yyyy-MM-dd".
QString formatDate(DateTimeValue value, const QLocale& locale);

// Reads the locale's form; failing that ISO 8601 ("yyyy-MM-dd") and the Russian
// "dd.MM.yyyy" in which older files were written. The result is a whole day count.
// `dependsOnToday`, when given, tells whether the result does: a hand-written
// two-digit year is read as the one within fifty years of now.
std::optional<DateTimeValue> parseDate(QStringView text, const QLocale& locale,
                                       bool* dependsOnToday = nullptr);

// The time of day to the second: hours, minutes and seconds joined by the locale's
// time separator, hours with a leading zero only where the locale has one, and the
// locale's day-half marker on a 12-hour clock. Under the C locale: "HH:mm:ss".
QString formatTime(DateTimeValue value, const QLocale& locale);

// Reads the locale's form; failing that ISO 8601 and the Russian "H:mm:ss". The
// result is a fraction of a day.
std::optional<DateTimeValue> parseTime(QStringView text, const QLocale& locale);

} // namespace pinwell
