#include "note/widgets/note_editor.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace pinwell {

NoteEditor::NoteEditor(QWidget* parent) : QPlainTextEdit(parent) {}

int NoteEditor::storedLengthOf(const QString& text) {
    return int(text.size() + text.count(QLatin1Char('\n')));
}

int NoteEditor::storedLength() const {
    return storedLengthOf(toPlainText());
}

int NoteEditor::roomLeft() const {
    const QString selected = textCursor().selection().toPlainText();
    return MaxTypedLength - (storedLength() - storedLengthOf(selected));
}

void NoteEditor::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        int typed = 0;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            typed = 2;
        else if (!event->text().isEmpty() &&
                 (event->text().at(0).isPrint() || event->text() == QLatin1String("\t")))
            typed = storedLengthOf(event->text());
        if (typed > 0 && !(event->modifiers() & Qt::ControlModifier) && typed > roomLeft()) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NoteEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!isReadOnly() && storedLengthOf(commit) > roomLeft()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(commit.left(qMax(0, roomLeft())), event->replacementStart(),
                            event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

QString NoteEditor::fittingPart(const QString& text, int room) {
    qsizetype keep = 0;
    for (; keep < text.size(); ++keep) {
        room -= text.at(keep) == QLatin1Char('\n') ? 2 : 1;
        if (room < 0)
            break;
    }
    // Half of a character outside the basic plane would be no character at all.
    if (keep > 0 && keep < text.size() && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

// A paste or a drop takes as much of its text as still fits, as typing does.
void NoteEditor::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    const QString text = fittingPart(source->text(), roomLeft());
    if (text.isEmpty()) {
        QApplication::beep();
        return;
    }
    insertPlainText(text);
}

void NoteEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace pinwell
