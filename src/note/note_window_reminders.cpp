// NoteWindow's reminder: the firing (when the board's timer finds it due), the click that
// acknowledges it, the snooze offered on a right click, the quick reminders, the
// removal and the reminder dialog.
#include "note/note_window.h"

#include "note/widgets/blinking_tray_icon.h"
#include "note/widgets/note_menu.h"
#include "note/widgets/snooze_menu.h"
#include "notes/clock.h"
#include "notes/reminder_time.h"
#include "notes/user_dialogs.h"
#include "platform/reminder_sound.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace pinwell {

void NoteWindow::fireReminder() {
    // With the size of this moment: a collapsed note is centred as its strip
    // and grows downward when it is expanded at the end.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize size = place().size();
    moveTo(QPoint(qMax(0, (screen.width() - size.width()) / 2),
                  qMax(0, (screen.height() - size.height()) / 2)));
    if (!firedIcon) {
        // Made at the first firing: most notes never have one. A child of the note,
        // so it leaves the tray when the note is deleted or the program ends.
        firedIcon = new BlinkingTrayIcon(this);
        connect(firedIcon, &BlinkingTrayIcon::clicked, this, &NoteWindow::acknowledgeReminder);
        connect(firedIcon, &BlinkingTrayIcon::rightClicked, this,
                &NoteWindow::acknowledgeAndOfferSnooze);
    }
    firedIcon->setHint(QStringLiteral("Pinwell - ") + captionTextShadow->text());
    firedIcon->setActive(true);
    playReminderSound(state.sound);
    state.alarmEnabled = false;
    emit reminderChanged();
    setTransparency(0);
    show();
    whenActivated();
    save();
    if (place().height() <= MinNoteHeight)
        toggleCollapsed();
}

void NoteWindow::acknowledgeReminder() {
    whenActivated();
    if (firedIcon)
        firedIcon->setActive(false);
    const QRect where = place();
    QCursor::setPos(where.x() + where.width() / 2, where.y() + where.height() / 2);
    stopReminderSound();
}

void NoteWindow::acknowledgeAndOfferSnooze() {
    acknowledgeReminder();
    if (!snoozeMenu) {
        snoozeMenu = new SnoozeMenu(this);
        connect(snoozeMenu, &SnoozeMenu::snoozeChosen, this, &NoteWindow::armQuickReminder);
    }
    // The acknowledgement has just put the pointer on the note: the menu opens
    // there, over the note it is about.
    snoozeMenu->popup(QCursor::pos());
}

void NoteWindow::armQuickReminder(int minutes) {
    const AlarmMoment moment = quickReminderMoment(localNow(), minutes);
    armReminder(moment.date, moment.time);
}

// The note hides until its reminder fires.
void NoteWindow::armReminder(DateTimeValue date, DateTimeValue time) {
    state.alarmTime = time;
    state.alarmDate = date;
    state.alarmEnabled = true;
    emit reminderChanged();
    hide();
    save();
}

void NoteWindow::removeReminder() {
    state.alarmEnabled = false;
    emit reminderChanged();
    save();
}

void NoteWindow::setUpReminder() {
    // Modal, but not blocking: the board's reminder timer keeps firing this note
    // and every other while the dialog is open.
    const std::optional<ReminderChoice> chosen = userDialogs().askForReminder(
        {state.alarmEnabled, state.alarmDate, state.alarmTime, state.sound});
    if (!chosen)
        return;
    state.sound = chosen->sound;
    armReminder(chosen->alarmDate, chosen->alarmTime);
}

} // namespace pinwell
