// The moment each armed reminder falls due and the one wait across them all,
// on the local clock of a zone that puts its clocks forward and back.
#include "notes/reminder_schedule.h"
#include "storage/date_time_value.h"

#include <QtTest>

#include <ctime>

using namespace pinwell;

namespace {

QDateTime local(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

DateTimeValue valueOf(const QDateTime& moment) {
    return dateTimeValueOf(moment);
}

} // namespace

class TestReminderSchedule : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Central Europe: forward from 02:00 to 03:00 on 31 March 2024, back from
        // 03:00 to 02:00 on 27 October 2024.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        QCOMPARE(local(2024, 1, 10, 12, 0, 0).offsetFromUtc(), 3600);
    }

    void firstDueMoment_data() {
        QTest::addColumn<QDateTime>("alarm");
        QTest::addColumn<QDateTime>("notBefore");
        QTest::addColumn<QDateTime>("due"); // invalid: none
        const QDateTime morning = local(2024, 5, 6, 9, 0, 0, 250);
        QTest::newRow("later today, its second")
            << local(2024, 5, 6, 10, 50, 30, 700) << morning << local(2024, 5, 6, 10, 50, 30);
        QTest::newRow("yesterday at a time still to come: at once")
            << local(2024, 5, 5, 23, 0, 0) << morning << morning;
        QTest::newRow("in this very second: at once")
            << local(2024, 5, 6, 9, 0, 0, 900) << morning << morning;
        QTest::newRow("tomorrow at midnight")
            << local(2024, 5, 7, 0, 0, 0) << morning << local(2024, 5, 7, 0, 0, 0);
        QTest::newRow("a time skipped when the clock goes forward: as it jumps")
            << local(2024, 3, 31, 2, 30, 0) << local(2024, 3, 31, 1, 0, 0)
            << utc(2024, 3, 31, 1, 0, 0).toLocalTime();
        QTest::newRow("the hour after the jump")
            << local(2024, 3, 31, 3, 30, 0) << local(2024, 3, 31, 1, 0, 0)
            << utc(2024, 3, 31, 1, 30, 0).toLocalTime();
        QTest::newRow("a time read twice when the clock goes back: the first")
            << local(2024, 10, 27, 2, 30, 0) << local(2024, 10, 27, 1, 0, 0)
            << utc(2024, 10, 27, 0, 30, 0).toLocalTime();
        QTest::newRow("the second reading, once the clock went back over the first")
            << local(2024, 10, 27, 2, 30, 0) << utc(2024, 10, 27, 1, 10, 0).toLocalTime()
            << utc(2024, 10, 27, 1, 30, 0).toLocalTime();
    }
    void firstDueMoment() {
        QFETCH(QDateTime, alarm);
        QFETCH(QDateTime, notBefore);
        QFETCH(QDateTime, due);
        const std::optional<qint64> moment =
            pinwell::firstDueMoment(alarm.date(), alarm.time(), notBefore.toMSecsSinceEpoch());
        QVERIFY(moment);
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(*moment, Qt::UTC), due.toUTC());
        // The due test agrees: due then, and not a millisecond before.
        const QDateTime then = QDateTime::fromMSecsSinceEpoch(*moment);
        QVERIFY(isReminderDue(alarm.date(), alarm.time(), then));
        if (*moment > notBefore.toMSecsSinceEpoch())
            QVERIFY(!isReminderDue(alarm.date(), alarm.time(), then.addMSecs(-1)));
    }

    void earliestFirstAcrossSeveral() {
        ReminderSchedule<QString> schedule;
        const QDateTime now = local(2024, 5, 6, 9, 0, 0);
        QVERIFY(!schedule.earliest());
        schedule.arm("late", valueOf(local(2024, 5, 6, 18, 0, 0)),
                     valueOf(local(2024, 5, 6, 18, 0, 0)), now);
        schedule.arm("soon", valueOf(local(2024, 5, 6, 9, 30, 0)),
                     valueOf(local(2024, 5, 6, 9, 30, 0)), now);
        schedule.arm("also soon", valueOf(local(2024, 5, 6, 9, 30, 0)),
                     valueOf(local(2024, 5, 6, 9, 30, 0, 800)), now);
        schedule.arm("noon", valueOf(local(2024, 5, 6, 12, 0, 0)),
                     valueOf(local(2024, 5, 6, 12, 0, 0)), now);
        QCOMPARE(schedule.earliest(), local(2024, 5, 6, 9, 30, 0).toMSecsSinceEpoch());
        QVERIFY(schedule.dueAt(local(2024, 5, 6, 9, 29, 59, 999)).isEmpty());
        // Both of that second at once, the others not.
        QList<QString> due = schedule.dueAt(local(2024, 5, 6, 9, 30, 0, 2));
        std::sort(due.begin(), due.end());
        QCOMPARE(due, QList<QString>({"also soon", "soon"}));
        // Due stays due until disarmed; then the next waits.
        QCOMPARE(schedule.dueAt(local(2024, 5, 6, 9, 30, 0, 2)).size(), 2);
        schedule.disarm("soon");
        schedule.disarm("also soon");
        QCOMPARE(schedule.earliest(), local(2024, 5, 6, 12, 0, 0).toMSecsSinceEpoch());
        // Moved earlier, it leads again; its old moment is gone.
        schedule.arm("late", valueOf(local(2024, 5, 6, 10, 0, 0)),
                     valueOf(local(2024, 5, 6, 10, 0, 0)), now);
        QCOMPARE(schedule.earliest(), local(2024, 5, 6, 10, 0, 0).toMSecsSinceEpoch());
        schedule.disarm("late");
        schedule.disarm("noon");
        QVERIFY(schedule.isEmpty());
        QVERIFY(!schedule.earliest());
    }

    // A clock jump forward makes due what it passed; one back makes nothing due
    // early, and the moments stay where they were.
    void clockJumps() {
        ReminderSchedule<QString> schedule;
        const QDateTime now = local(2024, 5, 6, 9, 0, 0);
        schedule.arm("ten", valueOf(local(2024, 5, 6, 10, 0, 0)),
                     valueOf(local(2024, 5, 6, 10, 0, 0)), now);
        schedule.arm("eleven", valueOf(local(2024, 5, 6, 11, 0, 0)),
                     valueOf(local(2024, 5, 6, 11, 0, 0)), now);
        schedule.arm("noon", valueOf(local(2024, 5, 6, 12, 0, 0)),
                     valueOf(local(2024, 5, 6, 12, 0, 0)), now);

        const QDateTime back = local(2024, 5, 6, 7, 0, 0);
        schedule.clockChanged(back);
        QVERIFY(schedule.dueAt(back).isEmpty());
        QCOMPARE(schedule.earliest(), local(2024, 5, 6, 10, 0, 0).toMSecsSinceEpoch());

        const QDateTime forward = local(2024, 5, 6, 11, 20, 0);
        schedule.clockChanged(forward);
        QList<QString> due = schedule.dueAt(forward);
        std::sort(due.begin(), due.end());
        QCOMPARE(due, QList<QString>({"eleven", "ten"}));
        schedule.disarm("ten");
        schedule.disarm("eleven");
        QCOMPARE(schedule.earliest(), local(2024, 5, 6, 12, 0, 0).toMSecsSinceEpoch());
    }

    // Armed in the first pass of the hour the clock goes back over, for the
    // second: the first reading has passed without the due test holding, so it
    // waits for the second reading instead of asking again and again.
    void momentPassedWithoutTheDueTest() {
        ReminderSchedule<QString> schedule;
        const QDateTime firstPass = utc(2024, 10, 27, 0, 10, 0).toLocalTime();
        schedule.arm("half past two", valueOf(local(2024, 10, 27, 2, 30, 0)),
                     valueOf(local(2024, 10, 27, 2, 30, 0)), firstPass);
        QCOMPARE(schedule.earliest(), utc(2024, 10, 27, 0, 30, 0).toMSecsSinceEpoch());
        // The clock is set back into the second pass before it fired, and the
        // schedule is not told.
        const QDateTime secondPass = utc(2024, 10, 27, 1, 10, 0).toLocalTime();
        QCOMPARE(secondPass.time(), QTime(2, 10));
        QVERIFY(schedule.dueAt(secondPass).isEmpty());
        QCOMPARE(schedule.earliest(), utc(2024, 10, 27, 1, 30, 0).toMSecsSinceEpoch());
    }
};

QTEST_GUILESS_MAIN(TestReminderSchedule)
#include "test_reminder_schedule.moc"
