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

} // namespace pinwell
