#include "storage/date_time_value.h"

#include <algorithm>
#include <cmath>

namespace pinwell {

namespace {

constexpr double kMsecsPerDay = 86400000.0;

// The time part in milliseconds; a fraction that rounds up to a whole day is kept
// inside the day rather than moving the date.
int MsecsOfDay(DateTimeValue value) {
    if (!std::isfinite(value))
        return 0;
    double whole = 0;
    const double fraction = std::fabs(std::modf(value, &whole));
    const auto msecs = static_cast<int>(std::llround(fraction * kMsecsPerDay));
    return std::min(msecs, static_cast<int>(kMsecsPerDay) - 1);
}

} // namespace

QDate DateOf(DateTimeValue value) {
    // A value no calendar holds (NaN, infinity, beyond QDate's range) counts as the
    // epoch rather than as an undefined conversion.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return DateTimeEpoch();
    return DateTimeEpoch().addDays(static_cast<qint64>(std::trunc(value)));
}

QTime TimeOf(DateTimeValue value) {
    return QTime::fromMSecsSinceStartOfDay(MsecsOfDay(value));
}

QDateTime DateTimeOf(DateTimeValue value) {
    return QDateTime(DateOf(value), TimeOf(value));
}

DateTimeValue DateTimeValueOf(const QDate& date) {
    return static_cast<DateTimeValue>(DateTimeEpoch().daysTo(date));
}

DateTimeValue DateTimeValueOf(const QTime& time) {
    return time.msecsSinceStartOfDay() / kMsecsPerDay;
}

DateTimeValue DateTimeValueOf(const QDateTime& dateTime) {
    const DateTimeValue days = DateTimeValueOf(dateTime.date());
    const DateTimeValue timeOfDay = DateTimeValueOf(dateTime.time());
    return days < 0 ? days - timeOfDay : days + timeOfDay;
}

} // namespace pinwell
