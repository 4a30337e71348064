// A note's reminder: firing on a collapsed, a hidden and a translucent note, the
// board's one timer that waits for the earliest armed reminder of all (through
// clock jumps either way, and on the system's own clock), the quick reminders, the
// removal, the click on the blinking icon, the snooze that a right click on it
// offers, and the reminder dialog.
#include "note/widgets/blinking_tray_icon.h"
#include "note/widgets/note_editor.h"
#include "note/widgets/note_menu.h"
#include "note_fixture.h"
#include "notes/clock.h"
#include "reminder/reminder_dialog.h"
#include "storage/date_time_value.h"
#include "storage/notes_store.h"

#include <QCursor>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>

using namespace pinwell;
using pinwell::test::dropPendingModalAnswers;
using pinwell::test::NoteFixture;
using pinwell::test::whenReminderDialogOpens;

namespace {

// Read through testClock by the code under test. Assigning it changes what the time is but tells
// the board nothing; moveClock does both.
QDateTime clockNow;
// When set, the test clock runs on from clockNow as real time passes.
QElapsedTimer clockRunning;

// Stands still by default, which keeps expected times exact. Once clockRunning is started, real
// time is added: with clockNow at 10:50:29.600, a call 400 ms later gives 10:50:30.000.
QDateTime testClock() {
    return clockRunning.isValid() ? clockNow.addMSecs(clockRunning.elapsed()) : clockNow;
}

DateTimeValue valueOf(const QDateTime& moment) {
    return dateTimeValueOf(moment);
}

QSize screenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

// The defaults describe a visible, opaque note armed for 10:50:30, almost two hours after the
// 09:00 that init() sets. A test changes just the fields it is about, and a second note needs a
// name of its own.
struct Stored {
    QString name = QStringLiteral("PINWELL_NOTE_7");
    QString text = QStringLiteral("Call the dentist\r\nbefore noon");
    QRect place{30, 40, 200, 120};
    bool armed = true;
    QDateTime alarm{QDate(2024, 5, 6), QTime(10, 50, 30)};
    QString sound = QStringLiteral("/no/such/chime.wav");
    quint8 transp = 0;
    int bigH = 150;
    bool onTop = false;
};

// Goes through the board's restoreNote(), the way a stored note comes back, so that the board
// knows the note and waits for its reminder.
NoteWindow* makeStored(NoteFixture& f, const Stored& s) {
    NoteRecord in;
    in.name = s.name;
    in.text = s.text;
    in.captionColor = 12632256;
    in.stickerColor = 16777215;
    in.textColor = 0;
    in.left = s.place.x();
    in.top = s.place.y();
    in.width = s.place.width();
    in.height = s.place.height();
    in.onTop = s.onTop;
    in.transpValue = s.transp;
    // Both fields are filled from the same moment. Readers take the day from the first with
    // dateOf() and the time of day from the second with timeOf().
    in.alarmDate = valueOf(s.alarm);
    in.alarmTime = valueOf(s.alarm);
    in.alarmEnabled = s.armed;
    in.sound = s.sound;
    // The height that a collapsed note opens to again; the 21-pixel strip in the first firing test
    // grows to this.
    in.bigH = s.bigH;
    in.bigW = 200;
    NoteWindow* note = f.board.restoreNote(in);
    // The file as the last run left it: the factory writes only while it builds.
    note->save();
    return note;
}

// The note's section as the next start would read it.
NoteRecord storedRecord(NoteFixture& f, const QString& name) {
    // Pending writes have to be finished first, or the file could still hold the state from before
    // the step being tested.
    f.waitForWriter();
    for (const NoteRecord& note : readStoredNotes(f.session.notesFilePath()))
        if (note.name == name)
            return note;
    // A name that isn't in the file gives a default record, so the caller's comparisons fail
    // instead of a missing note being read.
    return {};
}

} // namespace

// Tests run against a board with its own notes file and a clock that moves only when told to,
// unless clockRunning is started or the system clock is put back. Most set a note up with
// makeStored(), move the clock, and then compare the window, the board's timer and the saved keys.
class TestReminderNote : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        test::quietOffscreenWarnings();
        // Installed before any fixture exists, so no board ever sets its timer by the system clock
        // unless a test asks for that.
        useClock(testClock);
    }
    void cleanupTestCase() { useClock({}); }
    // The clock is set before the fixture is built, so the board starts at 09:00. Stopping
    // clockRunning here also covers a test that started it and then failed halfway.
    void init() {
        clockNow = QDateTime(QDate(2024, 5, 6), QTime(9, 0, 0));
        clockRunning.invalidate();
        fixture = std::make_unique<NoteFixture>();
    }
    // The notes and the board go first. Answers still queued for a dialog are then thrown away, or
    // one left by a failed test would answer the next test's dialog.
    void cleanup() {
        fixture.reset();
        dropPendingModalAnswers();
    }

    void firingBringsTheNoteCentredOpaqueAndDisarmed_data() {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("transp");
        QTest::addColumn<int>("firedHeight");
        // The strip is 21 high and must open to the stored 150; the other two rows aren't
        // collapsed and keep their own heights.
        QTest::newRow("collapsed") << QRect(5, 700, 200, 21) << false << 0 << 150;
        QTest::newRow("hidden") << QRect(5, 5, 220, 130) << true << 0 << 130;
        QTest::newRow("70 % transparent") << QRect(600, 10, 200, 100) << false << 70 << 100;
    }
    void firingBringsTheNoteCentredOpaqueAndDisarmed() {
        QFETCH(QRect, place);
        QFETCH(bool, hidden);
        QFETCH(int, transp);
        QFETCH(int, firedHeight);
        Stored s;
        s.place = place;
        s.transp = quint8(transp);
        NoteWindow* note = makeStored(*fixture, s);
        QVERIFY(note);
        if (hidden)
            note->hide();
        // These three checks settle the starting point, so that the values found after firing are
        // known to be changes and not what was there all along.
        QCOMPARE(note->transparency(), quint8(transp));
        QCOMPARE(fixture->key(s.name, "Transp_Value"), QString::number(transp));
        QCOMPARE(fixture->key(s.name, "Alarm_Enabled"), QStringLiteral("1"));
        // Disarming must leave the date, the time and the sound on disk as they were; they are
        // taken here and compared at the end.
        const QStringList before = {fixture->key(s.name, "Alarm_Date"),
                                    fixture->key(s.name, "Alarm_Time"),
                                    fixture->key(s.name, "Sound")};

        // A second early nothing happens; at the reminder's second it fires.
        QVERIFY(timerSetFor(s.alarm));
        // 10:50:29.900 still belongs to the second before, and 10:50:30.400 further down lies
        // inside the right one.
        moveClock(s.alarm.addMSecs(-100));
        QVERIFY(note->reminderArmed());
        // The icon may not exist until the first firing, so a null pointer counts as not blinking.
        QVERIFY(!note->reminderIcon() || !note->reminderIcon()->isActive());
        moveClock(s.alarm.addMSecs(400));
        QTRY_VERIFY_WITH_TIMEOUT(!note->reminderArmed(), 2000);

        // Centred with the size it had, so a strip grows downward from there.
        const QSize screen = screenSize();
        // The position is worked out from the size before opening. On a screen 600 high, a strip
        // of 21 gets y = (600 - 21) / 2 = 289 and then reaches down to 439, without being centred
        // again.
        QCOMPARE(note->x(), (screen.width() - place.width()) / 2);
        QCOMPARE(note->y(), (screen.height() - place.height()) / 2);
        QCOMPARE(note->height(), firedHeight);
        QVERIFY(note->isVisible());
        QCOMPARE(note->transparency(), quint8(0));
        QVERIFY(!fixture->board.waitsForReminder(note));
        // With its only reminder gone, the board's timer has no moment at all, as opposed to a
        // stale one in the past.
        QVERIFY(!fixture->board.reminderTimerMoment());
        QVERIFY(note->reminderIcon()->isActive());
        QCOMPARE(note->reminderIcon()->toolTip(), "Pinwell - " + note->captionShadow()->text());
        QCOMPARE(note->captionShadow()->text(), QStringLiteral("Call the dentist"));
        // Blinking is shown by the frame number changing within a second; isActive() alone would
        // also hold for an icon that stands still.
        const int firstFrame = note->reminderIcon()->frame();
        QTRY_VERIFY_WITH_TIMEOUT(note->reminderIcon()->frame() != firstFrame, 1000);

        QCOMPARE(fixture->key(s.name, "Transp_Value"), QStringLiteral("0"));
        QCOMPARE(fixture->key(s.name, "Alarm_Enabled"), QStringLiteral("0"));
        QCOMPARE(fixture->key(s.name, "Height"), QString::number(firedHeight));
        QCOMPARE(fixture->key(s.name, "Top"), QString::number(note->y()));
        // Read again after the other keys have been seen to change, so this isn't comparing the
        // old file with itself.
        const QStringList after = {fixture->key(s.name, "Alarm_Date"),
                                   fixture->key(s.name, "Alarm_Time"),
                                   fixture->key(s.name, "Sound")};
        QCOMPARE(after, before);
    }

    void tipIsTheTitleAsTheTrayShowsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("empty title") << QString() << QStringLiteral("Pinwell - ");
        // The title ends at the bar, and the space before it stays in the tip.
        QTest::newRow("cut at the bar")
            << QStringLiteral("rent | gas") << QStringLiteral("Pinwell - rent ");
        // The prefix "Pinwell - " takes 10 characters, which leaves 53 of the 80 for the title and
        // makes 63 in all.
        QTest::newRow("63 characters")
            << QString(80, QLatin1Char('x')) << "Pinwell - " + QString(53, QLatin1Char('x'));
    }
    void tipIsTheTitleAsTheTrayShowsIt() {
        QFETCH(QString, text);
        QFETCH(QString, tip);
        Stored s;
        s.text = text;
        s.place = QRect(10, 10, 640, 100); // wide enough for the whole line
        NoteWindow* note = makeStored(*fixture, s);
        // Called directly, since the tip doesn't depend on how the firing came about.
        note->fireReminder();
        QCOMPARE(note->reminderIcon()->toolTip(), tip);
    }

    void waitedForExactlyWhileArmed() {
        Stored armed;
        NoteWindow* note = makeStored(*fixture, armed);
        QVERIFY(fixture->board.waitsForReminder(note));
        QVERIFY(timerSetFor(armed.alarm));
        Stored disarmed;
        // Notes are stored by name, so the second one must not reuse the default.
        disarmed.name = QStringLiteral("PINWELL_NOTE_8");
        disarmed.armed = false;
        NoteWindow* other = makeStored(*fixture, disarmed);
        QVERIFY(!fixture->board.waitsForReminder(other));

        // Armed at 09:00 for 09:15, it comes before the first note's 10:50:30, so the timer has to
        // move forward; removing it has to move the timer back.
        other->armQuickReminder(15);
        QVERIFY(other->reminderArmed());
        QVERIFY(fixture->board.waitsForReminder(other));
        QVERIFY(timerSetFor(clockNow.addSecs(15 * 60)));
        other->removeReminder();
        QVERIFY(!other->reminderArmed());
        QVERIFY(!fixture->board.waitsForReminder(other));
        QVERIFY(timerSetFor(armed.alarm));

        moveClock(armed.alarm);
        QTRY_VERIFY_WITH_TIMEOUT(!note->reminderArmed(), 2000);
        QVERIFY(!fixture->board.waitsForReminder(note));
        QVERIFY(!fixture->board.reminderTimerMoment());
    }

    // One timer for all the notes: set for the earliest armed reminder, and set
    // again whenever one is armed, moved, removed, fired or its note goes.
    void oneTimerForTheEarliestOfAll() {
        QList<NoteWindow*> notes;
        // Deliberately out of order, so that neither the first nor the last note made is the
        // earliest.
        for (int hour : {12, 10, 11}) {
            Stored s;
            s.name = QStringLiteral("PINWELL_NOTE_%1").arg(hour);
            s.alarm = QDateTime(QDate(2024, 5, 6), QTime(hour, 0, 0));
            notes.append(makeStored(*fixture, s));
        }
        NoteWindow* noon = notes[0];
        NoteWindow* ten = notes[1];
        NoteWindow* eleven = notes[2];
        // Builds a moment on the test day, the day init() sets.
        const auto at = [](int h, int m) { return QDateTime(QDate(2024, 5, 6), QTime(h, m)); };
        QVERIFY(timerSetFor(at(10, 0)));

        noon->armQuickReminder(10); // 09:10, ahead of all
        QVERIFY(timerSetFor(at(9, 10)));
        // Noon's own reminder was replaced by the quick one, so removing that leaves this note
        // with none, and the next in line is ten o'clock.
        noon->removeReminder();
        QVERIFY(timerSetFor(at(10, 0)));
        // Moves an armed reminder from 11:00 to 09:30; the timer must follow a change as well as a
        // new arming.
        eleven->armReminder(dateTimeValueOf(at(9, 30)), dateTimeValueOf(at(9, 30)));
        QVERIFY(timerSetFor(at(9, 30)));
        eleven->removeReminder(); // the earliest goes: the next one counts
        QVERIFY(timerSetFor(at(10, 0)));

        // The note of the earliest is deleted.
        fixture->dialogs.answerDeletions(true);
        eleven->armReminder(dateTimeValueOf(at(9, 20)), dateTimeValueOf(at(9, 20)));
        QVERIFY(timerSetFor(at(9, 20)));
        // The timer has to let go of the note at once, while the note itself may leave the board a
        // little later, hence the retrying check.
        eleven->deleteNote();
        QVERIFY(timerSetFor(at(10, 0)));
        QTRY_VERIFY(fixture->board.note(QStringLiteral("PINWELL_NOTE_11")) == nullptr);

        // It fires, and the timer moves on to the next; none is left after the last.
        noon->armReminder(dateTimeValueOf(at(12, 0)), dateTimeValueOf(at(12, 0)));
        // recheckReminders() inside moveClock fires what is due before it returns, so the checks
        // that follow need no waiting.
        moveClock(at(10, 0));
        QVERIFY(!ten->reminderArmed());
        QVERIFY(noon->reminderArmed());
        QVERIFY(timerSetFor(at(12, 0)));
        moveClock(at(12, 0));
        QVERIFY(!noon->reminderArmed());
        QVERIFY(!fixture->board.reminderTimerMoment());
    }

    // The clock set forward fires every reminder it went past, at once; set back,
    // it fires none early, and the timer keeps the moment it had.
    void clockJumps_data() {
        QTest::addColumn<QTime>("jumpTo");
        QTest::addColumn<QStringList>("fired");
        QTest::addColumn<QTime>("next"); // invalid: none left
        QTest::newRow("forward past two")
            << QTime(11, 30) << QStringList({"10:00", "11:00"}) << QTime(12, 0);
        // The last millisecond of the reminder's second and, in the next row, the last one before
        // it: 10:00:00.999 fires, 09:59:59.999 doesn't.
        QTest::newRow("forward into the first one's second")
            << QTime(10, 0, 0, 999) << QStringList({"10:00"}) << QTime(11, 0);
        QTest::newRow("forward to a millisecond before it")
            << QTime(9, 59, 59, 999) << QStringList() << QTime(10, 0);
        QTest::newRow("forward past all")
            << QTime(23, 0) << QStringList({"10:00", "11:00", "12:00"}) << QTime();
        // Going back to 07:00 leaves all three reminders in the future, with 10:00 still the
        // first.
        QTest::newRow("back") << QTime(7, 0) << QStringList() << QTime(10, 0);
    }
    void clockJumps() {
        QFETCH(QTime, jumpTo);
        QFETCH(QStringList, fired);
        QFETCH(QTime, next);
        // A QHash has no fixed order, which is why the fired times are sorted before they are
        // compared.
        QHash<QString, NoteWindow*> notes;
        for (const char* time : {"12:00", "10:00", "11:00"}) {
            Stored s;
            const QString hhmm = QString::fromLatin1(time);
            s.name = "PINWELL_NOTE_" + hhmm.left(2);
            s.alarm = QDateTime(QDate(2024, 5, 6), QTime::fromString(hhmm, "hh:mm"));
            notes.insert(hhmm, makeStored(*fixture, s));
            // Hidden beforehand, so that being visible afterwards can only come from firing.
            notes[hhmm]->hide();
        }
        // A single jump with one recheck; all reminders that are due must fire from it, not one
        // for each call.
        moveClock(QDateTime(QDate(2024, 5, 6), jumpTo));
        QTest::qWait(50); // a firing left to the timer would come by now
        QStringList firedNow;
        for (auto note = notes.cbegin(); note != notes.cend(); ++note) {
            if (!note.value()->reminderArmed()) {
                firedNow << note.key();
                QVERIFY(note.value()->isVisible());
                QVERIFY(note.value()->reminderIcon()->isActive());
            }
        }
        firedNow.sort();
        QCOMPARE(firedNow, fired);
        if (next.isValid())
            QVERIFY(timerSetFor(QDateTime(QDate(2024, 5, 6), next)));
        else
            QVERIFY(!fixture->board.reminderTimerMoment());
    }

    // With the clock running on its own, the timer alone fires both notes due in
    // the same second, within that second.
    void firesWithinItsSecondAsTheClockRuns() {
        // Both notes share one moment, so the single timer has to serve two reminders when it goes
        // off.
        const QDateTime alarm(QDate(2024, 5, 6), QTime(10, 50, 30));
        QList<NoteWindow*> notes;
        for (const char* name : {"PINWELL_NOTE_1", "PINWELL_NOTE_2"}) {
            Stored s;
            s.name = QString::fromLatin1(name);
            s.alarm = alarm;
            notes.append(makeStored(*fixture, s));
        }
        // Filled by the signal handlers below, which note the time at the moment of disarming
        // rather than when the test next looks.
        QList<QDateTime> firedAt;
        for (NoteWindow* note : notes)
            connect(note, &NoteWindow::reminderChanged, note, [&firedAt, note] {
                // The signal also reports arming and other changes, so only the change that leaves
                // the note disarmed counts as its firing.
                if (!note->reminderArmed())
                    firedAt.append(testClock());
            });
        // The order matters: first the time, 400 ms before the alarm, then the running clock, then
        // the recheck. The board's timer was last set while the clock stood at 09:00, and the
        // recheck lets it work out the short wait.
        clockNow = alarm.addMSecs(-400);
        clockRunning.start();
        fixture->board.recheckReminders();
        // The recheck itself must not fire them early, since 10:50:29.600 is still before their
        // second.
        QVERIFY(notes[0]->reminderArmed() && notes[1]->reminderArmed());
        QTRY_COMPARE_WITH_TIMEOUT(firedAt.size(), 2, 3000);
        for (const QDateTime& moment : firedAt) {
            // The end is left out: 10:50:30.999 is in time, 10:50:31.000 is late.
            QVERIFY2(moment >= alarm && moment < alarm.addSecs(1),
                     qPrintable(moment.toString(Qt::ISODateWithMs)));
        }
    }

    // Production's own timer: the system's real-time clock, not the test's.
    void firesWithinItsSecondOnTheSystemClock() {
        // An empty source means the system clock, and the call hands back the one it replaced. The
        // guard puts that back even when a failed check returns early, so later tests keep the
        // test clock.
        const ClockSource test = useClock({});
        const auto restoreTestClock = qScopeGuard([&] { useClock(test); });
        Stored s;
        // The default alarm lies in 2024 and would be long past by the system clock, so the note
        // starts disarmed.
        s.armed = false;
        NoteWindow* note = makeStored(*fixture, s);
        // Cutting to whole seconds can take off almost one second, so a lead of 1.5 s leaves at
        // least half a second. From 12:00:00.700, adding it gives 12:00:02.200, and the alarm is
        // 12:00:02, 1.3 s ahead.
        const QDateTime soon = QDateTime::currentDateTime().addMSecs(1500);
        const QDateTime alarm(
            soon.date(), QTime(soon.time().hour(), soon.time().minute(), soon.time().second()));
        // Stays invalid until the handler records the firing, which is what the wait below looks
        // for.
        QDateTime firedAt;
        connect(note, &NoteWindow::reminderChanged, note, [&] {
            if (!note->reminderArmed())
                firedAt = QDateTime::currentDateTime();
        });
        // Connected first and armed second, so no firing can slip past the handler.
        note->armReminder(dateTimeValueOf(alarm), dateTimeValueOf(alarm));
        QVERIFY(timerSetFor(alarm));
        QTRY_VERIFY_WITH_TIMEOUT(firedAt.isValid(), 4000);
        QVERIFY2(firedAt >= alarm && firedAt < alarm.addSecs(1),
                 qPrintable(firedAt.toString(Qt::ISODateWithMs)));
        QVERIFY(note->isVisible());
        QVERIFY(!fixture->board.reminderTimerMoment());
    }

    // A note stored armed for a moment gone by fires half a second after the notes
    // are loaded (the program's own tray icon comes first), not while they load, so
    // the disarmed reminder is saved.
    void overdueAtStartFiresOnceLoaded() {
        Stored s;
        // A whole day back, so the reminder is overdue by any measure from the moment the note is
        // made.
        s.alarm = clockNow.addDays(-1);
        makeStored(*fixture, s);
        // Closing the board and waiting for the file stands in for the end of a run. The check
        // that follows makes sure the note went to disk armed, or the rest would prove nothing.
        fixture->board.closeAll();
        fixture->waitForWriter();
        QCOMPARE(fixture->key(s.name, "Alarm_Enabled"), QStringLiteral("1"));
        // The loading flag is raised around loadNotes() alone, as in a start of the program.
        fixture->session.setLoading(true);
        fixture->board.loadNotes();
        fixture->session.setLoading(false);
        // Looked up again by name, because loading made a new window for the note.
        NoteWindow* note = fixture->board.note(s.name);
        QVERIFY(note);
        QVERIFY(note->reminderArmed());
        // One round of events is too soon for the delayed firing, so the note must still be armed
        // after it.
        QCoreApplication::processEvents();
        QVERIFY(note->reminderArmed());
        QVERIFY(fixture->board.waitsForReminder(note));
        QTRY_VERIFY(!note->reminderArmed());
        QVERIFY(note->reminderIcon()->isActive());
        QCOMPARE(fixture->key(s.name, "Alarm_Enabled"), QStringLiteral("0"));
    }

    void quickReminderArmsPastMidnightAndHides_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QTime>("time");
        // Counted from 23:55:10, when the item is chosen: ten minutes later it is 00:05:10 on the
        // next day.
        QTest::newRow("10 minutes") << "remindIn10MinutesItem" << QTime(0, 5, 10);
        QTest::newRow("15 minutes") << "remindIn15MinutesItem" << QTime(0, 10, 10);
        QTest::newRow("20 minutes") << "remindIn20MinutesItem" << QTime(0, 15, 10);
        QTest::newRow("30 minutes") << "remindIn30MinutesItem" << QTime(0, 25, 10);
        QTest::newRow("1 hour") << "remindIn1HourItem" << QTime(0, 55, 10);
    }
    void quickReminderArmsPastMidnightAndHides() {
        QFETCH(QString, item);
        QFETCH(QTime, time);
        Stored s;
        s.armed = false;
        NoteWindow* note = makeStored(*fixture, s);
        QVERIFY(note->isVisible());
        // New Year's Eve makes the day, month and year all turn over. The 700 ms are dropped, so
        // the reminder is set for a whole second.
        clockNow = QDateTime(QDate(2024, 12, 31), QTime(23, 55, 10, 700));
        // The menu item by its name, as a user picks it.
        QAction* action = note->optionsMenu()->findChild<QAction*>(item);
        QVERIFY(action);
        // Goes through the menu's own action, so the link from the item to the handler is tested
        // along with the arithmetic.
        action->trigger();

        QVERIFY(!note->isVisible());
        QVERIFY(fixture->board.waitsForReminder(note));
        QVERIFY(timerSetFor(QDateTime(QDate(2025, 1, 1), time)));
        const NoteRecord stored = storedRecord(*fixture, s.name);
        QVERIFY(stored.alarmEnabled);
        QCOMPARE(dateOf(stored.alarmDate), QDate(2025, 1, 1));
        QCOMPARE(timeOf(stored.alarmTime), time);
        QCOMPARE(stored.sound, s.sound);

        // Not today at that time of day, nor a moment early tomorrow.
        moveClock(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 900)));
        // The step before this one had a time of day later than the alarm's, so comparing times
        // without dates would have fired it. This one stops a millisecond short on the right day.
        moveClock(QDateTime(QDate(2025, 1, 1), time).addMSecs(-1));
        QVERIFY(note->reminderArmed());
        moveClock(QDateTime(QDate(2025, 1, 1), time));
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 2000);
        QVERIFY(!note->reminderArmed());
    }

    void quickReminderReplacesAnArmedOne() {
        Stored s;
        s.alarm = QDateTime(QDate(2024, 5, 6), QTime(9, 30, 0)); // now is 09:00
        NoteWindow* note = makeStored(*fixture, s);
        // An hour from 09:00 is 10:00, later than the 09:30 it replaces, so the timer has to move
        // back and not merely keep the earlier of the two.
        note->armQuickReminder(60);
        const NoteRecord stored = storedRecord(*fixture, s.name);
        QCOMPARE(timeOf(stored.alarmTime), QTime(10, 0, 0));
        QVERIFY(timerSetFor(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0))));
        // Well past 09:30 and a second before 10:00: a leftover of the old reminder would have
        // fired by now.
        moveClock(QDateTime(QDate(2024, 5, 6), QTime(9, 59, 59)));
        QVERIFY(note->reminderArmed());
    }

    void removalDisarmsAndKeepsTheRest() {
        Stored s;
        NoteWindow* note = makeStored(*fixture, s);
        // Gives the note a date and time of its own and hides it, so both can be seen to survive
        // the removal.
        note->armQuickReminder(10);
        const QStringList before = {fixture->key(s.name, "Alarm_Date"),
                                    fixture->key(s.name, "Alarm_Time"),
                                    fixture->key(s.name, "Sound")};
        note->removeReminder();
        QVERIFY(!note->isVisible()); // still hidden as the quick reminder left it
        QCOMPARE(fixture->key(s.name, "Alarm_Enabled"), QStringLiteral("0"));
        const QStringList after = {fixture->key(s.name, "Alarm_Date"),
                                   fixture->key(s.name, "Alarm_Time"),
                                   fixture->key(s.name, "Sound")};
        QCOMPARE(after, before);
        // A later moment no longer fires it.
        QVERIFY(!fixture->board.reminderTimerMoment());
        // Two days on, the removed moment is long past. The short wait that follows leaves room
        // for a firing that might come through the event loop.
        moveClock(clockNow.addDays(2));
        QTest::qWait(100);
        QVERIFY(!note->isVisible());
    }

    // Removing a reminder isn't the same as acknowledging one: the icon of a reminder that has
    // already fired goes on blinking until it is clicked.
    void removalLeavesAnEarlierFiringsIcon() {
        Stored s;
        NoteWindow* note = makeStored(*fixture, s);
        note->fireReminder();
        note->removeReminder();
        QVERIFY(note->reminderIcon()->isActive());
    }

    void clickOnTheIconAcknowledges_data() {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<bool>("hiddenAgain");
        QTest::newRow("left click") << QSystemTrayIcon::Trigger << false;
        QTest::newRow("right click") << QSystemTrayIcon::Context << false;
        QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << false;
        QTest::newRow("note hidden after firing") << QSystemTrayIcon::Trigger << true;
    }
    void clickOnTheIconAcknowledges() {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(bool, hiddenAgain);
        Stored s;
        // Odd sizes pin down the rounding: half of 201 by 121 is (100, 60) in whole pixels.
        s.place = QRect(0, 0, 201, 121);
        NoteWindow* note = makeStored(*fixture, s);
        note->fireReminder();
        // Covers a note that the user hid again after it fired; acknowledging must not bring it
        // back.
        if (hiddenAgain)
            note->hide();
        // Puts the pointer in a known corner, so finding it in the middle of the note later shows
        // that it was moved.
        QCursor::setPos(1, 1);
        // Emits the icon's signal directly, which needs no system tray to deliver a real click.
        emit note->reminderIcon()->activated(reason);
        QTRY_VERIFY(!note->reminderIcon()->isActive());
        const QRect place = note->geometry();
        QCOMPARE(QCursor::pos(), QPoint(place.x() + 100, place.y() + 60));
        QCOMPARE(note->isVisible(), !hiddenAgain);
        QVERIFY(!note->reminderArmed());
        // Only the right click goes on to offer a snooze.
        QCOMPARE(QApplication::activePopupWidget() != nullptr, reason == QSystemTrayIcon::Context);
        // Closes the snooze menu left by the right click, or it would still be the active popup in
        // the next row.
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    }

    void rightClickAcknowledgesThenOffersSnooze_data() {
        QTest::addColumn<int>("downs"); // Down presses before Return; 0: Esc instead
        QTest::addColumn<QDateTime>("alarm");
        // Counted from the click at 10:50:30.700 with the fraction dropped, so ten minutes give
        // 11:00:30 and an hour gives 11:50:30.
        QTest::newRow("Отложить на 10 минут")
            << 1 << QDateTime(QDate(2024, 5, 6), QTime(11, 0, 30));
        QTest::newRow("Отложить на 1 час") << 2 << QDateTime(QDate(2024, 5, 6), QTime(11, 50, 30));
        // The invalid date tells the test to expect no new reminder.
        QTest::newRow("dismissed") << 0 << QDateTime();
    }
    void rightClickAcknowledgesThenOffersSnooze() {
        QFETCH(int, downs);
        QFETCH(QDateTime, alarm);
        Stored s;
        s.place = QRect(0, 0, 201, 121);
        NoteWindow* note = makeStored(*fixture, s);
        // Fires through the clock and not by a direct call, because the clock also decides when
        // the snooze will end.
        moveClock(QDateTime(QDate(2024, 5, 6), QTime(10, 50, 30, 700)));
        QTRY_VERIFY_WITH_TIMEOUT(note->reminderIcon() && note->reminderIcon()->isActive(), 2000);
        // Taken after the firing, so the dismissed case can show that closing the menu left the
        // date and time alone.
        const QStringList firedWith = {fixture->key(s.name, "Alarm_Date"),
                                       fixture->key(s.name, "Alarm_Time")};
        QCursor::setPos(1, 1);
        emit note->reminderIcon()->activated(QSystemTrayIcon::Context);

        // Acknowledged as a left click does it, then the menu at the pointer.
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(!note->reminderIcon()->isActive());
        // The pointer is moved to the middle of the note first and the menu opens at the pointer,
        // so both share this point.
        const QPoint middle = note->geometry().topLeft() + QPoint(100, 60);
        QCOMPARE(QCursor::pos(), middle);
        QCOMPARE(menu->pos(), middle);
        QStringList items;
        for (QAction* action : menu->actions())
            items << action->text();
        QCOMPARE(items, QStringList({"Отложить на 10 минут", "Отложить на 1 час"}));
        QVERIFY(note->isVisible());

        // Nothing is highlighted when the menu opens, so one press of Down reaches the ten minutes
        // and two reach the hour.
        if (downs == 0) {
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
        // Wait for the menu to be gone before looking at the note, as the choice takes effect
        // while it closes.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(!note->reminderIcon()->isActive());
        const NoteRecord stored = storedRecord(*fixture, s.name);
        if (!alarm.isValid()) { // acknowledged and disarmed, nothing else
            QVERIFY(note->isVisible());
            QVERIFY(!note->reminderArmed());
            QVERIFY(!fixture->board.waitsForReminder(note));
            QVERIFY(!stored.alarmEnabled);
            QCOMPARE(QStringList(
                         {fixture->key(s.name, "Alarm_Date"), fixture->key(s.name, "Alarm_Time")}),
                     firedWith);
            return;
        }
        // Armed as a quick reminder leaves it: hidden, waited for, saved.
        QVERIFY(!note->isVisible());
        QVERIFY(note->reminderArmed());
        QVERIFY(fixture->board.waitsForReminder(note));
        QVERIFY(timerSetFor(alarm));
        QVERIFY(stored.alarmEnabled);
        QCOMPARE(dateOf(stored.alarmDate), alarm.date());
        QCOMPARE(timeOf(stored.alarmTime), alarm.time());
        QCOMPARE(stored.sound, s.sound);
        // And it fires again at that moment, with its icon back.
        moveClock(alarm);
        // The same icon has to start again after it was stopped by the acknowledgement, so a
        // snoozed reminder is as noticeable as the first.
        QTRY_VERIFY_WITH_TIMEOUT(note->reminderIcon() && note->reminderIcon()->isActive(), 2000);
        QVERIFY(note->isVisible());
    }

    void middleClickIsNoAcknowledgement() {
        NoteWindow* note = makeStored(*fixture, Stored());
        note->fireReminder();
        emit note->reminderIcon()->activated(QSystemTrayIcon::MiddleClick);
        // Clicks may be handled after the signal returns, so the event loop gets a moment before
        // the icon is found still blinking.
        QTest::qWait(20);
        QVERIFY(note->reminderIcon()->isActive());
    }

    // The options menu's reminder items and Ctrl+R reach the reminder handlers.
    void menuItemsAndCtrlRRunTheReminder() {
        Stored s;
        s.armed = false;
        NoteWindow* note = makeStored(*fixture, s);
        // Twenty minutes from 09:00, hence the 09:20 expected in the note's record.
        note->optionsMenu()->actionFor(NoteCommand::QuickReminder20)->trigger();
        QVERIFY(note->reminderArmed());
        QVERIFY(!note->isVisible());
        QCOMPARE(timeOf(note->record().alarmTime), QTime(9, 20, 0));
        note->prepareOptionsMenu(); // enables "Удалить" while armed
        // Triggering a disabled action does nothing, so without the menu being prepared first this
        // would leave the reminder armed.
        note->optionsMenu()->actionFor(NoteCommand::RemoveReminder)->trigger();
        QVERIFY(!note->reminderArmed());
        // The quick reminder hid the note, and the key press further down is meant for its edit
        // box.
        note->show();

        int asked = 0;
        // Counts the openings and then cancels, so the dialog leaves the note unchanged and the
        // test can open it again.
        const auto cancel = [&](ReminderDialog& d) {
            ++asked;
            QTest::mouseClick(d.cancelButton, Qt::LeftButton);
        };
        // Has to be queued before the item is triggered: the dialog is modal, and that call
        // doesn't return until something closes it.
        whenReminderDialogOpens(cancel);
        note->optionsMenu()->actionFor(NoteCommand::SetUpReminder)->trigger();
        QCOMPARE(asked, 1);
        whenReminderDialogOpens(cancel);
        // Sent to the edit box, so the key must reach the note's handler although a text field
        // receives it first.
        QTest::keyClick(note->editBox(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(asked, 2);
    }

    void dialogProposesNowOrTheStoredReminder_data() {
        QTest::addColumn<bool>("armed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        // The clock will say 14:37:25.300, but a new reminder is offered on the whole minute. An
        // armed one keeps its seconds, as the next row shows.
        QTest::newRow("disarmed: today, this minute")
            << false << QDate(2024, 5, 6) << QTime(14, 37);
        QTest::newRow("armed: its own moment") << true << QDate(2024, 6, 1) << QTime(8, 15, 45);
    }
    void dialogProposesNowOrTheStoredReminder() {
        QFETCH(bool, armed);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        // Another note's answer is still in the dialog; it must not show through.
        fixture->dialogs.reminder().fill(true,
                                         valueOf(QDateTime(QDate(2030, 1, 1), QTime(1, 1, 1))), 0,
                                         QStringLiteral("/other.wav"));
        Stored s;
        s.armed = armed;
        s.alarm = QDateTime(QDate(2024, 6, 1), QTime(8, 15, 45));
        NoteWindow* note = makeStored(*fixture, s);
        clockNow = QDateTime(QDate(2024, 5, 6), QTime(14, 37, 25, 300));
        // Copied out of the dialog while it is open and compared once it has closed.
        QDate shownDate;
        QTime shownTime;
        QString shownSound;
        whenReminderDialogOpens([&](ReminderDialog& d) {
            shownDate = d.dateEdit->date();
            shownTime = d.timeEdit->time();
            shownSound = d.soundEdit->text();
            QTest::mouseClick(d.cancelButton, Qt::LeftButton);
        });
        note->setUpReminder();
        QCOMPARE(shownDate, date);
        QCOMPARE(shownTime, time);
        QCOMPARE(shownSound, s.sound);
    }

    void dialogCancelChangesNothing_data() {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("Отмена") << false;
        QTest::newRow("window closed") << true;
    }
    void dialogCancelChangesNothing() {
        QFETCH(bool, closeWindow);
        Stored s;
        s.armed = false;
        NoteWindow* note = makeStored(*fixture, s);
        // The whole file is compared byte for byte, so even a save that wrote some unrelated key
        // differently would be noticed.
        const QByteArray file = fixture->fileBytes();
        whenReminderDialogOpens([&](ReminderDialog& d) {
            // The fields are changed first, so that cancelling has something to discard.
            d.dateEdit->setDate(QDate(2030, 1, 1));
            d.soundEdit->setText(QStringLiteral("/changed.wav"));
            QCOMPARE(d.cancelButton->text(), QStringLiteral("Отмена"));
            // Closing the window has to count as Cancel, not as Ok.
            if (closeWindow)
                d.close();
            else
                QTest::mouseClick(d.cancelButton, Qt::LeftButton);
        });
        note->setUpReminder();
        QVERIFY(note->isVisible());
        QVERIFY(!note->reminderArmed());
        QVERIFY(!fixture->board.waitsForReminder(note));
        QCOMPARE(note->record().sound, s.sound);
        QCOMPARE(fixture->fileBytes(), file);
    }

    void dialogOkArmsHidesAndSaves() {
        Stored s;
        s.armed = false;
        NoteWindow* note = makeStored(*fixture, s);
        // The chosen time carries seconds, which must come through to the timer and to the file.
        whenReminderDialogOpens([](ReminderDialog& d) {
            d.dateEdit->setDate(QDate(2024, 5, 7));
            d.timeEdit->setTime(QTime(7, 30, 15));
            d.soundEdit->setText(QStringLiteral("/home/u/bell.wav"));
            QTest::mouseClick(d.okButton, Qt::LeftButton);
        });
        note->setUpReminder();
        QVERIFY(!note->isVisible());
        QVERIFY(note->reminderArmed());
        QVERIFY(fixture->board.waitsForReminder(note));
        QVERIFY(timerSetFor(QDateTime(QDate(2024, 5, 7), QTime(7, 30, 15))));
        const NoteRecord stored = storedRecord(*fixture, s.name);
        QVERIFY(stored.alarmEnabled);
        QCOMPARE(dateOf(stored.alarmDate), QDate(2024, 5, 7));
        QCOMPARE(timeOf(stored.alarmTime), QTime(7, 30, 15));
        QCOMPARE(stored.sound, QStringLiteral("/home/u/bell.wav"));
    }

    // The notes file holds one value a line. A sound path that would break the line
    // (the dialog refuses one, but a path can hold any byte but NUL) is stored as
    // the built-in sound's empty path, and every other key of the note is saved.
    void soundPathThatCannotBeStoredKeepsTheNoteSaved_data() {
        QTest::addColumn<QString>("sound");
        // A line feed and a carriage return are tried apart, since either one alone breaks a line;
        // the last row has both after an otherwise good name.
        QTest::newRow("line feed") << QStringLiteral("/tmp/a\nb.wav");
        QTest::newRow("carriage return") << QStringLiteral("/tmp/a\rb.wav");
        QTest::newRow("both, at the end") << QStringLiteral("/tmp/ab.wav\r\n");
    }
    void soundPathThatCannotBeStoredKeepsTheNoteSaved() {
        QFETCH(QString, sound);
        Stored s;
        s.sound = sound;
        NoteWindow* note = makeStored(*fixture, s);
        note->setTheme(Theme::Grass); // "Трава": a change that saves
        // Dropping the path is a normal save, so nothing may be reported as an error.
        QVERIFY2(fixture->reported.isEmpty(), qPrintable(fixture->reported.join(u'\n')));
        QCOMPARE(fixture->section(s.name).size(), 16); // every key
        const NoteRecord stored = storedRecord(*fixture, s.name);
        QCOMPARE(stored.sound, QString());
        QCOMPARE(stored.captionColor, note->captionColor());
        // The text contains a line break of its own and still comes back whole, so the rule for
        // the sound path doesn't touch it.
        QCOMPARE(stored.text, s.text);
        QVERIFY(stored.alarmEnabled);
        QCOMPARE(note->record().sound, sound); // this run still plays what the user chose
    }

    // Ok on a moment already past: hidden at once, fired at the next tick.
    void dialogOkOnThePresentMinuteFiresAtOnce() {
        Stored s;
        s.armed = false;
        NoteWindow* note = makeStored(*fixture, s);
        // The dialog offers the whole minute, 14:37:00, which is 25 s past when Ok is pressed.
        clockNow = QDateTime(QDate(2024, 5, 6), QTime(14, 37, 25));
        whenReminderDialogOpens(
            [](ReminderDialog& d) { QTest::mouseClick(d.okButton, Qt::LeftButton); });
        note->setUpReminder();
        // Hidden when the call returns, so the reminder fires from the event loop afterwards and
        // not inside the dialog's handler.
        QVERIFY(!note->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 2000);
        QVERIFY(!note->reminderArmed());
    }

    // The modal dialog runs its own event loop; reminders fire behind it.
    void remindersFireWhileTheDialogIsOpen() {
        Stored due;
        // One minute before the test's 09:00, so it is due as soon as events are processed.
        due.alarm = clockNow.addSecs(-60);
        NoteWindow* firing = makeStored(*fixture, due);
        // Hidden before any events run, so its return to view marks the firing.
        firing->hide();
        Stored s;
        s.name = QStringLiteral("PINWELL_NOTE_8");
        s.armed = false;
        NoteWindow* asking = makeStored(*fixture, s);
        bool firedBehind = false;
        whenReminderDialogOpens([&](ReminderDialog& d) {
            // Waits inside the callback, while the dialog is still open; the result is kept
            // because by the time setUpReminder() returns a later firing would look the same.
            firedBehind = QTest::qWaitFor([&] { return firing->isVisible(); }, 2000);
            QTest::mouseClick(d.cancelButton, Qt::LeftButton);
        });
        asking->setUpReminder();
        QVERIFY(firedBehind);
        QVERIFY(firing->reminderIcon()->isActive());
    }

private:
    // The test clock jumps there, and the board hears of it as it hears of the
    // system clock being set.
    void moveClock(const QDateTime& moment) {
        // The clock has to change first, as the recheck compares the reminders with whatever time
        // it reads then.
        clockNow = moment;
        fixture->board.recheckReminders();
    }
    // The moment the board's timer is set for lies within the first few
    // milliseconds of the alarm's second.
    bool timerSetFor(const QDateTime& alarm) const {
        // Without an armed reminder there is no moment, and the answer is false whatever alarm was
        // asked for.
        const std::optional<QDateTime> moment = fixture->board.reminderTimerMoment();
        // Drops the milliseconds, because reminders count in whole seconds: for an alarm at
        // 10:50:30.700 the timer must lie from 10:50:30.000 up to but not including 10:50:30.020.
        const QDateTime second(
            alarm.date(), QTime(alarm.time().hour(), alarm.time().minute(), alarm.time().second()));
        return moment && *moment >= second && *moment < second.addMSecs(20);
    }

    // Made new in init() and reset in cleanup(), so windows, board and file don't outlast a test
    // or a data row. Note pointers taken from it are not to be kept any longer than that.
    std::unique_ptr<NoteFixture> fixture;
};

QTEST_MAIN(TestReminderNote)
#include "test_note_reminders.moc"
