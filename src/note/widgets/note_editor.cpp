/*
 * Holds the user's input to MaxNoteTextLength by checking it before QPlainTextEdit takes it. Keys,
 * input-method commits and pasted or dropped text each have their own handler, and all of them
 * measure against roomLeft. A key that does not fit is refused whole, while a commit or a paste is
 * cut.
 */
#include "note/widgets/note_editor.h"

#include "notes/note_text_length.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace pinwell {

NoteEditor::NoteEditor(QWidget* parent) : QPlainTextEdit(parent) {}

int NoteEditor::storedLength() const {
    return storedTextLength(toPlainText());
}

// The selection counts as free because the input replaces it: with a limit of 100, 98 stored and
// 10 selected, 12 remain. The result is negative when the text is already over the limit.
int NoteEditor::roomLeft() const {
    const QString selected = textCursor().selection().toPlainText();
    return MaxNoteTextLength - (storedLength() - storedTextLength(selected));
}

void NoteEditor::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        int typed = 0;
        // A line break takes two places, as it is stored as CR LF.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            typed = 2;
        else if (!event->text().isEmpty() &&
                 (event->text().at(0).isPrint() || event->text() == QLatin1String("\t")))
            typed = storedTextLength(event->text());
        // Ctrl combinations pass, so that shortcuts work in a full note; a paste is measured
        // later, in insertFromMimeData.
        if (typed > 0 && !(event->modifiers() & Qt::ControlModifier) && typed > roomLeft()) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NoteEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the item and writes its key after a tab.
    if (QAction* selectAll = menu->findChild<QAction*>(QStringLiteral("select-all")))
        selectAll->setText(selectAll->text().section(u'\t', 0, 0));
    menu->popup(event->globalPos());
}

void NoteEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!isReadOnly() && storedTextLength(commit) > roomLeft()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        // qMax is needed because left() with a negative count returns the whole string.
        cut.setCommitString(commit.left(qMax(0, roomLeft())), event->replacementStart(),
                            event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

// A paste or a drop takes as much of its text as still fits, as typing does.
void NoteEditor::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    const QString text = fittingText(source->text(), roomLeft());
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
