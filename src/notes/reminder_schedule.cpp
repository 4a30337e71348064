#include "notes/reminder_schedule.h"

#include <algorithm>

namespace pinwell {

namespace {

constexpr qint64 DayMSecs = 24 * 60 * 60 * 1000;

} // namespace

std::optional<qint64> firstDueMoment(QDate alarmDate, QTime alarmTime, qint64 notBefore) {
    const auto dueAt = [&](qint64 moment) {
        return isReminderDue(alarmDate, alarmTime, QDateTime::fromMSecsSinceEpoch(moment));
    };
    if (dueAt(notBefore))
        return notBefore;
    // An alarm time that is no time of day compares below midnight: due as the day
    // begins.
    const QTime clock = alarmTime.isValid()
                            ? QTime(alarmTime.hour(), alarmTime.minute(), alarmTime.second())
                            : QTime(0, 0);
    const QDateTime asRead(alarmDate, clock, Qt::UTC);
    if (!asRead.isValid())
        return std::nullopt;
    const qint64 read = asRead.toMSecsSinceEpoch();

    // The local clock reads the alarm's fields at the moment that is their reading
    // less the offset from UTC in force then; around a change of the offset, either
    // offset may be the one, so each is tried and the earliest that is due wins.
    std::optional<qint64> first;
    for (qint64 probe : {read - DayMSecs, read, read + DayMSecs}) {
        const qint64 offset = QDateTime::fromMSecsSinceEpoch(probe).offsetFromUtc() * 1000LL;
        const qint64 moment = read - offset;
        if (moment > notBefore && (!first || moment < *first) && dueAt(moment))
            first = moment;
    }
    if (!first)
        return std::nullopt;
    // Past the alarm's reading: the clock was put forward over it, and it fell due
    // the moment it jumped, somewhere in the stretch skipped.
    const auto reading = [](qint64 moment) {
        return moment + QDateTime::fromMSecsSinceEpoch(moment).offsetFromUtc() * 1000LL;
    };
    const qint64 overshoot = reading(*first) - read;
    if (overshoot > 0) {
        qint64 notDue = std::max(notBefore, *first - overshoot);
        qint64 due = *first;
        if (dueAt(notDue))
            return first;
        while (due - notDue > 1) {
            const qint64 middle = notDue + (due - notDue) / 2;
            (dueAt(middle) ? due : notDue) = middle;
        }
        first = due;
    }
    return first;
}

} // namespace pinwell
