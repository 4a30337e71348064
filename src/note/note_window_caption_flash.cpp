// NoteWindow's caption strip flashing for a moment, so that a note found among many
// catches the eye. Only the strip's painting changes: the note's colours, and so
// its section in the notes file, stay as they are.
#include "note/note_window.h"

#include "notes/note_themes.h"

#include <QTimer>

namespace pinwell {

namespace {
constexpr int FlashPhaseInterval = 100; // ms; three flashes take 600 ms
constexpr int FlashPhases = 6;          // on, off, on, off, on, off
} // namespace

void NoteWindow::flashCaption() {
    if (!captionFlash) {
        captionFlash = new QTimer(this);
        captionFlash->setInterval(FlashPhaseInterval);
        connect(captionFlash, &QTimer::timeout, this, &NoteWindow::nextCaptionFlashPhase);
    }
    captionFlashPhase = 0;
    captionFlash->start();
    nextCaptionFlashPhase();
}

void NoteWindow::showFound() {
    show();
    raise();
    activateWindow();
    flashCaption();
}

bool NoteWindow::captionFlashing() const {
    return captionFlash && captionFlash->isActive();
}

void NoteWindow::nextCaptionFlashPhase() {
    const bool lit = captionFlashPhase % 2 == 0;
    if (++captionFlashPhase >= FlashPhases)
        captionFlash->stop();
    // Read afresh each phase: a theme chosen meanwhile is what the strip ends with.
    const QColor own = colorFromTColor(state.captionColor);
    QColor flash = colorFromTColor(state.textColor);
    if (flash == own)
        flash = QColor(255 - own.red(), 255 - own.green(), 255 - own.blue());
    QPalette palette = caption->palette();
    palette.setColor(QPalette::Window, lit ? flash : own);
    caption->setPalette(palette);
}

} // namespace pinwell
