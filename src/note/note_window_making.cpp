// NoteWindow coming into being: a stored note restored as its section holds it, or
// a new note from the default settings and a text.
#include "note/note_window.h"

#include "note/widgets/note_editor.h"
#include "notes/placement.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace pinwell {

void NoteWindow::restore(const NoteRecord& stored) {
    state.alarmEnabled = stored.alarmEnabled;
    state.alarmTime = stored.alarmTime;
    state.alarmDate = stored.alarmDate;
    setObjectName(stored.name);
    if (stored.alarmEnabled)
        emit reminderChanged();
    state.bigH = stored.bigH;
    state.bigW = stored.bigW;
    setColors(stored.captionColor, stored.stickerColor, stored.textColor);
    setOnTop(stored.onTop);
    // Exactly the stored place and size: no centring and no check against the
    // screen's edges. Only the size limits apply.
    setGeometry(storedWindowRect(stored.left, stored.top, stored.width, stored.height));
    setNoteText(stored.text);
    state.undecodedText = stored.undecodedText;
    show();
    state.sound = stored.sound;
    showTransparency(transpValueLowBits(stored.transpValue));
}

void NoteWindow::startNew(const QString& name, const NoteDefaults& settings, const QString& text) {
    setObjectName(name);
    setWindowTitle(name);
    state.bigH = 100;
    state.bigW = 200;
    resize(settings.defWidth, settings.defHeight);
    setColors(settings.defCaptionColor, settings.defStickerColor, settings.defTextColor);
    state.sound = settings.defSound;
    state.transpValue = quint8(settings.defTranspValue);

    // Centred on the whole primary screen, not its work area.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    move(std::max(0, (screen.width() - width()) / 2),
         std::max(0, (screen.height() - height()) / 2));

    setNoteText(text);
    setOnTop(settings.defOnTop);
    enterEditMode();
    show();
    editBox()->selectAll();
    activateWindow();
    editBox()->setFocus();
}

// Before the note is first shown: the frame and the box of edit mode.
void NoteWindow::enterEditMode() {
    NoteEditor* box = editBox();
    box->setReadOnly(false);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->show();
    setFrame(Frame::Sizing);
    editMode = true;
    tickOwnItems();
}

} // namespace pinwell
