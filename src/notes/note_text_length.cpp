#include "notes/note_text_length.h"

namespace pinwell {

int storedTextLength(const QString& text) {
    return int(text.size() + text.count(QLatin1Char('\n')));
}

QString fittingText(const QString& text, int room) {
    qsizetype keep = 0;
    for (; keep < text.size(); ++keep) {
        room -= text.at(keep) == QLatin1Char('\n') ? 2 : 1;
        if (room < 0)
            break;
    }
    // Half of a character outside the basic plane would be no character at all.
    if (keep > 0 && keep < text.size() && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

} // namespace pinwell
