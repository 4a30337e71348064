#include "stranded_note_watch.h"

#include "name_pool.h"
#include "note_window.h"
#include "stranded_notes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace pinwell {

namespace {

void WatchScreen(QObject* owner, const NamePool& pool, QScreen* screen) {
    // Queued: the screen list settles before the notes are measured against it.
    QObject::connect(
        screen, &QScreen::geometryChanged, owner, [&pool] { RescueStrandedNotes(pool); },
        Qt::QueuedConnection);
}

} // namespace

void RescueStrandedNotes(const NamePool& pool) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    pool.ForEachNote([&screens](NamePool::Note handle) {
        auto* note = static_cast<TForm2*>(handle);
        if (const auto position = RescuedPosition(note->Place(), screens)) {
            note->MoveTo(*position);
            note->Save();
        }
    });
}

void WatchForStrandedNotes(QObject* owner, const NamePool& pool) {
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
