// NoteWindow's options menu: built once per note when first needed, its items
// connected to their handlers, prepared each time it opens.
#include "note/note_window.h"

#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note/widgets/note_menu.h"
#include "note/widgets/note_menu_pictures.h"
#include "notes/notes_file.h"
#include "notes/session.h"
#include "note/widgets/window_drag.h"

#include <QAction>
#include <QCursor>

namespace pinwell {

namespace {

// One set of pictures for every note's menu, as the main window's image list was.
const QList<QIcon>& MenuPictures() {
    static const QList<QIcon> pictures = NoteMenuPictures();
    return pictures;
}

} // namespace

void NoteWindow::BuildTickedItems() {
    N4 = new QAction(this);
    N4->setCheckable(true);
    Alwaysontop1 = new QAction(this);
    Alwaysontop1->setCheckable(true);
    // N4Click and Alwaysontop1Click invert the tick themselves, as the other ways
    // of running them need; the action has already inverted it, so undo that first.
    connect(N4, &QAction::triggered, this, [this](bool checked) {
        N4->setChecked(!checked);
        N4Click();
    });
    connect(Alwaysontop1, &QAction::triggered, this, [this](bool checked) {
        Alwaysontop1->setChecked(!checked);
        Alwaysontop1Click();
    });
}

void NoteWindow::ConnectControls() {
    connect(Shape1, &ShapeWidget::mousePressed, this, &NoteWindow::Shape1MouseDown);
    connect(ShowLabel, &BodyLabel::mousePressed, this, &NoteWindow::ShowLabelMouseDown);
    drag = new WindowDrag(this);
    connect(drag, &WindowDrag::finished, this, &NoteWindow::EndDrag);

    // The window sees every key before the edit box does (which the box joins
    // when it is made).
    installEventFilter(this);
}

NoteOptionsMenu* NoteWindow::PopupMenu1() {
    if (!optionsMenu)
        BuildMenu();
    return optionsMenu;
}

void NoteWindow::BuildMenu() {
    optionsMenu = new NoteOptionsMenu(MenuPictures(), this, N4, Alwaysontop1);
    NoteOptionsMenu* menu = optionsMenu;
    connect(menu->N26, &QAction::triggered, this, &NoteWindow::N26Click);
    connect(menu->N23, &QAction::triggered, this, &NoteWindow::N23Click);
    connect(menu->N25, &QAction::triggered, this, &NoteWindow::N25Click);
    connect(menu->N3, &QAction::triggered, this, &NoteWindow::N3Click);
    connect(menu->N5, &QAction::triggered, this, &NoteWindow::N5Click);
    connect(menu->N6, &QAction::triggered, this, &NoteWindow::N6Click);
    connect(menu->N7, &QAction::triggered, this, &NoteWindow::N7Click);
    connect(menu->N8, &QAction::triggered, this, &NoteWindow::N8Click);
    connect(menu->N9, &QAction::triggered, this, &NoteWindow::N9Click);
    connect(menu->LeftTop1, &QAction::triggered, this, &NoteWindow::LeftTop1Click);
    connect(menu->RightTop1, &QAction::triggered, this, &NoteWindow::RightTop1Click);
    connect(menu->RightBottom1, &QAction::triggered, this, &NoteWindow::RightBottom1Click);
    connect(menu->LeftBottom1, &QAction::triggered, this, &NoteWindow::LeftBottom1Click);
    connect(menu->Center1, &QAction::triggered, this, &NoteWindow::Center1Click);
    connect(menu->N01, &QAction::triggered, this, &NoteWindow::N01Click);
    connect(menu->N101, &QAction::triggered, this, &NoteWindow::N101Click);
    connect(menu->N201, &QAction::triggered, this, &NoteWindow::N201Click);
    connect(menu->N301, &QAction::triggered, this, &NoteWindow::N301Click);
    connect(menu->N401, &QAction::triggered, this, &NoteWindow::N401Click);
    connect(menu->N501, &QAction::triggered, this, &NoteWindow::N501Click);
    connect(menu->N601, &QAction::triggered, this, &NoteWindow::N601Click);
    connect(menu->N701, &QAction::triggered, this, &NoteWindow::N701Click);
    connect(menu->N801, &QAction::triggered, this, &NoteWindow::N801Click);
    connect(menu->N901, &QAction::triggered, this, &NoteWindow::N901Click);
    connect(menu->nHide, &QAction::triggered, this, &NoteWindow::nHideClick);
    connect(menu->N2, &QAction::triggered, this, &NoteWindow::N2Click);
    ConnectReminderItems(*menu);

    connect(menu, &QMenu::aboutToShow, this, &NoteWindow::PopupMenu1Popup);
    // The button stays pressed while its menu is open.
    connect(menu, &QMenu::aboutToHide, this, [this] { SpeedButton1->setChecked(false); });
}

void NoteWindow::PopupMenu1Popup() {
    PopupMenu1()->PopupMenu1Popup(
        {FAlarmEnabled, NotesFile().DefaultsExist(), LayeredSupported, FTranspValue});
}

// The menu opens without a nested loop of its own: an item that deletes the note
// then runs from the main loop, and nothing touches the note after it is gone.
void NoteWindow::SpeedButton1Click() {
    SpeedButton1->setChecked(true);
    PopupMenu1()->popup(QCursor::pos());
}

} // namespace pinwell
