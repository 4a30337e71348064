#include "app/desktop_dialogs.h"

#include "app/note_colors_dialog.h"
#include "platform/x11_window.h"
#include "reminder/reminder_dialog.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace pinwell {

DesktopDialogs::DesktopDialogs() = default;

DesktopDialogs::~DesktopDialogs() = default;

bool DesktopDialogs::confirmDeletion(QObject* note, const QString& caption,
                                     const QString& question) {
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                    qobject_cast<QWidget*>(note));
    // The modality first: setting it gives the box its dialog flags anew.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.winId();
    markSkipTaskbar(box.windowHandle());
    return box.exec() == QMessageBox::Yes;
}

std::optional<ReminderChoice> DesktopDialogs::askForReminder(const ReminderSetting& current) {
    return reminder().ask(current);
}

// Over the note, on its screen, as a dialog of its own: no child of the note, which
// may go while the dialog is open.
std::optional<NoteColors> DesktopDialogs::askForColors(QObject* note, const NoteColors& current) {
    NoteColorsDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    if (const auto* over = qobject_cast<QWidget*>(note)) {
        dialog.adjustSize();
        const QRect screen = (over->screen() ? over->screen() : QGuiApplication::primaryScreen())
                                 ->availableGeometry();
        QRect place(QPoint(), dialog.frameGeometry().size());
        place.moveCenter(over->frameGeometry().center());
        dialog.move(std::clamp(place.left(), screen.left(),
                               std::max(screen.left(), screen.right() - place.width())),
                    std::clamp(place.top(), screen.top(),
                               std::max(screen.top(), screen.bottom() - place.height())));
        dialog.winId();
        dialog.windowHandle()->setTransientParent(over->windowHandle());
    }
    return dialog.ask(current);
}

ReminderDialog& DesktopDialogs::reminder() {
    if (!reminderDialog)
        reminderDialog = std::make_unique<ReminderDialog>();
    return *reminderDialog;
}

bool DesktopDialogs::reminderDialogShowing() const {
    return reminderDialog && reminderDialog->isVisible();
}

// Not modal: the box must not start a nested event loop inside the handler that
// saved, and the notes stay usable while it shows. Nor does it take the focus: a
// refusal mostly comes from a keystroke, and the keys that follow belong to the
// note being typed into; the user clicks the box to put it away.
void DesktopDialogs::showWriteError(const QString& message) {
    auto* box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Pinwell"), message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal); // a message box is application-modal by default
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowFlag(Qt::WindowStaysOnTopHint); // above the always-on-top notes
    box->winId();
    markSkipTaskbar(box->windowHandle());
    askForFixedDialog(box->windowHandle(), true);
    box->show();
}

void DesktopDialogs::warn(QObject* over, const QString& message) {
    QMessageBox::warning(qobject_cast<QWidget*>(over), QStringLiteral("Pinwell"), message);
}

// Not modal: the notes stay usable while the user reads it.
void DesktopDialogs::showWarning(const QString& message) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Pinwell"), message, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("warningMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

} // namespace pinwell
