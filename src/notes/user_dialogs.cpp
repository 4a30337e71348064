/*
 * Routes questions and messages to the installed dialogs, or to a fallback that declines and
 * prints, and keeps one flag that holds back repeated write errors.
 */
#include "notes/user_dialogs.h"

#include "files/standard_streams.h"

namespace pinwell {

namespace {

// Where no display is, as in the command line's export: nothing to click.
class NoDialogs final : public UserDialogs {
public:
    bool confirmDeletion(QObject*, const QString&, const QString&) override { return false; }
    std::optional<ReminderChoice> askForReminder(const ReminderSetting&) override {
        return std::nullopt;
    }
    std::optional<NoteColors> askForColors(QObject*, const NoteColors&) override {
        return std::nullopt;
    }
    bool reminderDialogShowing() const override { return false; }
    void showWriteError(const QString& message) override { printWarning(message); }
    void warn(QObject*, const QString& message) override { printWarning(message); }
    void showWarning(const QString& message) override { printWarning(message); }
};

NoDialogs noDialogs;
// Not owned: nothing here deletes it, so whoever installs dialogs must keep them alive until
// others replace them.
UserDialogs* installed = nullptr;
bool refusalReported = false;

} // namespace

UserDialogs& userDialogs() {
    return installed ? *installed : noDialogs;
}

UserDialogs* useDialogs(UserDialogs* dialogs) {
    return std::exchange(installed, dialogs);
}

void reportRefusedWrite(const QString& message) {
    if (refusalReported)
        return;
    // Set before the message goes out, so a write refused while showWriteError() still runs
    // returns above instead of reporting again.
    refusalReported = true;
    userDialogs().showWriteError(message);
}

void noteWriteSucceeded() {
    // Refused, refused, succeeded, refused gives two messages, for the first and the last.
    refusalReported = false;
}

} // namespace pinwell
