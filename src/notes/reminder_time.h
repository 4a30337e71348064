// When a reminder falls due, and the moment a quick reminder sets.
#pragma once

#include "storage/note_record.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace pinwell {

// Due once now's year, month, day, hour, minute and second, compared in that
// order, are not less than the alarm's; milliseconds on either side are dropped.
bool isReminderDue(QDate alarmDate, QTime alarmTime, const QDateTime& now);

// The same test on a note's stored fields: only the calendar date of alarmDate
// and the time of day of alarmTime count.
bool isReminderDue(DateTimeValue alarmDate, DateTimeValue alarmTime, const QDateTime& now);

struct AlarmMoment {
    DateTimeValue date = 0; // FAlarmDate
    DateTimeValue time = 0; // FAlarmTime
};

// A quick reminder's moment: now plus the delay, milliseconds kept. Both fields
// hold the whole moment, so a delay past midnight lands on the next day's date.
AlarmMoment quickReminderMoment(const QDateTime& now, int delayMinutes);

} // namespace pinwell
