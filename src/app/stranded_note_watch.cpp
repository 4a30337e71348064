/*
 * Measures the registered notes against the present screen rectangles, and moves and saves those
 * for which a rescued position comes back. One pass runs when watching begins; later ones follow a
 * screen's removal or a change of its geometry. The connections end with the owner but hold the
 * registry by reference, so the registry must live at least as long as the owner.
 */
#include "app/stranded_note_watch.h"

#include "note/note_window.h"
#include "notes/note_registry.h"
#include "notes/stranded_notes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace pinwell {

namespace {

void WatchScreen(QObject* owner, const NoteRegistry& registry, QScreen* screen) {
    // Queued: the screen list settles before the notes are measured against it.
    QObject::connect(
        screen, &QScreen::geometryChanged, owner, [&registry] { RescueStrandedNotes(registry); },
        Qt::QueuedConnection);
}

} // namespace

void RescueStrandedNotes(const NoteRegistry& registry) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    registry.forEachNote([&screens](NoteWindow* note) {
        if (const auto position = RescuedPosition(note->place(), screens)) {
            note->moveTo(*position);
            note->save();
        }
    });
}

void WatchForStrandedNotes(QObject* owner, const NoteRegistry& registry) {
    RescueStrandedNotes(registry);
    for (QScreen* screen : QGuiApplication::screens())
        WatchScreen(owner, registry, screen);
    // A new screen starts no pass of its own; it only has its geometry watched like the others.
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, owner,
                     [owner, &registry](QScreen* screen) { WatchScreen(owner, registry, screen); });
    QObject::connect(
        qGuiApp, &QGuiApplication::screenRemoved, owner,
        [&registry] { RescueStrandedNotes(registry); }, Qt::QueuedConnection);
}

} // namespace pinwell
