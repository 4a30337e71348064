// NoteWindow and changes that reach it from the notes file, made elsewhere: the
// note takes the stored state without saving it back.
#include "note/note_window.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace pinwell {

void NoteWindow::takeOutsideState(const NoteRecord& stored) {
    state.alarmDate = stored.alarmDate;
    state.alarmTime = stored.alarmTime;
    state.alarmEnabled = stored.alarmEnabled;
    if (stored.alarmEnabled && !reminderTick->isActive())
        reminderTick->start();
    else if (!stored.alarmEnabled)
        reminderTick->stop();
    state.bigH = stored.bigH;
    state.bigW = stored.bigW;
    state.sound = stored.sound;
    setCaptionColor(stored.captionColor);
    setStickerColor(stored.stickerColor);
    setTextColor(stored.textColor);
    applyDerivedColors();
    if (stored.onTop != state.onTop)
        switchOnTop(stored.onTop);
    // X11 takes 16-bit coordinates, as for a restored note.
    const auto coordinate = [](qint32 stored) {
        return std::clamp<qint32>(stored, std::numeric_limits<qint16>::min(),
                                  std::numeric_limits<qint16>::max());
    };
    placeAt(QRect(coordinate(stored.left), coordinate(stored.top), stored.width, stored.height));
    setNoteText(stored.text);
    showTransparency(transpValueLowBits(stored.transpValue));
}

} // namespace pinwell
