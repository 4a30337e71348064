// NoteWindow's keyboard table: the window sees each key before the edit box, runs
// the table's commands, and lets the key go on.
#include "note/note_window.h"

#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note/widgets/note_menu.h"
#include "notes/note_keys.h"
#include "notes/session.h"

#include <QKeyEvent>

namespace pinwell {

void NoteWindow::handleKey(const QKeyEvent& key) {
    for (NoteCommand command : commandsForKey(key)) {
        switch (command) {
        case NoteCommand::OptionsMenu:
            optionsButton->click();
            break;
        case NoteCommand::RefuseClose:
            allowClose = false;
            break;
        default:
            optionsMenu()->choose(command);
            break;
        }
    }
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // A key the edit box leaves unused travels on to the window: only the control
    // that received it first runs the table, so that no key acts twice.
    QWidget* receiver = focusWidget() ? focusWidget() : this;
    if (watched != receiver)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    handleKey(key);
    // Alt+Space opens the options menu and types nothing; the edit box would
    // otherwise type a space under the opening menu.
    const bool altSpace = key.key() == Qt::Key_Space && (key.modifiers() & Qt::AltModifier);
    return altSpace;
}

} // namespace pinwell
