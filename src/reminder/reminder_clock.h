// The local clock that reminders read, replaceable so that tests can set the time.
#pragma once

#include <QDateTime>

#include <functional>

namespace pinwell {

class ReminderClock {
public:
    using Source = std::function<QDateTime()>;

    // The current local date and time.
    static QDateTime now();

    // Replaces the clock; an empty source restores the system clock.
    static void setSource(Source source);
};

} // namespace pinwell
