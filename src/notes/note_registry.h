// The registry of note names and live notes: the pool of the 257 section names a
// note can take, and the table of live notes that "show all" and "hide all" walk.
#pragma once

#include <QStringList>

#include <array>
#include <functional>

namespace pinwell {

class NoteWindow; // the table refers to note windows; it never owns them

class NoteRegistry {
public:
    static constexpr int SlotCount = 256;

    // Fills the pool with PINWELL_NOTE_0 … PINWELL_NOTE_256.
    void fillNames();

    // The name a new note takes: the pool's last, or empty when only one is left
    // (the last name is never handed out, so at most 256 notes live at once).
    QString nameForNewNote() const;
    // Takes the name out of the pool (any case) and the note into the first free
    // slot from the note count on; a name not in the pool changes nothing.
    void enter(const QString& name, NoteWindow* note);
    // Gives the name back to the pool and frees the note's slot.
    void release(const QString& name, NoteWindow* note);

    // Every occupied slot, 0 to 255.
    void forEachNote(const std::function<void(NoteWindow*)>& action) const;

    const QStringList& freeNames() const { return unusedNames; }
    NoteWindow* slot(int index) const { return table[index]; }
    quint8 noteCount() const { return count; }

private:
    QStringList unusedNames;
    std::array<NoteWindow*, SlotCount> table{};
    quint8 count = 0;
};

} // namespace pinwell
