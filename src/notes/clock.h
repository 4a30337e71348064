// The local clock that reminders read, replaceable so that tests can set the time.
#pragma once

#include <QDateTime>

#include <functional>

namespace pinwell {

using ClockSource = std::function<QDateTime()>;

// The current local date and time.
QDateTime localNow();

// Installs a clock (empty: the system's) and returns the one in place before.
ClockSource useClock(ClockSource source);

// Whether localNow() reads the system's clock: only then can a wait be left to the
// kernel's real-time clock. A replaced clock moves when its owner says so.
bool systemClockInUse();

} // namespace pinwell
