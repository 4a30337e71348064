// Conversions between the file's day-count date-times and Qt's date and time types.
#pragma once

#include "storage/note_record.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace pinwell {

// The day a DateTimeValue of 0 stands for.
inline QDate DateTimeEpoch() {
    return QDate(1899, 12, 30);
}

// Whole days count the date; the fraction, taken without its sign, is the time of day.
// So -1.25 is 29 December 1899, 06:00, as stored notes files count.
QDate DateOf(DateTimeValue value);
QTime TimeOf(DateTimeValue value); // to the millisecond
QDateTime DateTimeOf(DateTimeValue value);

DateTimeValue DateTimeValueOf(const QDate& date); // midnight of that day
DateTimeValue DateTimeValueOf(const QTime& time); // that time on the epoch day
DateTimeValue DateTimeValueOf(const QDateTime& dateTime);

} // namespace pinwell
