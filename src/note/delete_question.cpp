/*
 * Puts a yes-or-no question to a replaceable function, or to a modal message box while that
 * function is empty. The asking and the replacing share one static function object, so a
 * replacement counts from the next question on.
 */
#include "delete_question.h"

#include "x11_window.h"

#include <QMessageBox>
#include <QWindow>

namespace pinwell {

namespace {

DeleteQuestionAnswerer& Answerer() {
    static DeleteQuestionAnswerer answerer;
    return answerer;
}

bool AskWithBox(QWidget* note, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, note);
    // The modality first: setting it gives the box its dialog flags anew.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Forces the native window into being: before that windowHandle() is null, and MarkSkipTaskbar
    // needs the window before exec() shows it.
    box.winId();
    MarkSkipTaskbar(box.windowHandle());
    return box.exec() == QMessageBox::Yes;
}

} // namespace

bool AskToDeleteNote(QWidget* note, const QString& caption) {
    const QString text = QStringLiteral("Вы действительно хотите удалить эту записку?");
    if (Answerer())
        return Answerer()(caption, text);
    return AskWithBox(note, caption, text);
}

DeleteQuestionAnswerer SetDeleteQuestionAnswerer(DeleteQuestionAnswerer answerer) {
    DeleteQuestionAnswerer previous = std::move(Answerer());
    Answerer() = std::move(answerer);
    return previous;
}

} // namespace pinwell
