/*
 * Decides whether an alarm has come due and computes the moment of a quick reminder. The overload
 * for stored fields unpacks them and defers to the calendar one, so the comparison exists once.
 */
#include "notes/reminder_time.h"

#include "storage/date_time_value.h"

#include <tuple>

namespace pinwell {

bool isReminderDue(QDate alarmDate, QTime alarmTime, const QDateTime& now) {
    const QDate today = now.date();
    const QTime clock = now.time();
    // Tuples compare from the first field on, so a later day is due even at an earlier hour. An
    // invalid alarm date has year 0 and therefore counts as due.
    const auto nowFields = std::make_tuple(today.year(), today.month(), today.day(), clock.hour(),
                                           clock.minute(), clock.second());
    const auto alarmFields =
        std::make_tuple(alarmDate.year(), alarmDate.month(), alarmDate.day(), alarmTime.hour(),
                        alarmTime.minute(), alarmTime.second());
    return nowFields >= alarmFields;
}

bool isReminderDue(DateTimeValue alarmDate, DateTimeValue alarmTime, const QDateTime& now) {
    return isReminderDue(dateOf(alarmDate), timeOf(alarmTime), now);
}

AlarmMoment quickReminderMoment(const QDateTime& now, int delayMinutes) {
    // Wall-clock arithmetic, as on the clock face: a daylight-saving change
    // inside the delay does not shift the moment.
    const QDateTime wallClock(now.date(), now.time(), Qt::UTC);
    // Widened before multiplying, so a large delay cannot overflow int.
    const DateTimeValue moment = dateTimeValueOf(wallClock.addSecs(qint64(delayMinutes) * 60));
    return {moment, moment};
}

} // namespace pinwell
