#include "platform/wall_clock_timer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace pinwell;

// A wait for a moment of the wall clock hears from logind when the system wakes from
// sleep, and counts its moment again. There is no suspending a test machine: a
// dbus-daemon of the test's own stands in for the system bus, the test takes logind's
// name on it and sends what logind sends around a sleep.
class TestWallClockTimer : public QObject {
    Q_OBJECT

    QProcess bus;
    QString address;

    // Sends PrepareForSleep from a connection of its own, holding logind's name or not.
    void sendPrepareForSleep(const QString& connectionName, bool sleeping) {
        QDBusConnection sender = QDBusConnection::connectToBus(address, connectionName);
        QVERIFY(sender.isConnected());
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        signal << sleeping;
        QVERIFY(sender.send(signal));
    }

private slots:
    void initTestCase() {
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
        QVERIFY2(bus.waitForStarted(), "dbus-daemon is needed");
        QVERIFY(bus.waitForReadyRead(10000));
        address = QString::fromUtf8(bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
        // Read by Qt when the program first asks for the system bus.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
        QDBusConnection logind = QDBusConnection::connectToBus(address, QStringLiteral("logind"));
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
        QDBusConnection::disconnectFromBus(QStringLiteral("someone else"));
        bus.kill();
        bus.waitForFinished();
    }

    void wakingFromSleepCountsTheMomentAgain() {
        WallClockTimer timer;
        QSignalSpy changed(&timer, &WallClockTimer::clockChanged);
        timer.start(QDateTime::currentMSecsSinceEpoch() + 3600 * 1000);
        QVERIFY(timer.isActive());
        // The bus has the timer's match rule once a round trip to it has been made.
        QVERIFY(QDBusConnection::systemBus().isConnected());
        QDBusConnection::systemBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));

        // Going to sleep is nothing to count again; the same words from anyone but
        // logind are nothing at all.
        sendPrepareForSleep(QStringLiteral("logind"), true);
        sendPrepareForSleep(QStringLiteral("someone else"), false);
        QVERIFY(!changed.wait(1000));
        QVERIFY(timer.isActive());

        sendPrepareForSleep(QStringLiteral("logind"), false);
        QVERIFY(changed.wait(5000));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!timer.isActive());
    }
};

QTEST_GUILESS_MAIN(TestWallClockTimer)
#include "test_wall_clock_timer.moc"
