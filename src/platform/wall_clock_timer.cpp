#include "platform/wall_clock_timer.h"

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace pinwell {

namespace {

Q_LOGGING_CATEGORY(lcClock, "pinwell.clock", QtWarningMsg)

} // namespace

WallClockTimer::WallClockTimer(QObject* parent) : QObject(parent) {
    timerFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd < 0)
        return;
    notifier = new QSocketNotifier(timerFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &WallClockTimer::whenReadable);
}

WallClockTimer::~WallClockTimer() {
    delete notifier;
    if (timerFd >= 0)
        close(timerFd);
}

void WallClockTimer::start(qint64 moment) {
    if (timerFd < 0)
        return;
    listenForWakeUps();
    if (active && moment == deadline)
        return;
    // The epoch itself would disarm the timer; any moment that early is past.
    const qint64 at = std::max<qint64>(moment, 1);
    itimerspec when{};
    when.it_value.tv_sec = time_t(at / 1000);
    when.it_value.tv_nsec = long(at % 1000) * 1000000L;
    // Absolute on the real-time clock, so a clock set past the moment ends the wait
    // there and then; cancelled when the clock is set, so that the waiter hears of it.
    if (timerfd_settime(timerFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) != 0)
        return;
    active = true;
    deadline = moment;
}

void WallClockTimer::stop() {
    if (!active)
        return;
    active = false;
    const itimerspec disarmed{};
    timerfd_settime(timerFd, 0, &disarmed, nullptr);
}

void WallClockTimer::whenReadable() {
    std::uint64_t expirations = 0;
    const ssize_t got = read(timerFd, &expirations, sizeof expirations);
    if (got == ssize_t(sizeof expirations)) {
        active = false;
        emit timeout();
    } else if (got < 0 && errno == ECANCELED) {
        qCInfo(lcClock, "the system clock was set");
        stop();
        emit clockChanged();
    }
    // EAGAIN: the timer was set anew between the wake-up and the read.
}

void WallClockTimer::listenForWakeUps() {
    if (listening)
        return;
    listening = true;
    // Where there is no system bus, or no logind on it, the kernel's word on a set
    // clock is all there is.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected())
        bus.connect(QStringLiteral("org.freedesktop.login1"),
                    QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"),
                    QStringLiteral("PrepareForSleep"), this, SLOT(whenSleepChanges(bool)));
    // A reminder is due at a time of day where the user is: a new time zone moves
    // it, and the kernel does not tell of that. The zone is the link at
    // /etc/localtime, which is replaced, not edited, when it is set.
    static const QString zoneFile = QStringLiteral("/etc/localtime");
    auto* zone = new QFileSystemWatcher(this);
    zone->addPath(zoneFile);
    connect(zone, &QFileSystemWatcher::fileChanged, this, [this, zone] {
        if (!zone->files().contains(zoneFile))
            zone->addPath(zoneFile); // the old link went; the new one is watched
        qCInfo(lcClock, "the time zone was set");
        stop();
        emit clockChanged();
    });
}

void WallClockTimer::whenSleepChanges(bool sleeping) {
    if (sleeping)
        return;
    qCInfo(lcClock, "the system woke from sleep");
    stop();
    emit clockChanged();
}

} // namespace pinwell
