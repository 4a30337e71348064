/*
 * Gives reminders the local time from one replaceable source shared by all callers, or from the
 * system clock when none is set.
 */
#include "reminder_clock.h"

namespace pinwell {

namespace {

ReminderClock::Source& CurrentSource() {
    static ReminderClock::Source source;
    return source;
}

} // namespace

QDateTime ReminderClock::now() {
    const Source& source = CurrentSource();
    return source ? source() : QDateTime::currentDateTime();
}

void ReminderClock::setSource(Source source) {
    CurrentSource() = std::move(source);
}

} // namespace pinwell
