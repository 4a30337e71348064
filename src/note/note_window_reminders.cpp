// NoteWindow's reminder: the twice-a-second due test, the firing, the click that
// acknowledges it, the snooze offered on a right click, the quick reminders, the
// removal and the reminder dialog.
#include "note/note_window.h"

#include "note/widgets/blinking_tray_icon.h"
#include "note/widgets/note_menu.h"
#include "notes/clock.h"
#include "notes/user_dialogs.h"
#include "platform/reminder_sound.h"
#include "notes/reminder_time.h"
#include "note/widgets/snooze_menu.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace pinwell {

void NoteWindow::BuildReminder() {
    connect(Timer1, &QTimer::timeout, this, &NoteWindow::Timer1Timer);
    // A child of the note, so it leaves the tray when the note is deleted or
    // the program ends.
    RxTrayIcon1 = new BlinkingTrayIcon(this);
    connect(RxTrayIcon1, &BlinkingTrayIcon::Clicked, this, &NoteWindow::RxTrayIcon1Click);
    connect(RxTrayIcon1, &BlinkingTrayIcon::RightClicked, this, &NoteWindow::AcknowledgeAndOfferSnooze);
}

void NoteWindow::ConnectReminderItems(const NoteOptionsMenu& menu) {
    connect(menu.N102, &QAction::triggered, this, &NoteWindow::N102Click);
    connect(menu.N151, &QAction::triggered, this, &NoteWindow::N151Click);
    connect(menu.N302, &QAction::triggered, this, &NoteWindow::N302Click);
    connect(menu.N402, &QAction::triggered, this, &NoteWindow::N402Click);
    connect(menu.N110, &QAction::triggered, this, &NoteWindow::N110Click);
    connect(menu.n22, &QAction::triggered, this, &NoteWindow::n22Click);
    connect(menu.Del1, &QAction::triggered, this, &NoteWindow::Del1Click);
}

void NoteWindow::Timer1Timer() {
    if (IsReminderDue(FAlarmDate, FAlarmTime, LocalNow()))
        NotifyWave();
}

void NoteWindow::NotifyWave() {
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

void NoteWindow::RxTrayIcon1Click() {
    FormActivate();
    RxTrayIcon1->SetActive(false);
    const QRect place = Place();
    QCursor::setPos(place.x() + place.width() / 2, place.y() + place.height() / 2);
    StopReminderSound();
}

void NoteWindow::AcknowledgeAndOfferSnooze() {
    RxTrayIcon1Click();
    if (!snoozeMenu) {
        snoozeMenu = new SnoozeMenu(this);
        connect(snoozeMenu, &SnoozeMenu::snoozeChosen, this, &NoteWindow::SnoozeReminder);
    }
    // The acknowledgement has just put the pointer on the note: the menu opens
    // there, over the note it is about.
    snoozeMenu->popup(QCursor::pos());
}

void NoteWindow::SnoozeReminder(int minutes) {
    ArmQuickReminder(minutes);
}

void NoteWindow::ArmQuickReminder(int delayMinutes) {
    const AlarmMoment moment = QuickReminderMoment(LocalNow(), delayMinutes);
    FAlarmTime = moment.time;
    FAlarmDate = moment.date;
    Timer1->start();
    FAlarmEnabled = true;
    hide();
    Save();
}

void NoteWindow::N102Click() {
    ArmQuickReminder(10);
}

void NoteWindow::N151Click() {
    ArmQuickReminder(15);
}

void NoteWindow::N302Click() {
    ArmQuickReminder(20);
}

void NoteWindow::N402Click() {
    ArmQuickReminder(30);
}

void NoteWindow::N110Click() {
    ArmQuickReminder(60);
}

void NoteWindow::Del1Click() {
    Timer1->stop();
    FAlarmEnabled = false;
    Save();
}

void NoteWindow::n22Click() {
    // Modal, but not blocking: this note's own timer and every other note's keep
    // firing while the dialog is open.
    const std::optional<ReminderChoice> chosen =
        Dialogs().askForReminder({FAlarmEnabled, FAlarmDate, FAlarmTime, FSound});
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
