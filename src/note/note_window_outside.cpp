// NoteWindow and changes that reach it from the notes file, made elsewhere: the
// note takes the stored state without saving it back.
#include "note/note_window.h"

#include "notes/placement.h"

namespace pinwell {

void NoteWindow::takeOutsideState(const NoteRecord& stored) {
    state.alarmDate = stored.alarmDate;
    state.alarmTime = stored.alarmTime;
    state.alarmEnabled = stored.alarmEnabled;
    emit reminderChanged();
    state.bigH = stored.bigH;
    state.bigW = stored.bigW;
    state.sound = stored.sound;
    setColors(stored.captionColor, stored.stickerColor, stored.textColor);
    if (stored.onTop != state.onTop)
        switchOnTop(stored.onTop);
    placeAt(storedWindowRect(stored.left, stored.top, stored.width, stored.height));
    setNoteText(stored.text);
    state.undecodedText = stored.undecodedText;
    showTransparency(transpValueLowBits(stored.transpValue));
}

} // namespace pinwell
