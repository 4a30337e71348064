// Every question and message the program puts before the user goes through one
// service. The desktop's answers it with real dialogs (the app installs it at
// start); a test installs its own and answers in advance.
#pragma once

#include "notes/note_themes.h"
#include "notes/reminder_time.h"

#include <QString>

#include <optional>

class QObject;

namespace pinwell {

// A note's reminder as the reminder dialog starts from it.
struct ReminderSetting {
    bool enabled = false;
    DateTimeValue date = 0;
    DateTimeValue time = 0;
    QString sound;
};

// What the user set in the reminder dialog: the calendar date and the time of day,
// each as the notes file counts them, and the sound path as typed or chosen.
struct ReminderChoice {
    DateTimeValue alarmDate = 0;
    DateTimeValue alarmTime = 0;
    QString sound;
};

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Yes or No to deleting a note, asked above every window while the program
    // waits for the answer; true for Yes. The note and the window a warning goes
    // over are the dialogs' parents where they are widgets.
    virtual bool confirmDeletion(QObject* note, const QString& caption,
                                 const QString& question) = 0;
    // The reminder dialog filled from the note's reminder; the choice on "Ok",
    // nothing on "Отмена" or when the window is closed.
    virtual std::optional<ReminderChoice> askForReminder(const ReminderSetting& current) = 0;
    // The note's three colours to change one by one, starting from its current
    // ones; the colours on "ОК", nothing on "Отмена" or when the window is closed.
    virtual std::optional<NoteColors> askForColors(QObject* note, const NoteColors& current) = 0;
    // Whether the reminder dialog is up (the hotkey makes no note then).
    virtual bool reminderDialogShowing() const = 0;
    // A refused write to the notes file: shown without taking the focus from the
    // note being typed into, and without waiting.
    virtual void showWriteError(const QString& message) = 0;
    // A refusal to read before going on, over the window that caused it; returns
    // once the user has put it away.
    virtual void warn(QObject* over, const QString& message) = 0;
    // A refusal shown beside the program's windows, without waiting.
    virtual void showWarning(const QString& message) = 0;
};

// The service in use. Until one is installed, nothing is asked: questions get
// "no" and messages go to standard error.
UserDialogs& userDialogs();

// Installs dialogs (nullptr: none) and returns the ones in place before.
UserDialogs* useDialogs(UserDialogs* dialogs);

// The dialogs in use for as long as it lives; the ones before come back after.
class DialogsInUse {
public:
    explicit DialogsInUse(UserDialogs* dialogs) : previous(useDialogs(dialogs)) {}
    ~DialogsInUse() { useDialogs(previous); }
    DialogsInUse(const DialogsInUse&) = delete;
    DialogsInUse& operator=(const DialogsInUse&) = delete;

private:
    UserDialogs* previous;
};

// A refused write to the notes file. One message stands for a whole run of
// refusals: while the file stays unwritable every keystroke, and the activation
// that closing the message gives back to an always-on-top note, is refused again,
// and a message for each would never end. The next refusal after a successful
// write is reported anew.
void reportRefusedWrite(const QString& message);
void noteWriteSucceeded();

} // namespace pinwell
