// How a refused write to the notes file reaches the user: a message box with the
// error's text, while the note stays as it is on screen.
//
// One message stands for a whole run of refusals: while the file stays unwritable
// every keystroke, and the activation that closing the box gives back to an
// always-on-top note, is refused again, and a box for each would never end. The next
// refusal after a successful write is reported anew.
#pragma once

#include <QString>
#include <functional>

namespace pinwell {

using WriteErrorPresenter = std::function<void(const QString& message)>;

void ReportRefusedWrite(const QString& message);
void NoteWriteSucceeded();

// Replaces what shows the message (tests answer without a box); returns the one
// in place before. An empty presenter restores the message box.
WriteErrorPresenter SetWriteErrorPresenter(WriteErrorPresenter presenter);

} // namespace pinwell
