// The due test and quick-reminder moments, driven by a clock the test sets.
#include "notes/clock.h"
#include "notes/reminder_time.h"
#include "storage/date_time_value.h"

#include <QtTest>

using namespace pinwell;

namespace {

// Builds a local time, QDateTime's default when no zone is given. Milliseconds default to zero, so
// a row names them only where a fraction of a second matters.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

} // namespace

// Each test assigns `clock` and then calls localNow(), which reads it through the function that
// init() installs.
class TestReminderTime : public QObject {
    Q_OBJECT

    QDateTime clock;

private slots:
    // Qt Test runs this before each data row. The lambda reads `clock` when it is called, so a
    // test can move time by assigning the member, without installing the function again.
    void init() {
        useClock([this] { return clock; });
    }
    // Drops the lambda, which holds a pointer to this object. With an empty function localNow()
    // reads the system time again.
    void cleanup() { useClock({}); }

    void dueTest_data() {
        // The alarm's date value carries a time of day and its time value a
        // date, as stored values may: neither part may count.
        QTest::addColumn<QDateTime>("alarmDate");
        QTest::addColumn<QDateTime>("alarmTime");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");

        // Only the date of this value is used, as the date part of each alarm time. If it counted,
        // the rows that expect false would turn true, since 1999 is long past.
        const QDateTime noise = at(1999, 7, 4, 17, 45, 12, 345);
        // The late time of day must not count either: with it, the alarm of 10:50:30 would still
        // be waiting at 11:10:00.
        auto onDay = [](int y, int mo, int d) { return at(y, mo, d, 23, 59, 59, 900); };
        auto atTime = [&](int h, int mi, int s, int ms = 0) {
            return QDateTime(noise.date(), QTime(h, mi, s, ms));
        };

        // The earlier date decides, although 23:59:59 is later in the day than the current
        // 00:00:00.
        QTest::newRow("yesterday, late alarm, early now")
            << onDay(2024, 3, 14) << atTime(23, 59, 59) << at(2024, 3, 15, 0, 0, 0) << true;
        QTest::newRow("yesterday, any time")
            << onDay(2024, 3, 14) << atTime(12, 0, 0) << at(2024, 3, 15, 9, 30, 0) << true;
        QTest::newRow("today 10:50:30, now 11:10:00")
            << onDay(2024, 3, 15) << atTime(10, 50, 30) << at(2024, 3, 15, 11, 10, 0) << true;
        // Still 100 ms short. Rounding the current time to the nearest second would make this due
        // too early.
        QTest::newRow("today 10:50:30, now 10:50:29.9")
            << onDay(2024, 3, 15) << atTime(10, 50, 30) << at(2024, 3, 15, 10, 50, 29, 900)
            << false;
        // The limit is inclusive: the alarm is due from the first millisecond of its second.
        QTest::newRow("today 10:50:30, now 10:50:30.0")
            << onDay(2024, 3, 15) << atTime(10, 50, 30) << at(2024, 3, 15, 10, 50, 30) << true;
        // The alarm counts as 10:50:30.000, so its own 999 ms do not hold it back.
        QTest::newRow("alarm milliseconds ignored")
            << onDay(2024, 3, 15) << atTime(10, 50, 30, 999) << at(2024, 3, 15, 10, 50, 30) << true;
        QTest::newRow("tomorrow 00:00:00, now 23:59:59.999")
            << onDay(2024, 3, 16) << atTime(0, 0, 0) << at(2024, 3, 15, 23, 59, 59, 999) << false;
        QTest::newRow("tomorrow 00:00:00, now just after midnight")
            << onDay(2024, 3, 16) << atTime(0, 0, 0) << at(2024, 3, 16, 0, 0, 0, 400) << true;
        // 08:00 has passed by the clock's time of day, but the later date keeps the alarm waiting.
        QTest::newRow("tomorrow 08:00, now 09:00 today")
            << onDay(2024, 3, 16) << atTime(8, 0, 0) << at(2024, 3, 15, 9, 0, 0) << false;
        // Year, month and day must be compared in that order: month 12 and day 31 are both greater
        // than 1, yet the alarm is past.
        QTest::newRow("later year beats earlier month and day")
            << onDay(2023, 12, 31) << atTime(23, 59, 59) << at(2024, 1, 1, 0, 0, 0) << true;
        QTest::newRow("later month beats earlier day")
            << onDay(2024, 2, 29) << atTime(23, 0, 0) << at(2024, 3, 1, 1, 0, 0) << true;
        // The mirror case: month 1 and day 1 are smaller, but the year 2025 is still ahead.
        QTest::newRow("earlier year loses to later month and day")
            << onDay(2025, 1, 1) << atTime(0, 0, 0) << at(2024, 12, 31, 23, 59, 59) << false;
        QTest::newRow("same day, earlier minute")
            << onDay(2024, 3, 15) << atTime(10, 51, 0) << at(2024, 3, 15, 10, 50, 59) << false;
    }
    void dueTest() {
        QFETCH(QDateTime, alarmDate);
        QFETCH(QDateTime, alarmTime);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        clock = now;
        QCOMPARE(isReminderDue(dateTimeValueOf(alarmDate), dateTimeValueOf(alarmTime), localNow()),
                 due);
    }

    void quickReminder_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("delayMinutes");
        QTest::addColumn<QDate>("alarmDate");
        QTest::addColumn<QTime>("alarmTime");

        // 23:55:10 plus 10 minutes is 00:05:10, so the date has to move along with the time of
        // day.
        QTest::newRow("past midnight gives tomorrow")
            << at(2024, 3, 15, 23, 55, 10) << 10 << QDate(2024, 3, 16) << QTime(0, 5, 10);
        // The stored moment keeps its 700 ms. Dropping them is left to isReminderDue().
        QTest::newRow("fraction of a second kept") << at(2024, 3, 15, 10, 0, 30, 700) << 10
                                                   << QDate(2024, 3, 15) << QTime(10, 10, 30, 700);
        QTest::newRow("15 minutes")
            << at(2024, 3, 15, 12, 0, 0) << 15 << QDate(2024, 3, 15) << QTime(12, 15, 0);
        QTest::newRow("20 minutes")
            << at(2024, 3, 15, 12, 0, 0) << 20 << QDate(2024, 3, 15) << QTime(12, 20, 0);
        QTest::newRow("30 minutes")
            << at(2024, 3, 15, 12, 0, 0) << 30 << QDate(2024, 3, 15) << QTime(12, 30, 0);
        QTest::newRow("an hour across the new year")
            << at(2024, 12, 31, 23, 30, 0) << 60 << QDate(2025, 1, 1) << QTime(0, 30, 0);
    }
    void quickReminder() {
        QFETCH(QDateTime, now);
        QFETCH(int, delayMinutes);
        QFETCH(QDate, alarmDate);
        QFETCH(QTime, alarmTime);
        clock = now;
        const AlarmMoment moment = quickReminderMoment(localNow(), delayMinutes);
        // The moment holds date and time as two separate values, each read back by its own
        // function.
        QCOMPARE(dateOf(moment.date), alarmDate);
        QCOMPARE(timeOf(moment.time), alarmTime);
    }

    // `lastQuiet` is a time at which the reminder must still be silent, `firstDue` one at which it
    // must fire.
    void quickReminderFiresInItsClockSecond_data() {
        QTest::addColumn<QDateTime>("setAt");
        QTest::addColumn<QDateTime>("lastQuiet");
        QTest::addColumn<QDateTime>("firstDue");

        // The moment is 10:10:30.700, but the alarm's milliseconds are ignored, so it fires 700 ms
        // before ten full minutes are over.
        QTest::newRow("10:00:30.7 fires from 10:10:30.0")
            << at(2024, 3, 15, 10, 0, 30, 700) << at(2024, 3, 15, 10, 10, 29, 999)
            << at(2024, 3, 15, 10, 10, 30, 0);
        // By time of day alone 23:59:59.999 is past 00:05:10. Only the alarm's date keeps it quiet
        // tonight.
        QTest::newRow("23:55:10 fires tomorrow, not tonight")
            << at(2024, 3, 15, 23, 55, 10) << at(2024, 3, 15, 23, 59, 59, 999)
            << at(2024, 3, 16, 0, 5, 10);
        QTest::newRow("23:55:10 not before 00:05:10")
            << at(2024, 3, 15, 23, 55, 10) << at(2024, 3, 16, 0, 5, 9, 999)
            << at(2024, 3, 16, 0, 5, 10);
    }
    void quickReminderFiresInItsClockSecond() {
        QFETCH(QDateTime, setAt);
        QFETCH(QDateTime, lastQuiet);
        QFETCH(QDateTime, firstDue);
        clock = setAt;
        // The rows are worked out for this delay of 10 minutes. The moment is taken once, before
        // the clock moves on.
        const AlarmMoment moment = quickReminderMoment(localNow(), 10);
        clock = lastQuiet;
        QVERIFY(!isReminderDue(moment.date, moment.time, localNow()));
        clock = firstDue;
        QVERIFY(isReminderDue(moment.date, moment.time, localNow()));
    }

    void clockFallsBackToSystemTime() {
        // Undoes what init() installed, so the reading must lie between two readings of the system
        // clock, with a few seconds allowed for a slow machine.
        useClock({});
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime read = localNow();
        QVERIFY(read >= before);
        QVERIFY(read.secsTo(QDateTime::currentDateTime()) < 5);
    }
};

QTEST_GUILESS_MAIN(TestReminderTime)
#include "test_reminder_time.moc"
