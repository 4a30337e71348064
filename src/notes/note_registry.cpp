#include "notes/note_registry.h"

namespace pinwell {

namespace {
constexpr int PoolSize = 257;
const QString NamePrefix = QStringLiteral("PINWELL_NOTE_");

// Names match without regard to case; the first occurrence counts.
qsizetype indexOfName(const QStringList& names, const QString& name) {
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

void NoteRegistry::fillNames() {
    unusedNames.clear();
    for (int number = 0; number < PoolSize; ++number)
        unusedNames.append(NamePrefix + QString::number(number));
}

QString NoteRegistry::nameForNewNote() const {
    return unusedNames.size() >= 2 ? unusedNames.last() : QString();
}

void NoteRegistry::enter(const QString& name) {
    const qsizetype index = indexOfName(unusedNames, name);
    if (index < 0)
        return;
    unusedNames.removeAt(index);
    for (int step = 0; step < SlotCount; ++step) {
        const quint8 slot = quint8(count + step);
        if (table[slot].isEmpty()) {
            table[slot] = name;
            count = quint8(slot + 1);
            return;
        }
    }
    // Every slot is taken (only a hand-edited file with all 257 names gets here):
    // the note keeps its name but stays out of the walks.
}

void NoteRegistry::release(const QString& name) {
    if (indexOfName(unusedNames, name) >= 0)
        return;
    unusedNames.append(name);
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!table[slot].isEmpty() && table[slot].compare(name, Qt::CaseInsensitive) == 0) {
            table[slot].clear();
            count = quint8(slot);
            return;
        }
    }
}

void NoteRegistry::forEachName(const std::function<void(const QString&)>& action) const {
    for (const QString& name : table)
        if (!name.isEmpty())
            action(name);
}

} // namespace pinwell
