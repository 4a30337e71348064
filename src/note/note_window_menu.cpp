// NoteWindow's options menu: built once per note when first needed, the note running
// the command of each chosen item; prepared each time it opens.
#include "note/note_window.h"

#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note/widgets/note_menu.h"
#include "note/widgets/note_menu_pictures.h"
#include "note/widgets/window_drag.h"
#include "notes/session.h"
#include "storage/kept_notes_file.h"

#include <QAction>
#include <QCursor>

namespace pinwell {

namespace {

// One set of pictures for every note's menu, made once.
const QList<QIcon>& menuPictures() {
    static const QList<QIcon> pictures = noteMenuPictures();
    return pictures;
}

} // namespace

// Made with the menu: most notes never open theirs.
void NoteWindow::buildOwnItems() {
    editItem = new QAction(this);
    editItem->setCheckable(true);
    stayOnTopItem = new QAction(this);
    stayOnTopItem->setCheckable(true);
    tickOwnItems();
    // toggleEditMode and toggleOnTop invert the tick themselves, as the other ways
    // of running them need; the action has already inverted it, so undo that first.
    connect(editItem, &QAction::triggered, this, [this](bool checked) {
        editItem->setChecked(!checked);
        run(NoteCommand::EditMode);
    });
    connect(stayOnTopItem, &QAction::triggered, this, [this](bool checked) {
        stayOnTopItem->setChecked(!checked);
        run(NoteCommand::AlwaysOnTop);
    });
}

void NoteWindow::tickOwnItems() {
    if (!editItem)
        return;
    editItem->setChecked(editMode);
    stayOnTopItem->setChecked(state.onTop);
}

QAction* NoteWindow::editModeItem() {
    optionsMenu();
    return editItem;
}

QAction* NoteWindow::onTopItem() {
    optionsMenu();
    return stayOnTopItem;
}

void NoteWindow::connectControls() {
    connect(outline, &ShapeWidget::mousePressed, this, &NoteWindow::captionPressed);
    connect(body, &BodyLabel::mousePressed, this, &NoteWindow::bodyPressed);
    drag = new WindowDrag(this);
    connect(drag, &WindowDrag::finished, this, &NoteWindow::endDrag);

    // The window sees every key before the edit box does (which the box joins
    // when it is made).
    installEventFilter(this);
}

NoteOptionsMenu* NoteWindow::optionsMenu() {
    if (!menu)
        buildMenu();
    return menu;
}

void NoteWindow::buildMenu() {
    buildOwnItems();
    menu = new NoteOptionsMenu(menuPictures(), this, editItem, stayOnTopItem);
    connect(menu, &NoteOptionsMenu::commandChosen, this, &NoteWindow::run);
    connect(menu, &QMenu::aboutToShow, this, &NoteWindow::prepareOptionsMenu);
    // The button stays pressed while its menu is open.
    connect(menu, &QMenu::aboutToHide, this, [this] { optionsButton->setChecked(false); });
}

void NoteWindow::prepareOptionsMenu() {
    optionsMenu()->prepare({state.alarmEnabled, session.notesFile().defaultsExist(),
                            session.showsTransparency(), quint8(state.transpValue)});
}

// The menu opens without a nested loop of its own: an item that deletes the note
// then runs from the main loop, and nothing touches the note after it is gone.
void NoteWindow::openOptionsMenu() {
    optionsButton->setChecked(true);
    optionsMenu()->popup(QCursor::pos());
}

void NoteWindow::openOptionsMenuAtCaption() {
    optionsButton->setChecked(true);
    NoteOptionsMenu* options = optionsMenu();
    options->popup(optionsButton->mapToGlobal(QPoint(0, optionsButton->height())));
    // Opened from the keyboard, the menu takes the arrows at once.
    options->setActiveAction(options->actions().value(0));
}

} // namespace pinwell
