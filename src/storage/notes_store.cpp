#include "storage/notes_store.h"

#include "storage/base64.h"
#include "storage/ini_file.h"
#include "storage/text_decoding.h"

namespace pinwell {

namespace {

const QString NotePrefix = QStringLiteral("PINWELL_NOTE_");
const QString Defaults = QStringLiteral("DEFAULTS");

// The loader's values for keys that are missing or unreadable. The colours and the
// window bounds fall back to system colour numbers, as stored files expect.
constexpr qint32 SystemColor2 = qint32(0x80000002);
constexpr qint32 SystemColor8 = qint32(0x80000008);

} // namespace

NoteRecord noteSectionIn(const IniSnapshot& file, const QString& name) {
    NoteRecord note;
    note.name = name;
    note.captionColor = file.readInteger(name, "Caption_Color", SystemColor2);
    note.stickerColor = file.readInteger(name, "Sticker_Color", SystemColor2);
    note.textColor = file.readInteger(name, "Text_Color", SystemColor2);
    note.left = file.readInteger(name, "Left", SystemColor8);
    note.top = file.readInteger(name, "Top", SystemColor2);
    note.width = file.readInteger(name, "Width", SystemColor2);
    note.height = file.readInteger(name, "Height", SystemColor2);
    note.bigH = file.readInteger(name, "Big_H", 100);
    note.bigW = file.readInteger(name, "Big_W", 200);
    note.transpValue = file.readInteger(name, "Transp_Value", 0);
    note.alarmDate = file.readDate(name, "Alarm_Date", 0);
    note.alarmTime = file.readTime(name, "Alarm_Time", 0);
    note.alarmEnabled = file.readBool(name, "Alarm_Enabled", false);
    note.onTop = file.readBool(name, "OnTop", true);
    note.sound = file.readString(name, "Sound", QString());
    const QString storedText = file.readString(name, "Text", QString());
    bool whole = false;
    const QByteArray textBytes = base64Decode(storedText, &whole);
    if (whole) {
        note.text = decodeFileText(textBytes);
    } else {
        note.text = decodeCutFileText(textBytes);
        note.undecodedText = storedText;
    }
    return note;
}

void writeNoteSection(IniEdit& file, const NoteRecord& note) {
    const QString& name = note.name;
    // Erasing first keeps the keys in this order and moves the section to the end.
    file.eraseSection(name);
    if (!note.holdsText())
        return;
    file.writeInteger(name, "Caption_Color", note.captionColor);
    file.writeInteger(name, "Sticker_Color", note.stickerColor);
    file.writeInteger(name, "Text_Color", note.textColor);
    file.writeInteger(name, "Left", note.left);
    file.writeInteger(name, "Top", note.top);
    file.writeInteger(name, "Width", note.width);
    file.writeInteger(name, "Height", note.height);
    file.writeInteger(name, "Big_H", note.bigH);
    file.writeInteger(name, "Big_W", note.bigW);
    file.writeInteger(name, "Transp_Value", note.transpValue);
    file.writeDate(name, "Alarm_Date", note.alarmDate);
    file.writeTime(name, "Alarm_Time", note.alarmTime);
    file.writeBool(name, "Alarm_Enabled", note.alarmEnabled);
    file.writeBool(name, "OnTop", note.onTop);
    file.writeString(name, "Sound", note.sound);
    file.writeString(name, "Text",
                     note.undecodedText.isEmpty() ? base64Encode(note.text.toUtf8())
                                                  : note.undecodedText);
}

void writeDefaultsSection(IniEdit& file, const NoteDefaults& defaults) {
    file.eraseSection(Defaults);
    file.writeInteger(Defaults, "Caption_Color", defaults.defCaptionColor);
    file.writeInteger(Defaults, "Sticker_Color", defaults.defStickerColor);
    file.writeInteger(Defaults, "Text_Color", defaults.defTextColor);
    file.writeInteger(Defaults, "Width", defaults.defWidth);
    file.writeInteger(Defaults, "Height", defaults.defHeight);
    file.writeInteger(Defaults, "Transp_Value", defaults.defTranspValue);
    file.writeBool(Defaults, "OnTop", defaults.defOnTop);
    file.writeString(Defaults, "Sound", defaults.defSound);
}

QString defaultsSectionName() {
    return Defaults;
}

QStringList storedNoteNamesIn(const IniSnapshot& file) {
    QStringList names;
    for (const QString& name : file.readSections()) {
        if (name.startsWith(NotePrefix, Qt::CaseSensitive))
            names.append(name);
    }
    return names;
}

QList<NoteRecord> storedNotesIn(const IniSnapshot& file, const QStringList& names) {
    QList<NoteRecord> notes;
    notes.reserve(names.size());
    for (const QString& name : names)
        notes.append(noteSectionIn(file, name));
    return notes;
}

QList<NoteRecord> storedNotesIn(const IniSnapshot& file) {
    return storedNotesIn(file, storedNoteNamesIn(file));
}

NoteDefaults defaultsIn(const IniSnapshot& file) {
    const NoteDefaults fallback;
    NoteDefaults defaults;
    defaults.defCaptionColor =
        file.readInteger(Defaults, "Caption_Color", fallback.defCaptionColor);
    defaults.defStickerColor =
        file.readInteger(Defaults, "Sticker_Color", fallback.defStickerColor);
    defaults.defTextColor = file.readInteger(Defaults, "Text_Color", fallback.defTextColor);
    defaults.defWidth = file.readInteger(Defaults, "Width", fallback.defWidth);
    defaults.defHeight = file.readInteger(Defaults, "Height", fallback.defHeight);
    defaults.defTranspValue = file.readInteger(Defaults, "Transp_Value", fallback.defTranspValue);
    defaults.defOnTop = file.readBool(Defaults, "OnTop", fallback.defOnTop);
    defaults.defSound = file.readString(Defaults, "Sound", fallback.defSound);
    return defaults;
}

bool defaultsExistIn(const IniSnapshot& file) {
    return file.sectionExists(Defaults);
}

void saveNoteSection(const QString& notesFile, const NoteRecord& note) {
    IniEdit file(notesFile);
    writeNoteSection(file, note);
    file.commit();
}

void clearNoteSection(const QString& notesFile, const QString& name) {
    IniEdit file(notesFile);
    file.eraseSection(name);
    file.commit();
}

QList<NoteRecord> readStoredNotes(const QString& notesFile) {
    return storedNotesIn(IniSnapshot(notesFile));
}

NoteDefaults readNoteDefaults(const QString& notesFile) {
    return defaultsIn(IniSnapshot(notesFile));
}

bool noteDefaultsExist(const QString& notesFile) {
    return defaultsExistIn(IniSnapshot(notesFile));
}

void writeNoteDefaults(const QString& notesFile, const NoteDefaults& defaults) {
    IniEdit file(notesFile);
    writeDefaultsSection(file, defaults);
    file.commit();
}

void eraseNoteDefaults(const QString& notesFile) {
    IniEdit file(notesFile);
    file.eraseSection(Defaults);
    file.commit();
}

} // namespace pinwell
