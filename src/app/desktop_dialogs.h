// The program's questions and messages as the desktop shows them: message boxes,
// the one reminder dialog that every note shares, and the note's colours dialog.
#pragma once

#include "notes/user_dialogs.h"

#include <memory>

namespace pinwell {

class ReminderDialog;

class DesktopDialogs : public UserDialogs {
public:
    // The reminder dialog, once made, lives as long as the dialogs.
    DesktopDialogs();
    ~DesktopDialogs() override;

    bool confirmDeletion(QObject* note, const QString& caption, const QString& question) override;
    std::optional<ReminderChoice> askForReminder(const ReminderSetting& current) override;
    std::optional<NoteColors> askForColors(QObject* note, const NoteColors& current) override;
    bool reminderDialogShowing() const override;
    void showWriteError(const QString& message) override;
    void warn(QObject* over, const QString& message) override;
    void showWarning(const QString& message) override;

    // The one reminder dialog, made when first needed: its date and time pickers
    // cost more than a note.
    ReminderDialog& reminder();

private:
    std::unique_ptr<ReminderDialog> reminderDialog;
};

} // namespace pinwell
