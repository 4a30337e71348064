#include "storage/notes_store.h"

#include "storage/base64.h"
#include "storage/ini_file.h"
#include "storage/text_decoding.h"

namespace pinwell {

namespace {

const QString kNotePrefix = QStringLiteral("PINWELL_NOTE_");
const QString kDefaults = QStringLiteral("DEFAULTS");

// The loader's values for keys that are missing or unreadable. The colours and the
// window bounds fall back to system colour numbers, as stored files expect.
constexpr qint32 kSystemColor2 = qint32(0x80000002);
constexpr qint32 kSystemColor8 = qint32(0x80000008);

NoteRecord ReadNoteSection(const IniSnapshot& file, const QString& name) {
    NoteRecord note;
    note.name = name;
    note.captionColor = file.ReadInteger(name, "Caption_Color", kSystemColor2);
    note.stickerColor = file.ReadInteger(name, "Sticker_Color", kSystemColor2);
    note.textColor = file.ReadInteger(name, "Text_Color", kSystemColor2);
    note.left = file.ReadInteger(name, "Left", kSystemColor8);
    note.top = file.ReadInteger(name, "Top", kSystemColor2);
    note.width = file.ReadInteger(name, "Width", kSystemColor2);
    note.height = file.ReadInteger(name, "Height", kSystemColor2);
    note.bigH = file.ReadInteger(name, "Big_H", 100);
    note.bigW = file.ReadInteger(name, "Big_W", 200);
    note.transpValue = file.ReadInteger(name, "Transp_Value", 0);
    note.alarmDate = file.ReadDate(name, "Alarm_Date", 0);
    note.alarmTime = file.ReadTime(name, "Alarm_Time", 0);
    note.alarmEnabled = file.ReadBool(name, "Alarm_Enabled", false);
    note.onTop = file.ReadBool(name, "OnTop", true);
    note.sound = file.ReadString(name, "Sound", QString());
    note.text = DecodeFileText(Base64Decode(file.ReadString(name, "Text", QString())));
    return note;
}

} // namespace

void WriteNoteSection(IniEdit& file, const NoteRecord& note) {
    const QString& name = note.name;
    // Erasing first keeps the keys in this order and moves the section to the end.
    file.EraseSection(name);
    if (note.text.isEmpty())
        return;
    file.WriteInteger(name, "Caption_Color", note.captionColor);
    file.WriteInteger(name, "Sticker_Color", note.stickerColor);
    file.WriteInteger(name, "Text_Color", note.textColor);
    file.WriteInteger(name, "Left", note.left);
    file.WriteInteger(name, "Top", note.top);
    file.WriteInteger(name, "Width", note.width);
    file.WriteInteger(name, "Height", note.height);
    file.WriteInteger(name, "Big_H", note.bigH);
    file.WriteInteger(name, "Big_W", note.bigW);
    file.WriteInteger(name, "Transp_Value", note.transpValue);
    file.WriteDate(name, "Alarm_Date", note.alarmDate);
    file.WriteTime(name, "Alarm_Time", note.alarmTime);
    file.WriteBool(name, "Alarm_Enabled", note.alarmEnabled);
    file.WriteBool(name, "OnTop", note.onTop);
    file.WriteString(name, "Sound", note.sound);
    file.WriteString(name, "Text", Base64Encode(note.text.toUtf8()));
}

void WriteDefaultsSection(IniEdit& file, const NoteDefaults& defaults) {
    file.EraseSection(kDefaults);
    file.WriteInteger(kDefaults, "Caption_Color", defaults.DefCaptionColor);
    file.WriteInteger(kDefaults, "Sticker_Color", defaults.DefStickerColor);
    file.WriteInteger(kDefaults, "Text_Color", defaults.DefTextColor);
    file.WriteInteger(kDefaults, "Width", defaults.DefWidth);
    file.WriteInteger(kDefaults, "Height", defaults.DefHeight);
    file.WriteInteger(kDefaults, "Transp_Value", defaults.DefTranspValue);
    file.WriteBool(kDefaults, "OnTop", defaults.DefOnTop);
    file.WriteString(kDefaults, "Sound", defaults.DefSound);
}

QString DefaultsSectionName() {
    return kDefaults;
}

QList<NoteRecord> StoredNotesIn(const IniSnapshot& file) {
    QList<NoteRecord> notes;
    for (const QString& name : file.ReadSections()) {
        if (name.startsWith(kNotePrefix, Qt::CaseSensitive))
            notes.append(ReadNoteSection(file, name));
    }
    return notes;
}

NoteDefaults DefaultsIn(const IniSnapshot& file) {
    const NoteDefaults fallback;
    NoteDefaults defaults;
    defaults.DefCaptionColor =
        file.ReadInteger(kDefaults, "Caption_Color", fallback.DefCaptionColor);
    defaults.DefStickerColor =
        file.ReadInteger(kDefaults, "Sticker_Color", fallback.DefStickerColor);
    defaults.DefTextColor = file.ReadInteger(kDefaults, "Text_Color", fallback.DefTextColor);
    defaults.DefWidth = file.ReadInteger(kDefaults, "Width", fallback.DefWidth);
    defaults.DefHeight = file.ReadInteger(kDefaults, "Height", fallback.DefHeight);
    defaults.DefTranspValue = file.ReadInteger(kDefaults, "Transp_Value", fallback.DefTranspValue);
    defaults.DefOnTop = file.ReadBool(kDefaults, "OnTop", fallback.DefOnTop);
    defaults.DefSound = file.ReadString(kDefaults, "Sound", fallback.DefSound);
    return defaults;
}

bool DefaultsExistIn(const IniSnapshot& file) {
    return file.SectionExists(kDefaults);
}

void SaveNoteSection(const QString& notesFile, const NoteRecord& note) {
    IniEdit file(notesFile);
    WriteNoteSection(file, note);
    file.Commit();
}

void ClearNoteSection(const QString& notesFile, const QString& name) {
    IniEdit file(notesFile);
    file.EraseSection(name);
    file.Commit();
}

QList<NoteRecord> ReadStoredNotes(const QString& notesFile) {
    return StoredNotesIn(IniSnapshot(notesFile));
}

NoteDefaults ReadNoteDefaults(const QString& notesFile) {
    return DefaultsIn(IniSnapshot(notesFile));
}

bool NoteDefaultsExist(const QString& notesFile) {
    return DefaultsExistIn(IniSnapshot(notesFile));
}

void WriteNoteDefaults(const QString& notesFile, const NoteDefaults& defaults) {
    IniEdit file(notesFile);
    WriteDefaultsSection(file, defaults);
    file.Commit();
}

void EraseNoteDefaults(const QString& notesFile) {
    IniEdit file(notesFile);
    file.EraseSection(kDefaults);
    file.Commit();
}

} // namespace pinwell
