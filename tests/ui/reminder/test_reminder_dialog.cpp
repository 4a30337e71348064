// The reminder dialog driven through its real controls, modal runs included.
#include "storage/date_time_value.h"
#include "notes/clock.h"
#include "reminder/reminder_dialog.h"
#include "test_dialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

using namespace pinwell;

namespace {

const QDateTime Now(QDate(2024, 3, 15), QTime(14, 37, 25, 600));

DateTimeValue Value(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTimeValueOf(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

// Calls check with the modal widget that opens next, once it is up.
void WhenModalOpens(std::function<void(QWidget*)> check) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, check] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && !qobject_cast<ReminderDialog*>(modal)) {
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

    QDateTime clock_ = Now;
    // The dialog's refusals show as the program shows them.
    test::TestDialogs dialogs;

private slots:
    void init() {
        clock_ = Now;
        UseClock([this] { return clock_; });
    }
    void cleanup() {
        UseClock({});
        test::DropPendingModalAnswers();
    }

    void controlsCarryTheirCaptions() {
        ReminderDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Напоминание о записке"));
        QCOMPARE(dialog.size(), QSize(249, 197));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dialog.Label2->text(), QStringLiteral("Напоминание"));
        QVERIFY(dialog.Label2->font().bold());
        QCOMPARE(dialog.Label1->text(), QStringLiteral("Напомнить о записке:"));
        QCOMPARE(dialog.Label3->text(), QStringLiteral("Дата"));
        QCOMPARE(dialog.Label4->text(), QStringLiteral("Время"));
        QCOMPARE(dialog.Label5->text(), QStringLiteral("Проиграть звуковой файл"));
        QCOMPARE(dialog.Button3->text(), QStringLiteral("..."));
        QCOMPARE(dialog.Button2->text(), QStringLiteral("Отмена"));
        QCOMPARE(dialog.Button1->text(), QStringLiteral("Ok"));
        QVERIFY(dialog.Button1->isDefault());
        QVERIFY(dialog.DateTimePicker1->calendarPopup());
        QVERIFY(dialog.DateTimePicker2->displayFormat().contains(u's'));
        QCOMPARE(dialog.OpenDialog1()->nameFilters(), QStringList{"Microsoft PCM (*.wav)"});
        QCOMPARE(dialog.OpenDialog1()->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog.OpenDialog1()->acceptMode(), QFileDialog::AcceptOpen);
    }

    // Hidden, the dialog wakes the program for nothing: its clock runs only while it
    // shows, and shows the right time from the first moment.
    void clockRunsOnlyWhileShown() {
        ReminderDialog dialog;
        QVERIFY(!dialog.Timer1->isActive());
        QVERIFY(dialog.Panel1->text().isEmpty());
        dialog.show();
        QVERIFY(dialog.Timer1->isActive());
        QCOMPARE(dialog.Panel1->text(), ReminderDialog::LongTimeText(Now.time()));
        clock_ = Now.addSecs(1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.Panel1->text(), ReminderDialog::LongTimeText(QTime(14, 37, 26)),
                                  1500);
        dialog.hide();
        QVERIFY(!dialog.Timer1->isActive());
        clock_ = Now.addSecs(60);
        dialog.show();
        QCOMPARE(dialog.Panel1->text(), ReminderDialog::LongTimeText(QTime(14, 38, 25)));
        dialog.hide();
        QVERIFY(!dialog.Timer1->isActive());
    }

    void disarmedNoteProposesTodayAndTheCurrentMinute() {
        ReminderDialog dialog;
        bool shown = false;
        QWidget* focused = nullptr;
        test::WhenReminderDialogOpens([&](ReminderDialog& d) {
            shown = d.isVisible();
            focused = d.focusWidget();
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        const auto chosen = dialog.Ask({false, Value(2020, 1, 2, 3, 4, 5),
                                        Value(2020, 1, 2, 3, 4, 5), QStringLiteral("/x/ding.wav")});
        QVERIFY(shown);
        QCOMPARE(focused, dialog.DateTimePicker1);
        QVERIFY(chosen.has_value());
        QCOMPARE(DateOf(chosen->alarmDate), QDate(2024, 3, 15));
        QCOMPARE(TimeOf(chosen->alarmTime), QTime(14, 37, 0));
        QCOMPARE(chosen->sound, QStringLiteral("/x/ding.wav"));
    }

    void armedNoteShowsItsOwnValuesWhateverCameBefore() {
        ReminderDialog dialog;
        dialog.Fill(true, Value(2031, 7, 9), Value(1899, 12, 30, 6, 5, 4), QStringLiteral("a"));
        dialog.Fill(true, Value(2025, 12, 31, 22, 0, 0), Value(2024, 1, 1, 23, 59, 58), QString());
        QCOMPARE(dialog.DateTimePicker1->date(), QDate(2025, 12, 31));
        QCOMPARE(dialog.DateTimePicker2->time(), QTime(23, 59, 58));
        QVERIFY(dialog.Edit1->text().isEmpty());
        const ReminderChoice chosen = dialog.Chosen();
        QCOMPARE(DateOf(chosen.alarmDate), QDate(2025, 12, 31));
        QCOMPARE(TimeOf(chosen.alarmTime), QTime(23, 59, 58));
    }

    void enterAcceptsWithTheEditedValues() {
        ReminderDialog dialog;
        test::WhenReminderDialogOpens([](ReminderDialog& d) {
            d.DateTimePicker1->setDate(QDate(2024, 4, 1));
            d.DateTimePicker2->setTime(QTime(8, 15, 30));
            d.Edit1->setText(QStringLiteral("/home/u/chime.wav"));
            QTest::keyClick(d.DateTimePicker1, Qt::Key_Return);
        });
        const auto chosen = dialog.Ask({false, 0, 0, QString()});
        QVERIFY(chosen.has_value());
        QCOMPARE(DateOf(chosen->alarmDate), QDate(2024, 4, 1));
        QCOMPARE(TimeOf(chosen->alarmTime), QTime(8, 15, 30));
        QCOMPARE(chosen->sound, QStringLiteral("/home/u/chime.wav"));
    }

    void cancelCloseAndEscape_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Отмена") << "cancel";
        QTest::newRow("window closed") << "close";
        QTest::newRow("Esc, then Отмена") << "escape";
    }
    void cancelCloseAndEscape() {
        QFETCH(QString, how);
        ReminderDialog dialog;
        bool openAfterEscape = true;
        test::WhenReminderDialogOpens([&](ReminderDialog& d) {
            d.Edit1->setText(QStringLiteral("/changed.wav"));
            if (how == "close") {
                d.close();
                return;
            }
            if (how == "escape") {
                QTest::keyClick(d.DateTimePicker1, Qt::Key_Escape);
                openAfterEscape = d.isVisible();
            }
            QTest::mouseClick(d.Button2, Qt::LeftButton);
        });
        QVERIFY(!dialog.Ask({true, Value(2024, 5, 5), Value(2024, 5, 5, 9), "/old.wav"}));
        QVERIFY(!dialog.isVisible());
        QVERIFY2(openAfterEscape, "Esc must not close the dialog");
    }

    void soundPathWithLineBreakIsRefused() {
        ReminderDialog dialog;
        QString refusal;
        bool stayedOpen = false;
        test::WhenReminderDialogOpens([&](ReminderDialog& d) {
            d.Edit1->setText(QStringLiteral("/tmp/a\nb.wav"));
            WhenModalOpens([&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    refusal = box->text();
                modal->close();
                QTimer::singleShot(0, &d, [&] {
                    stayedOpen = d.isVisible();
                    d.Edit1->setText(QStringLiteral("/tmp/ab.wav"));
                    QTest::mouseClick(d.Button1, Qt::LeftButton);
                });
            });
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        const auto chosen = dialog.Ask({false, 0, 0, QString()});
        QVERIFY(refusal.contains(QStringLiteral("перевод строки")));
        QVERIFY(stayedOpen);
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->sound, QStringLiteral("/tmp/ab.wav"));
    }

    void fileChooserPutsTheFullPathInTheField() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString wav = folder.filePath(QStringLiteral("ding.wav"));
        QFile file(wav);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ReminderDialog dialog;
        dialog.OpenDialog1()->setOption(QFileDialog::DontUseNativeDialog);
        dialog.OpenDialog1()->setDirectory(folder.path());
        test::WhenReminderDialogOpens([&](ReminderDialog& d) {
            WhenModalOpens([&](QWidget*) {
                // The file list fills in the background; the name field does not wait.
                if (auto* name = d.OpenDialog1()->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(wav);
                static_cast<QDialog*>(d.OpenDialog1())->accept();
                if (d.OpenDialog1()->isVisible())
                    d.OpenDialog1()->reject(); // fail below rather than hang here
                QTimer::singleShot(0, &d, [&] { QTest::mouseClick(d.Button1, Qt::LeftButton); });
            });
            QTest::mouseClick(d.Button3, Qt::LeftButton);
        });
        const auto chosen = dialog.Ask({false, 0, 0, QString()});
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->sound, wav);
    }
};

QTEST_MAIN(TestReminderDialog)
#include "test_reminder_dialog.moc"
