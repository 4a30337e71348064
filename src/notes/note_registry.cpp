#include "notes/note_registry.h"

namespace pinwell {

namespace {
constexpr int PoolSize = 257;
const QString NamePrefix = QStringLiteral("PINWELL_NOTE_");

// Names match without regard to case; the first occurrence counts.
qsizetype IndexOfName(const QStringList& names, const QString& name) {
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

void NoteRegistry::Fill() {
    freeNames.clear();
    for (int number = 0; number < PoolSize; ++number)
        freeNames.append(NamePrefix + QString::number(number));
}

QString NoteRegistry::LastFreeName() const {
    // The last name is never handed out, so at most 256 notes live at once.
    return freeNames.size() >= 2 ? freeNames.last() : QString();
}

void NoteRegistry::ExNum(const QString& name, Note note) {
    const qsizetype index = IndexOfName(freeNames, name);
    if (index < 0)
        return;
    freeNames.removeAt(index);
    for (int step = 0; step < SlotCount; ++step) {
        const quint8 slot = quint8(noteCount + step);
        if (!noteTable[slot]) {
            noteTable[slot] = note;
            noteCount = quint8(slot + 1);
            return;
        }
    }
    // Every slot is taken (only a hand-edited file with all 257 names gets here):
    // the note keeps its name but stays out of the walks.
}

void NoteRegistry::DisExNum(const QString& name, Note note) {
    if (IndexOfName(freeNames, name) >= 0)
        return;
    freeNames.append(name);
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (note && noteTable[slot] == note) {
            noteTable[slot] = nullptr;
            noteCount = quint8(slot);
            return;
        }
    }
}

void NoteRegistry::ForEachNote(const std::function<void(Note)>& action) const {
    for (Note note : noteTable)
        if (note)
            action(note);
}

} // namespace pinwell
