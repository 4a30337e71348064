/*
 * Routes time readings through one shared source, so a replaced clock takes effect from the next
 * call.
 */
#include "notes/clock.h"

namespace pinwell {

namespace {

ClockSource& currentSource() {
    static ClockSource source;
    return source;
}

} // namespace

QDateTime localNow() {
    const ClockSource& source = currentSource();
    return source ? source() : QDateTime::currentDateTime();
}

bool systemClockInUse() {
    return !currentSource();
}

ClockSource useClock(ClockSource source) {
    // Handing the returned source back later restores the earlier clock, even an empty one.
    return std::exchange(currentSource(), std::move(source));
}

} // namespace pinwell
