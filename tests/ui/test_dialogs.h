// The program's dialogs as the ui tests meet them: the desktop's real ones, except
// the questions a test has answered in advance; refused writes are recorded
// instead of shown.
#pragma once

#include "app/desktop_dialogs.h"
#include "reminder/reminder_dialog.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace pinwell::test {

class TestDialogs : public DesktopDialogs {
public:
    TestDialogs() : inUse(this) {}

    // Every deletion question from now on is answered so, without a box, and
    // recorded as "caption | question"; nullopt brings the box back.
    void AnswerDeletions(std::optional<bool> yes) { deletionAnswer = yes; }

    bool confirmDeletion(QWidget* note, const QString& caption, const QString& question) override {
        if (!deletionAnswer)
            return DesktopDialogs::confirmDeletion(note, caption, question);
        askedDeletions << caption + " | " + question;
        return *deletionAnswer;
    }
    // Every reminder question from now on is answered without the dialog, and
    // counted: cancelled, or with the choice given.
    void CancelReminderQuestions() { reminderAnswer = std::optional<ReminderChoice>(); }
    void AnswerReminderQuestions(const ReminderChoice& choice) { reminderAnswer = choice; }

    std::optional<ReminderChoice> askForReminder(const ReminderSetting& current) override {
        if (!reminderAnswer)
            return DesktopDialogs::askForReminder(current);
        ++reminderQuestions;
        return *reminderAnswer;
    }
    void showWriteError(const QString& message) override { reportedWrites << message; }

    int reminderQuestions = 0;
    QStringList askedDeletions;
    QStringList reportedWrites;

private:
    DialogsInUse inUse;
    std::optional<bool> deletionAnswer;
    // Set once a test answers in advance; its value is the answer.
    std::optional<std::optional<ReminderChoice>> reminderAnswer;
};

// Holds the polls of WhenModalOpens; deleting it drops those still waiting.
inline QPointer<QObject>& PendingModalAnswers() {
    static QPointer<QObject> pending;
    if (!pending)
        pending = new QObject(qApp);
    return pending;
}

// Calls answer with the next modal widget of type Modal once it is up inside its
// modal run, as a user would act in it.
template <typename Modal> void WhenModalOpens(std::function<void(Modal&)> answer) {
    auto* poll = new QTimer(PendingModalAnswers());
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*modal);
        }
    });
    poll->start(10);
}

inline void WhenReminderDialogOpens(std::function<void(ReminderDialog&)> answer) {
    WhenModalOpens<ReminderDialog>(std::move(answer));
}

// Forgets every answer whose dialog never opened.
inline void DropPendingModalAnswers() {
    delete PendingModalAnswers().data();
}

} // namespace pinwell::test
