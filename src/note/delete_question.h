// The program's one question: whether a note is really to be deleted.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pinwell {

// Returns true for Yes. caption and text as the box shows them.
using DeleteQuestionAnswerer = std::function<bool(const QString& caption, const QString& text)>;

// Asks with Yes and No and the question icon, above all other windows, while
// every window of the program waits for the answer.
bool AskToDeleteNote(QWidget* note, const QString& caption);

// Replaces the box (tests answer without one); returns the one in place before.
// An empty answerer restores the box.
DeleteQuestionAnswerer SetDeleteQuestionAnswerer(DeleteQuestionAnswerer answerer);

} // namespace pinwell
