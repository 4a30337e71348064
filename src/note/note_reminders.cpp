// TForm2's reminder: the twice-a-second due test, the firing, the click that
// acknowledges it, the snooze offered on a right click, the quick reminders, the
// removal and the reminder dialog.
#include "note_window.h"

#include "blinking_tray_icon.h"
#include "note_menu.h"
#include "reminder_clock.h"
#include "reminder_dialog.h"
#include "reminder_sound.h"
#include "reminder_time.h"
#include "snooze_menu.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace pinwell {

void TForm2::BuildReminder() {
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    // A child of the note, so it leaves the tray when the note is deleted or
    // the program ends.
    RxTrayIcon1 = new BlinkingTrayIcon(this);
    connect(RxTrayIcon1, &BlinkingTrayIcon::Clicked, this, &TForm2::RxTrayIcon1Click);
    connect(RxTrayIcon1, &BlinkingTrayIcon::RightClicked, this, &TForm2::AcknowledgeAndOfferSnooze);
}

void TForm2::ConnectReminderItems(const NoteOptionsMenu& menu) {
    connect(menu.N102, &QAction::triggered, this, &TForm2::N102Click);
    connect(menu.N151, &QAction::triggered, this, &TForm2::N151Click);
    connect(menu.N302, &QAction::triggered, this, &TForm2::N302Click);
    connect(menu.N402, &QAction::triggered, this, &TForm2::N402Click);
    connect(menu.N110, &QAction::triggered, this, &TForm2::N110Click);
    connect(menu.n22, &QAction::triggered, this, &TForm2::n22Click);
    connect(menu.Del1, &QAction::triggered, this, &TForm2::Del1Click);
}

void TForm2::Timer1Timer() {
    if (IsReminderDue(FAlarmDate, FAlarmTime, ReminderClock::now()))
        NotifyWave();
}

void TForm2::NotifyWave() {
    // With the size of this moment: a collapsed note is centred as its strip
    // and grows downward when it is expanded at the end.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize size = Place().size();
    MoveTo(QPoint(qMax(0, (screen.width() - size.width()) / 2),
                  qMax(0, (screen.height() - size.height()) / 2)));
    RxTrayIcon1->SetHint(QStringLiteral("Pinwell - ") + Label1->text());
    RxTrayIcon1->SetActive(true);
    PlayReminderSound(FSound);
    FAlarmEnabled = false;
    Timer1->stop();
    SetABPercent(0);
    show();
    FormActivate();
    Save();
    if (Place().height() <= MinHeight)
        MinMax();
}

void TForm2::RxTrayIcon1Click() {
    FormActivate();
    RxTrayIcon1->SetActive(false);
    const QRect place = Place();
    QCursor::setPos(place.x() + place.width() / 2, place.y() + place.height() / 2);
    StopReminderSound();
}

void TForm2::AcknowledgeAndOfferSnooze() {
    RxTrayIcon1Click();
    if (!snoozeMenu) {
        snoozeMenu = new SnoozeMenu(this);
        connect(snoozeMenu, &SnoozeMenu::snoozeChosen, this, &TForm2::SnoozeReminder);
    }
    // The acknowledgement has just put the pointer on the note: the menu opens
    // there, over the note it is about.
    snoozeMenu->popup(QCursor::pos());
}

void TForm2::SnoozeReminder(int minutes) {
    ArmQuickReminder(minutes);
}

void TForm2::ArmQuickReminder(int delayMinutes) {
    const AlarmMoment moment = QuickReminderMoment(ReminderClock::now(), delayMinutes);
    FAlarmTime = moment.time;
    FAlarmDate = moment.date;
    Timer1->start();
    FAlarmEnabled = true;
    hide();
    Save();
}

void TForm2::N102Click() {
    ArmQuickReminder(10);
}

void TForm2::N151Click() {
    ArmQuickReminder(15);
}

void TForm2::N302Click() {
    ArmQuickReminder(20);
}

void TForm2::N402Click() {
    ArmQuickReminder(30);
}

void TForm2::N110Click() {
    ArmQuickReminder(60);
}

void TForm2::Del1Click() {
    Timer1->stop();
    FAlarmEnabled = false;
    Save();
}

void TForm2::n22Click() {
    if (!Form3)
        return;
    // Modal, but not blocking: this note's own timer and every other note's keep
    // firing while the dialog is open.
    const std::optional<ReminderChoice> chosen =
        Form3->Ask(FAlarmEnabled, FAlarmDate, FAlarmTime, FSound);
    if (!chosen)
        return;
    FAlarmTime = chosen->alarmTime;
    FAlarmDate = chosen->alarmDate;
    FSound = chosen->sound;
    Timer1->start();
    FAlarmEnabled = true;
    hide();
    Save();
}

} // namespace pinwell
