// NoteBoard and the notes' reminders: one timer for the earliest moment any armed
// reminder falls due, instead of a check in each note, so that nothing runs while
// the reminders wait. It waits on the system's real-time clock, which the kernel
// ends at that moment even when the clock is set past it, and is counted again
// whenever a reminder changes, the clock is set or the system wakes from sleep.
#include "note/note_board.h"

#include "note/note_window.h"
#include "notes/clock.h"
#include "platform/wall_clock_timer.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace pinwell {

namespace {

// The due test counts whole seconds of the local clock; a few milliseconds into
// the due second it holds whatever the clock's rounding.
constexpr qint64 DueMargin = 3;

} // namespace

bool NoteBoard::waitsForReminder(const NoteWindow* note) const {
    return reminders.contains(const_cast<NoteWindow*>(note));
}

std::optional<QDateTime> NoteBoard::reminderTimerMoment() const {
    if (wallClock && wallClock->isActive())
        return QDateTime::fromMSecsSinceEpoch(wallClock->moment());
    if (replacedClockTimer && replacedClockTimer->isActive())
        return QDateTime::fromMSecsSinceEpoch(replacedClockMoment);
    return std::nullopt;
}

void NoteBoard::recheckReminders() {
    reminders.clockChanged(localNow());
    fireDueReminders();
}

void NoteBoard::followReminder(NoteWindow* note) {
    if (note->reminderArmed())
        reminders.arm(note, note->reminderDate(), note->reminderTime(), localNow());
    else
        reminders.disarm(note);
    waitForNextReminder();
}

void NoteBoard::forgetReminder(NoteWindow* note) {
    if (!reminders.contains(note))
        return;
    reminders.disarm(note);
    waitForNextReminder();
}

void NoteBoard::waitForNextReminder() {
    if (remindersHeld)
        return;
    const std::optional<qint64> next = reminders.earliest();
    if (!systemClockInUse()) {
        if (wallClock)
            wallClock->stop();
        if (!replacedClockTimer) {
            replacedClockTimer = new QTimer(this);
            replacedClockTimer->setSingleShot(true);
            replacedClockTimer->setTimerType(Qt::PreciseTimer);
            connect(replacedClockTimer, &QTimer::timeout, this, &NoteBoard::fireDueReminders);
        }
        if (!next) {
            replacedClockTimer->stop();
            return;
        }
        // A replaced clock may stand still: the span is counted from its reading,
        // and a moment beyond a QTimer's reach is counted again when it is reached.
        replacedClockMoment = *next + DueMargin;
        const qint64 span = replacedClockMoment - localNow().toMSecsSinceEpoch();
        replacedClockTimer->start(
            int(std::clamp<qint64>(span, 0, std::numeric_limits<int>::max())));
        return;
    }
    if (replacedClockTimer)
        replacedClockTimer->stop();
    if (!next) {
        if (wallClock)
            wallClock->stop();
        return;
    }
    if (!wallClock) {
        wallClock = new WallClockTimer(this);
        connect(wallClock, &WallClockTimer::timeout, this, &NoteBoard::fireDueReminders);
        connect(wallClock, &WallClockTimer::clockChanged, this, &NoteBoard::recheckReminders);
    }
    wallClock->start(*next + DueMargin);
}

void NoteBoard::fireDueReminders() {
    // Every note due in this second at once; a firing disarms its note, which
    // takes it out of the wait.
    for (NoteWindow* note : reminders.dueAt(localNow())) {
        if (!reminders.contains(note))
            continue;
        if (note->reminderArmed())
            note->fireReminder();
        else
            reminders.disarm(note);
    }
    waitForNextReminder();
}

} // namespace pinwell
