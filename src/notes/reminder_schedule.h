// One wait for every armed reminder: the moment each falls due on the local clock,
// the earliest of them, and which are due when that moment comes. The due test
// itself (isReminderDue) decides; the moments only say when to ask it.
#pragma once

#include "notes/reminder_time.h"
#include "storage/date_time_value.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>
#include <set>
#include <utility>

namespace pinwell {

// The first moment, in milliseconds since the epoch, not before notBefore at which
// the reminder of that date and time is due on the local clock: notBefore itself
// when it is due already; on a day the clock is put forward over the alarm's time,
// the moment it is put forward; on a day it is put back, the first of the two
// moments that read the alarm's time. None when no moment the clock can tell is.
std::optional<qint64> firstDueMoment(QDate alarmDate, QTime alarmTime, qint64 notBefore);

// Key names what holds each reminder (a note); ordered and hashable.
template <typename Key> class ReminderSchedule {
public:
    // Arms or moves the reminder of key; now is the clock's reading.
    void arm(const Key& key, DateTimeValue alarmDate, DateTimeValue alarmTime,
             const QDateTime& now) {
        disarm(key);
        entries.insert(key, Entry{dateOf(alarmDate), timeOf(alarmTime), std::nullopt});
        rearm(key, now.toMSecsSinceEpoch());
    }
    void disarm(const Key& key) {
        const auto found = entries.constFind(key);
        if (found == entries.cend())
            return;
        if (found->moment)
            byMoment.erase({*found->moment, key});
        entries.erase(found);
    }
    bool contains(const Key& key) const { return entries.contains(key); }
    bool isEmpty() const { return entries.isEmpty(); }

    // The earliest moment a reminder falls due, in milliseconds since the epoch.
    std::optional<qint64> earliest() const {
        if (byMoment.empty())
            return std::nullopt;
        return byMoment.begin()->first;
    }

    // The reminders due now, earliest first; they stay armed until disarmed. One
    // whose moment has come while its due test does not hold (the clock was put
    // back over it since) waits for its next moment.
    QList<Key> dueAt(const QDateTime& now) {
        const qint64 nowMSecs = now.toMSecsSinceEpoch();
        QList<Key> due;
        QList<Key> later;
        for (auto at = byMoment.begin(); at != byMoment.end() && at->first <= nowMSecs; ++at) {
            const Entry& entry = entries[at->second];
            if (isReminderDue(entry.date, entry.time, now))
                due.append(at->second);
            else
                later.append(at->second);
        }
        for (const Key& key : later)
            rearm(key, nowMSecs);
        return due;
    }

    // The clock was set: every moment again from now, which may be earlier than
    // the moments counted from before.
    void clockChanged(const QDateTime& now) {
        const qint64 nowMSecs = now.toMSecsSinceEpoch();
        for (const Key& key : entries.keys())
            rearm(key, nowMSecs);
    }

private:
    struct Entry {
        QDate date;
        QTime time;
        std::optional<qint64> moment;
    };

    void rearm(const Key& key, qint64 nowMSecs) {
        Entry& entry = entries[key];
        if (entry.moment)
            byMoment.erase({*entry.moment, key});
        entry.moment = firstDueMoment(entry.date, entry.time, nowMSecs);
        if (entry.moment)
            byMoment.emplace(*entry.moment, key);
    }

    QHash<Key, Entry> entries;
    std::set<std::pair<qint64, Key>> byMoment;
};

} // namespace pinwell
