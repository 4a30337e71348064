// NoteWindow's keyboard table: the window sees each key before the edit box, runs
// the table's commands, and lets the key go on, unless the edit box would act on it
// too.
#include "note/note_window.h"

#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note/widgets/note_menu.h"
#include "notes/note_keys.h"
#include "notes/session.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace pinwell {

QList<NoteCommand> NoteWindow::handleKey(const QKeyEvent& key) {
    const QList<NoteCommand> commands = commandsForKey(key);
    for (NoteCommand command : commands) {
        switch (command) {
        case NoteCommand::OptionsMenu:
            optionsButton->click();
            break;
        case NoteCommand::OptionsMenuAtCaption:
            openOptionsMenuAtCaption();
            break;
        case NoteCommand::RefuseClose:
            allowClose = false;
            break;
        default:
            optionsMenu()->choose(command);
            break;
        }
    }
    return commands;
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event) {
    // Where Qt turns the Menu key into a context menu request of its own, the edit
    // box would open its menu; the options menu opens instead.
    if (event->type() == QEvent::ContextMenu && watched == editor &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        if (!optionsMenu()->isVisible())
            openOptionsMenuAtCaption();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // A key the edit box leaves unused travels on to the window: only the control
    // that received it first runs the table, so that no key acts twice.
    QWidget* receiver = focusWidget() ? focusWidget() : this;
    if (watched != receiver)
        return false;
    const QList<NoteCommand> commands = handleKey(*static_cast<QKeyEvent*>(event));
    // Keys the edit box has a meaning of its own for go no further once the table
    // has run them: it would type a space under the menu that Alt+Space opens, open
    // its own menu for the Menu key and Shift+F10, and select all for Ctrl+A.
    return commands.contains(NoteCommand::OptionsMenu) ||
           commands.contains(NoteCommand::OptionsMenuAtCaption) ||
           commands.contains(NoteCommand::AlwaysOnTop);
}

} // namespace pinwell
