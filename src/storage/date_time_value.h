// Conversions between the file's day-count date-times and Qt's date and time types.
#pragma once

#include "storage/note_record.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace pinwell {

// The day a DateTimeValue of 0 stands for.
inline QDate dateTimeEpoch() {
    return QDate(1899, 12, 30);
}

// Whole days count the date; the fraction, taken without its sign, is the time of day.
// So -1.25 is 29 December 1899, 06:00, as stored notes files count.
QDate dateOf(DateTimeValue value);
QTime timeOf(DateTimeValue value); // to the millisecond
QDateTime dateTimeOf(DateTimeValue value);

DateTimeValue dateTimeValueOf(const QDate& date); // midnight of that day
DateTimeValue dateTimeValueOf(const QTime& time); // that time on the epoch day
DateTimeValue dateTimeValueOf(const QDateTime& dateTime);

} // namespace pinwell
