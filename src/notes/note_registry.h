// The registry of note names: the pool of the 257 section names a note can take,
// and the table of slots that orders the walks over the live notes ("show all"
// starts from slot 0). It knows notes by their names only; the note windows
// themselves belong to the note board.
#pragma once

#include <QStringList>

#include <array>
#include <functional>

namespace pinwell {

class NoteRegistry {
public:
    static constexpr int SlotCount = 256;

    // Fills the pool with PINWELL_NOTE_0 … PINWELL_NOTE_256.
    void fillNames();

    // The name a new note takes: the pool's last, or empty when only one is left
    // (the last name is never handed out, so at most 256 notes live at once).
    QString nameForNewNote() const;
    // Takes the name out of the pool (any case) and puts it into the first free
    // slot from the note count on; a name not in the pool changes nothing.
    void enter(const QString& name);
    // Gives the name back to the pool and frees its slot.
    void release(const QString& name);

    // The name in every occupied slot, 0 to 255.
    void forEachName(const std::function<void(const QString&)>& action) const;

    const QStringList& freeNames() const { return unusedNames; }
    // The name in the slot, empty where it is free.
    const QString& slot(int index) const { return table[index]; }
    quint8 noteCount() const { return count; }

private:
    QStringList unusedNames;
    std::array<QString, SlotCount> table;
    quint8 count = 0;
};

} // namespace pinwell
