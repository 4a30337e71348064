// The program's questions and messages as the ui tests meet them: the questions a
// test has answered in advance are answered so and recorded, the reminder question
// otherwise opens the real reminder dialog (driven with whenReminderDialogOpens),
// the colours question is answered as told or cancelled, and every message is
// recorded instead of shown.
#pragma once

#include "notes/user_dialogs.h"
#include "reminder/reminder_dialog.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace pinwell::test {

class TestDialogs : public UserDialogs {
public:
    TestDialogs() : inUse(this) {}

    // Every deletion question from now on is answered so, and recorded as
    // "caption | question". Unanswered questions get "no", as with no dialogs.
    void answerDeletions(std::optional<bool> yes) { deletionAnswer = yes; }

    bool confirmDeletion(QObject*, const QString& caption, const QString& question) override {
        askedDeletions << caption + " | " + question;
        return deletionAnswer.value_or(false);
    }
    // Every reminder question from now on is answered without the dialog, and
    // counted: cancelled, or with the choice given.
    void cancelReminderQuestions() { reminderAnswer = std::optional<ReminderChoice>(); }
    void answerReminderQuestions(const ReminderChoice& choice) { reminderAnswer = choice; }

    std::optional<ReminderChoice> askForReminder(const ReminderSetting& current) override {
        if (!reminderAnswer)
            return reminder().ask(current);
        ++reminderQuestions;
        return *reminderAnswer;
    }
    // Every colours question from now on is answered so (nothing: "Отмена"), and
    // the colours it started from recorded. Unanswered questions are cancelled.
    void answerColorQuestions(std::optional<NoteColors> colors) { colorsAnswer = colors; }

    std::optional<NoteColors> askForColors(QObject*, const NoteColors& current) override {
        askedColors << current;
        return colorsAnswer;
    }
    bool reminderDialogShowing() const override {
        return reminderDialog && reminderDialog->isVisible();
    }
    void showWriteError(const QString& message) override { reportedWrites << message; }
    void warn(QObject*, const QString& message) override { warnings << message; }
    void showWarning(const QString& message) override { warnings << message; }

    // The one reminder dialog the unanswered questions open, made when first needed.
    ReminderDialog& reminder() {
        if (!reminderDialog)
            reminderDialog = std::make_unique<ReminderDialog>();
        return *reminderDialog;
    }

    int reminderQuestions = 0;
    QList<NoteColors> askedColors;
    QStringList askedDeletions;
    QStringList reportedWrites;
    QStringList warnings;

private:
    DialogsInUse inUse;
    std::optional<bool> deletionAnswer;
    // Set once a test answers in advance; its value is the answer.
    std::optional<std::optional<ReminderChoice>> reminderAnswer;
    std::optional<NoteColors> colorsAnswer;
    std::unique_ptr<ReminderDialog> reminderDialog;
};

// Holds the polls of whenModalOpens; deleting it drops those still waiting.
inline QPointer<QObject>& pendingModalAnswers() {
    static QPointer<QObject> pending;
    if (!pending)
        pending = new QObject(qApp);
    return pending;
}

// Calls answer with the next modal widget of type Modal once it is up inside its
// modal run, as a user would act in it.
template <typename Modal> void whenModalOpens(std::function<void(Modal&)> answer) {
    auto* poll = new QTimer(pendingModalAnswers());
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*modal);
        }
    });
    poll->start(10);
}

inline void whenReminderDialogOpens(std::function<void(ReminderDialog&)> answer) {
    whenModalOpens<ReminderDialog>(std::move(answer));
}

// Forgets every answer whose dialog never opened.
inline void dropPendingModalAnswers() {
    delete pendingModalAnswers().data();
}

} // namespace pinwell::test
