#include "notes/clock.h"

namespace pinwell {

namespace {

ClockSource& CurrentSource() {
    static ClockSource source;
    return source;
}

} // namespace

QDateTime LocalNow() {
    const ClockSource& source = CurrentSource();
    return source ? source() : QDateTime::currentDateTime();
}

ClockSource UseClock(ClockSource source) {
    return std::exchange(CurrentSource(), std::move(source));
}

} // namespace pinwell
