// A wait for a moment of the system's real-time clock, as the clock on the wall
// reads it: the kernel ends it at that moment even when the clock was set past it
// in between, and says when the clock or the time zone was set or the system woke
// from sleep, so that whoever waits can count its moment again. Nothing runs while
// it waits.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace pinwell {

class WallClockTimer : public QObject {
    Q_OBJECT
public:
    explicit WallClockTimer(QObject* parent = nullptr);
    ~WallClockTimer() override;
    WallClockTimer(const WallClockTimer&) = delete;
    WallClockTimer& operator=(const WallClockTimer&) = delete;

    // Waits for that moment, in milliseconds since the epoch, in place of any
    // moment waited for before; a moment already past ends the wait at once (from
    // the message loop).
    void start(qint64 moment);
    void stop();
    bool isActive() const { return active; }
    qint64 moment() const { return deadline; }

signals:
    // The moment came; the timer stopped.
    void timeout();
    // The system clock or time zone was set, or the system woke from sleep: the
    // moment waited for may have come, or the moment wanted may have moved. The
    // timer stopped.
    void clockChanged();

private slots:
    // logind's PrepareForSleep: true as the system goes to sleep, false as it wakes.
    void whenSleepChanges(bool sleeping);

private:
    void whenReadable();
    void listenForWakeUps();

    int timerFd = -1;
    QSocketNotifier* notifier = nullptr;
    bool active = false;
    qint64 deadline = 0;
    bool listening = false;
};

} // namespace pinwell
