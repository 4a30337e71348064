// The reminder dialog driven through its real controls, modal runs included.
#include "notes/clock.h"
#include "reminder/reminder_dialog.h"
#include "storage/date_time_value.h"
#include "test_dialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

using namespace pinwell;

namespace {

const QDateTime Now(QDate(2024, 3, 15), QTime(14, 37, 25, 600));

DateTimeValue value(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return dateTimeValueOf(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// Calls check with the modal widget that opens next, once it is up.
void whenModalOpens(std::function<void(QWidget*)> check) {
    // Call this before the step that opens the modal, since that step does not return until the
    // modal closes; the timer fires inside the modal's own event loop. For the same reason check
    // is kept by value: this function has long returned when it runs.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, check] {
        // The reminder dialog is itself modal and may already be up, so it is passed over while
        // the one above it is awaited.
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && !qobject_cast<ReminderDialog*>(modal)) {
            // Stopped before check runs, because check may start an event loop in which the timer
            // would fire and call it again.
            poll->stop();
            poll->deleteLater();
            check(modal);
        }
    });
    poll->start(20);
}

} // namespace

class TestReminderDialog : public QObject {
    Q_OBJECT

    QDateTime clock = Now;
    // The dialog's refusals show as the program shows them.
    test::TestDialogs dialogs;

private slots:
    void init() {
        clock = Now;
        useClock([this] { return clock; });
    }
    void cleanup() {
        // Takes back the clock that refers to this object, and drops answers no dialog has used,
        // so that they do not fall to the next test.
        useClock({});
        test::dropPendingModalAnswers();
    }

    void controlsCarryTheirCaptions() {
        ReminderDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Напоминание о записке"));
        QCOMPARE(dialog.size(), QSize(249, 197));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.headingLabel->text(), QStringLiteral("Напоминание"));
        QVERIFY(dialog.headingLabel->font().bold());
        QCOMPARE(dialog.promptLabel->text(), QStringLiteral("Напомнить о записке:"));
        QCOMPARE(dialog.dateLabel->text(), QStringLiteral("Дата"));
        QCOMPARE(dialog.timeLabel->text(), QStringLiteral("Время"));
        QCOMPARE(dialog.soundLabel->text(), QStringLiteral("Проиграть звуковой файл"));
        QCOMPARE(dialog.browseButton->text(), QStringLiteral("..."));
        QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Отмена"));
        QCOMPARE(dialog.okButton->text(), QStringLiteral("Ok"));
        QVERIFY(dialog.okButton->isDefault());
        QVERIFY(dialog.dateEdit->calendarPopup());
        QVERIFY(dialog.timeEdit->displayFormat().contains(u's'));
        QCOMPARE(dialog.soundChooser()->nameFilters(), QStringList{"Microsoft PCM (*.wav)"});
        QCOMPARE(dialog.soundChooser()->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog.soundChooser()->acceptMode(), QFileDialog::AcceptOpen);
    }

    // Hidden, the dialog wakes the program for nothing: its clock runs only while it
    // shows, and shows the right time from the first moment.
    void clockRunsOnlyWhileShown() {
        ReminderDialog dialog;
        QVERIFY(!dialog.clockTimer->isActive());
        QVERIFY(dialog.clockLabel->text().isEmpty());
        dialog.show();
        QVERIFY(dialog.clockTimer->isActive());
        QCOMPARE(dialog.clockLabel->text(), ReminderDialog::longTimeText(Now.time()));
        // The label has to reach 14:37:26 by the timer alone, within 1.5 seconds. After hiding,
        // the clock is set to 14:38:25 and checked right after show(), with no wait, so showing
        // must itself refresh the text and not leave the old one until the first tick.
        clock = Now.addSecs(1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.clockLabel->text(),
                                  ReminderDialog::longTimeText(QTime(14, 37, 26)), 1500);
        dialog.hide();
        QVERIFY(!dialog.clockTimer->isActive());
        clock = Now.addSecs(60);
        dialog.show();
        QCOMPARE(dialog.clockLabel->text(), ReminderDialog::longTimeText(QTime(14, 38, 25)));
        dialog.hide();
        QVERIFY(!dialog.clockTimer->isActive());
    }

    // With the first field false the values of 2020 are passed over: the dialog proposes the
    // clock's date and its time without seconds, 14:37:00 for 14:37:25.600, and keeps the sound.
    // The handler is set up before ask(), which returns only once the dialog has closed, so it may
    // capture locals by reference.
    void disarmedNoteProposesTodayAndTheCurrentMinute() {
        ReminderDialog dialog;
        bool shown = false;
        QWidget* focused = nullptr;
        test::whenReminderDialogOpens([&](ReminderDialog& d) {
            shown = d.isVisible();
            focused = d.focusWidget();
            QTest::mouseClick(d.okButton, Qt::LeftButton);
        });
        const auto chosen = dialog.ask({false, value(2020, 1, 2, 3, 4, 5),
                                        value(2020, 1, 2, 3, 4, 5), QStringLiteral("/x/ding.wav")});
        QVERIFY(shown);
        QCOMPARE(focused, dialog.dateEdit);
        QVERIFY(chosen.has_value());
        QCOMPARE(dateOf(chosen->alarmDate), QDate(2024, 3, 15));
        QCOMPARE(timeOf(chosen->alarmTime), QTime(14, 37, 0));
        QCOMPARE(chosen->sound, QStringLiteral("/x/ding.wav"));
    }

    // The two fills differ in date, time and sound, so a value left from the first one would show.
    // The date is taken from the first value and the time from the second: the 22:00:00 beside the
    // date and the 2024-01-01 beside the time must not appear.
    void armedNoteShowsItsOwnValuesWhateverCameBefore() {
        ReminderDialog dialog;
        dialog.fill(true, value(2031, 7, 9), value(1899, 12, 30, 6, 5, 4), QStringLiteral("a"));
        dialog.fill(true, value(2025, 12, 31, 22, 0, 0), value(2024, 1, 1, 23, 59, 58), QString());
        QCOMPARE(dialog.dateEdit->date(), QDate(2025, 12, 31));
        QCOMPARE(dialog.timeEdit->time(), QTime(23, 59, 58));
        QVERIFY(dialog.soundEdit->text().isEmpty());
        const ReminderChoice chosen = dialog.chosen();
        QCOMPARE(dateOf(chosen.alarmDate), QDate(2025, 12, 31));
        QCOMPARE(timeOf(chosen.alarmTime), QTime(23, 59, 58));
    }

    void enterAcceptsWithTheEditedValues() {
        ReminderDialog dialog;
        test::whenReminderDialogOpens([](ReminderDialog& d) {
            d.dateEdit->setDate(QDate(2024, 4, 1));
            d.timeEdit->setTime(QTime(8, 15, 30));
            d.soundEdit->setText(QStringLiteral("/home/u/chime.wav"));
            // Return goes to the date field and not to a button: the dialog hands it on to its
            // default button, Ok.
            QTest::keyClick(d.dateEdit, Qt::Key_Return);
        });
        const auto chosen = dialog.ask({false, 0, 0, QString()});
        QVERIFY(chosen.has_value());
        QCOMPARE(dateOf(chosen->alarmDate), QDate(2024, 4, 1));
        QCOMPARE(timeOf(chosen->alarmTime), QTime(8, 15, 30));
        QCOMPARE(chosen->sound, QStringLiteral("/home/u/chime.wav"));
    }

    void cancelCloseAndEscape_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Отмена") << "cancel";
        QTest::newRow("window closed") << "close";
        QTest::newRow("Esc, then Отмена") << "escape";
    }
    // Whichever way the dialog is left, ask() must give nothing, though the sound field was
    // changed before. Esc is expected to leave the dialog open, so that row needs the click on
    // cancelButton to end it; without it ask() would not return. openAfterEscape starts as true so
    // that the other two rows pass the last check.
    void cancelCloseAndEscape() {
        QFETCH(QString, how);
        ReminderDialog dialog;
        bool openAfterEscape = true;
        test::whenReminderDialogOpens([&](ReminderDialog& d) {
            d.soundEdit->setText(QStringLiteral("/changed.wav"));
            if (how == "close") {
                d.close();
                return;
            }
            if (how == "escape") {
                QTest::keyClick(d.dateEdit, Qt::Key_Escape);
                openAfterEscape = d.isVisible();
            }
            QTest::mouseClick(d.cancelButton, Qt::LeftButton);
        });
        QVERIFY(!dialog.ask({true, value(2024, 5, 5), value(2024, 5, 5, 9), "/old.wav"}));
        QVERIFY(!dialog.isVisible());
        QVERIFY2(openAfterEscape, "Esc must not close the dialog");
    }

    void soundPathWithLineBreakIsRefused() {
        ReminderDialog dialog;
        // The dialogs object is shared by the tests of this class, so warnings from earlier ones
        // are cleared; value(0) then gives the first warning of this test or, if none came, an
        // empty string, which fails the check below.
        dialogs.warnings.clear();
        QString refusal;
        bool stayedOpen = false;
        test::whenReminderDialogOpens([&](ReminderDialog& d) {
            d.soundEdit->setText(QStringLiteral("/tmp/a\nb.wav"));
            QTest::mouseClick(d.okButton, Qt::LeftButton);
            refusal = dialogs.warnings.value(0);
            stayedOpen = d.isVisible();
            d.soundEdit->setText(QStringLiteral("/tmp/ab.wav"));
            QTest::mouseClick(d.okButton, Qt::LeftButton);
        });
        const auto chosen = dialog.ask({false, 0, 0, QString()});
        QVERIFY(refusal.contains(QStringLiteral("перевод строки")));
        QVERIFY(stayedOpen);
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->sound, QStringLiteral("/tmp/ab.wav"));
    }

    void fileChooserPutsTheFullPathInTheField() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString wav = folder.filePath(QStringLiteral("ding.wav"));
        // The chooser takes an existing file only, so accepting the name would be refused without
        // this empty one.
        QFile file(wav);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ReminderDialog dialog;
        dialog.soundChooser()->setOption(QFileDialog::DontUseNativeDialog);
        dialog.soundChooser()->setDirectory(folder.path());
        test::whenReminderDialogOpens([&](ReminderDialog& d) {
            whenModalOpens([&](QWidget*) {
                // The file list fills in the background; the name field does not wait.
                if (auto* name = d.soundChooser()->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(wav);
                // accept() is protected in QFileDialog but public in QDialog, so the call goes
                // through the base class; being virtual, it still runs the chooser's own version.
                static_cast<QDialog*>(d.soundChooser())->accept();
                if (d.soundChooser()->isVisible())
                    d.soundChooser()->reject(); // fail below rather than hang here
                // Ok is clicked from the event loop, after the chooser's run has ended and the
                // click on browseButton has put the path in the field; clicking at once would
                // accept the dialog underneath too early.
                QTimer::singleShot(0, &d, [&] { QTest::mouseClick(d.okButton, Qt::LeftButton); });
            });
            QTest::mouseClick(d.browseButton, Qt::LeftButton);
        });
        const auto chosen = dialog.ask({false, 0, 0, QString()});
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->sound, wav);
    }
};

QTEST_MAIN(TestReminderDialog)
#include "test_reminder_dialog.moc"
