#include "app/stranded_note_watch.h"

#include "notes/note_registry.h"
#include "note/note_window.h"
#include "notes/stranded_notes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace pinwell {

namespace {

void WatchScreen(QObject* owner, const NoteRegistry& pool, QScreen* screen) {
    // Queued: the screen list settles before the notes are measured against it.
    QObject::connect(
        screen, &QScreen::geometryChanged, owner, [&pool] { RescueStrandedNotes(pool); },
        Qt::QueuedConnection);
}

} // namespace

void RescueStrandedNotes(const NoteRegistry& pool) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    pool.ForEachNote([&screens](NoteRegistry::Note handle) {
        auto* note = static_cast<NoteWindow*>(handle);
        if (const auto position = RescuedPosition(note->Place(), screens)) {
            note->MoveTo(*position);
            note->Save();
        }
    });
}

void WatchForStrandedNotes(QObject* owner, const NoteRegistry& pool) {
    RescueStrandedNotes(pool);
    for (QScreen* screen : QGuiApplication::screens())
        WatchScreen(owner, pool, screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, owner,
                     [owner, &pool](QScreen* screen) { WatchScreen(owner, pool, screen); });
    QObject::connect(
        qGuiApp, &QGuiApplication::screenRemoved, owner, [&pool] { RescueStrandedNotes(pool); },
        Qt::QueuedConnection);
}

} // namespace pinwell
