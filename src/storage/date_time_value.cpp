#include "storage/date_time_value.h"

#include <algorithm>
#include <cmath>

namespace pinwell {

namespace {

constexpr double MsecsPerDay = 86400000.0;

// The time part in milliseconds; a fraction that rounds up to a whole day is kept
// inside the day rather than moving the date.
int msecsOfDay(DateTimeValue value) {
    if (!std::isfinite(value))
        return 0;
    double whole = 0;
    const double fraction = std::fabs(std::modf(value, &whole));
    const auto msecs = static_cast<int>(std::llround(fraction * MsecsPerDay));
    return std::min(msecs, static_cast<int>(MsecsPerDay) - 1);
}

} // namespace

QDate dateOf(DateTimeValue value) {
    // A value no calendar holds (NaN, infinity, beyond QDate's range) counts as the
    // epoch rather than as an undefined conversion.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return dateTimeEpoch();
    return dateTimeEpoch().addDays(static_cast<qint64>(std::trunc(value)));
}

QTime timeOf(DateTimeValue value) {
    return QTime::fromMSecsSinceStartOfDay(msecsOfDay(value));
}

QDateTime dateTimeOf(DateTimeValue value) {
    return QDateTime(dateOf(value), timeOf(value));
}

DateTimeValue dateTimeValueOf(const QDate& date) {
    return static_cast<DateTimeValue>(dateTimeEpoch().daysTo(date));
}

DateTimeValue dateTimeValueOf(const QTime& time) {
    return time.msecsSinceStartOfDay() / MsecsPerDay;
}

DateTimeValue dateTimeValueOf(const QDateTime& dateTime) {
    const DateTimeValue days = dateTimeValueOf(dateTime.date());
    const DateTimeValue timeOfDay = dateTimeValueOf(dateTime.time());
    return days < 0 ? days - timeOfDay : days + timeOfDay;
}

} // namespace pinwell
