// The pool of the 257 note names and the table of live notes that the
// "show all" and "hide all" walks reach.
#pragma once

#include <QStringList>
#include <array>
#include <functional>

namespace pinwell {

class NoteRegistry {
public:
    static constexpr int SlotCount = 256;
    using Note = void*; // the table refers to note windows; it never owns them

    // Fills FreeNames with PINWELL_NOTE_0 … PINWELL_NOTE_256.
    void Fill();

    QString LastFreeName() const;
    void ExNum(const QString& name, Note note);
    void DisExNum(const QString& name, Note note);

    // The walks of N11Click / N13Click: every occupied slot, 0 to 255.
    void ForEachNote(const std::function<void(Note)>& action) const;

    const QStringList& FreeNames() const { return freeNames; }
    Note Slot(int index) const { return noteTable[index]; }
    quint8 NoteCount() const { return noteCount; }

private:
    QStringList freeNames;
    std::array<Note, SlotCount> noteTable{};
    quint8 noteCount = 0;
};

} // namespace pinwell
