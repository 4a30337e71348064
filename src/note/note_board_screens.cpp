// NoteBoard keeping every note reachable: at start-up, and whenever a screen goes
// away or changes its geometry, a note that shows on no screen is taken into the
// nearest one and saved there.
#include "note/note_board.h"

#include "note/note_window.h"
#include "notes/stranded_notes.h"

#include <QGuiApplication>
#include <QScreen>

namespace pinwell {

namespace {

void watchScreen(NoteBoard* board, QScreen* screen) {
    // Queued: the screen list settles before the notes are measured against it.
    QObject::connect(screen, &QScreen::geometryChanged, board, &NoteBoard::rescueStrandedNotes,
                     Qt::QueuedConnection);
}

} // namespace

void NoteBoard::rescueStrandedNotes() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    forEachNote([&screens](NoteWindow* note) {
        if (const auto position = rescuedPosition(note->place(), screens)) {
            note->moveTo(*position);
            note->save();
        }
    });
}

void NoteBoard::watchForStrandedNotes() {
    rescueStrandedNotes();
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(this, screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this,
            [this](QScreen* screen) { watchScreen(this, screen); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &NoteBoard::rescueStrandedNotes,
            Qt::QueuedConnection);
}

} // namespace pinwell
