// The plain records that cross between the note windows and the notes file.
#pragma once

#include <QString>
#include <QtGlobal>

namespace pinwell {

// A date-time as the notes file counts it: days since 30 December 1899, the
// fraction being the time of day.
using DateTimeValue = double;

// One note's section: the sixteen keys of a note, in the order they are written.
struct NoteRecord {
    QString name; // the section name, also the note window's name
    qint32 captionColor = 0;
    qint32 stickerColor = 0;
    qint32 textColor = 0;
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 bigH = 0;
    qint32 bigW = 0;
    qint32 transpValue = 0; // as read: the whole stored integer; the loader hands on its low 8 bits
    DateTimeValue alarmDate = 0;
    DateTimeValue alarmTime = 0;
    bool alarmEnabled = false;
    bool onTop = true;
    QString sound;
    QString text; // lines joined by CR LF
    // The stored "Text" as it stands in the file when it does not decode whole (cut
    // short, or edited by hand): written back unchanged, so that the bytes that did
    // not decode are not lost, until the note's text is changed.
    QString undecodedText;

    // An empty text erases the note's section; a text that did not decode keeps it.
    bool holdsText() const { return !text.isEmpty() || !undecodedText.isEmpty(); }

    bool operator==(const NoteRecord&) const = default;
};

// The DEFAULTS section; each member starts at the value used when its key is missing.
struct NoteDefaults {
    qint32 defCaptionColor = 12632256; // silver
    qint32 defStickerColor = 16777215; // white
    qint32 defTextColor = 0;           // black
    qint32 defWidth = 200;
    qint32 defHeight = 100;
    qint32 defTranspValue = 0;
    bool defOnTop = true;
    QString defSound;

    bool operator==(const NoteDefaults&) const = default;
};

// readStoredNotes hands on "Transp_Value" whole, as stored; the loader that builds
// the note window cuts it to its low 8 bits with this, so 300 becomes 44.
inline qint32 transpValueLowBits(qint32 stored) {
    return stored & 0xFF;
}

} // namespace pinwell
