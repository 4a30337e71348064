#include "storage/notes_store.h"

#include "storage/base64.h"
#include "storage/ini_file.h"
#include "storage/text_decoding.h"

namespace pinwell {

namespace {

const QString NotePrefix = QStringLiteral("PINWELL_NOTE_");
const QString Defaults = QStringLiteral("DEFAULTS");

// The keys of a note's section, in the order they are written. Made once: a key
// spelled out at each call would be made a string each time, sixteen times a note
// at every start.
const QString CaptionColorKey = QStringLiteral("Caption_Color");
const QString StickerColorKey = QStringLiteral("Sticker_Color");
const QString TextColorKey = QStringLiteral("Text_Color");
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");
const QString WidthKey = QStringLiteral("Width");
const QString HeightKey = QStringLiteral("Height");
const QString BigHKey = QStringLiteral("Big_H");
const QString BigWKey = QStringLiteral("Big_W");
const QString TranspValueKey = QStringLiteral("Transp_Value");
const QString AlarmDateKey = QStringLiteral("Alarm_Date");
const QString AlarmTimeKey = QStringLiteral("Alarm_Time");
const QString AlarmEnabledKey = QStringLiteral("Alarm_Enabled");
const QString OnTopKey = QStringLiteral("OnTop");
const QString SoundKey = QStringLiteral("Sound");
const QString TextKey = QStringLiteral("Text");
const QString NoteKeyNames[] = {CaptionColorKey, StickerColorKey, TextColorKey, LeftKey,
                                TopKey,          WidthKey,        HeightKey,    BigHKey,
                                BigWKey,         TranspValueKey,  AlarmDateKey, AlarmTimeKey,
                                AlarmEnabledKey, OnTopKey,        SoundKey,     TextKey};
const IniDocument::KeyNames NoteKeys(NoteKeyNames);
enum NoteKey {
    CaptionColor,
    StickerColor,
    TextColor,
    Left,
    Top,
    Width,
    Height,
    BigH,
    BigW,
    TranspValue,
    AlarmDate,
    AlarmTime,
    AlarmEnabled,
    OnTop,
    Sound,
    Text,
    NoteKeyCount
};

// The loader's values for keys that are missing or unreadable. The colours and the
// window bounds fall back to system colour numbers, as stored files expect.
constexpr qint32 SystemColor2 = qint32(0x80000002);
// As a signed 32-bit number this is -2147483640, and SystemColor2 is -2147483646. Both are
// negative, so a caller can meet them as a width or a position and must not take them for a real
// size.
constexpr qint32 SystemColor8 = qint32(0x80000008);

// What reading a note takes besides the note: a reader of many notes uses the same
// for each, rather than making and clearing it again every time.
struct NoteReading {
    std::optional<QByteArrayView> values[NoteKeyCount];
    QByteArray textBytes; // the text, decoded from Base64
};

NoteRecord noteSectionIn(const IniSnapshot& file, QString name, NoteReading& reading) {
    auto& values = reading.values;
    QByteArray& textBytes = reading.textBytes;
    file.readValuesBytes(name, NoteKeys, values);
    NoteRecord note;
    note.name = std::move(name);
    note.captionColor = file.integerValue(values[CaptionColor], SystemColor2);
    note.stickerColor = file.integerValue(values[StickerColor], SystemColor2);
    note.textColor = file.integerValue(values[TextColor], SystemColor2);
    note.left = file.integerValue(values[Left], SystemColor8);
    note.top = file.integerValue(values[Top], SystemColor2);
    note.width = file.integerValue(values[Width], SystemColor2);
    note.height = file.integerValue(values[Height], SystemColor2);
    note.bigH = file.integerValue(values[BigH], 100);
    note.bigW = file.integerValue(values[BigW], 200);
    note.transpValue = file.integerValue(values[TranspValue], 0);
    note.alarmDate = file.dateValue(values[AlarmDate], 0);
    note.alarmTime = file.timeValue(values[AlarmTime], 0);
    note.alarmEnabled = file.boolValue(values[AlarmEnabled], false);
    note.onTop = file.boolValue(values[OnTop], true);
    note.sound = file.stringValue(values[Sound], QString());
    // The text is read from the file's bytes, which a whole Base64 text holds as
    // they are; a text that is not whole is read again as the file's text, which is
    // what is kept and written back.
    bool whole = false;
    base64DecodeInto(values[Text].value_or(QByteArrayView()), textBytes, &whole);
    if (whole) {
        note.text = decodeFileText(textBytes);
    } else {
        const QString storedText = file.stringValue(values[Text], QString());
        note.text = decodeCutFileText(base64Decode(storedText));
        note.undecodedText = storedText;
    }
    return note;
}

} // namespace

NoteRecord noteSectionIn(const IniSnapshot& file, const QString& name) {
    NoteReading reading;
    return noteSectionIn(file, name, reading);
}

void writeNoteSection(IniEdit& file, const NoteRecord& note) {
    const QString& name = note.name;
    // Erasing first keeps the keys in this order and moves the section to the end.
    file.eraseSection(name);
    if (!note.holdsText())
        return;
    file.writeInteger(name, CaptionColorKey, note.captionColor);
    file.writeInteger(name, StickerColorKey, note.stickerColor);
    file.writeInteger(name, TextColorKey, note.textColor);
    file.writeInteger(name, LeftKey, note.left);
    file.writeInteger(name, TopKey, note.top);
    file.writeInteger(name, WidthKey, note.width);
    file.writeInteger(name, HeightKey, note.height);
    file.writeInteger(name, BigHKey, note.bigH);
    file.writeInteger(name, BigWKey, note.bigW);
    file.writeInteger(name, TranspValueKey, note.transpValue);
    file.writeDate(name, AlarmDateKey, note.alarmDate);
    file.writeTime(name, AlarmTimeKey, note.alarmTime);
    file.writeBool(name, AlarmEnabledKey, note.alarmEnabled);
    file.writeBool(name, OnTopKey, note.onTop);
    file.writeString(name, SoundKey, note.sound);
    file.writeString(name, TextKey,
                     note.undecodedText.isEmpty() ? base64Encode(note.text.toUtf8())
                                                  : note.undecodedText);
}

void writeDefaultsSection(IniEdit& file, const NoteDefaults& defaults) {
    file.eraseSection(Defaults);
    file.writeInteger(Defaults, CaptionColorKey, defaults.defCaptionColor);
    file.writeInteger(Defaults, StickerColorKey, defaults.defStickerColor);
    file.writeInteger(Defaults, TextColorKey, defaults.defTextColor);
    file.writeInteger(Defaults, WidthKey, defaults.defWidth);
    file.writeInteger(Defaults, HeightKey, defaults.defHeight);
    file.writeInteger(Defaults, TranspValueKey, defaults.defTranspValue);
    file.writeBool(Defaults, OnTopKey, defaults.defOnTop);
    file.writeString(Defaults, SoundKey, defaults.defSound);
}

QString defaultsSectionName() {
    return Defaults;
}

QStringList storedNoteNamesIn(const IniSnapshot& file) {
    return file.readSectionsStartingWith(NotePrefix);
}

QList<NoteRecord> storedNotesIn(const IniSnapshot& file, QStringList names) {
    QList<NoteRecord> notes;
    notes.reserve(names.size());
    NoteReading reading;
    // Each name moves to its note: a list made for the reading is not kept.
    for (QString& name : names)
        notes.append(noteSectionIn(file, std::move(name), reading));
    return notes;
}

QList<NoteRecord> storedNotesIn(const IniSnapshot& file) {
    return storedNotesIn(file, storedNoteNamesIn(file));
}

NoteDefaults defaultsIn(const IniSnapshot& file) {
    const NoteDefaults fallback;
    NoteDefaults defaults;
    defaults.defCaptionColor =
        file.readInteger(Defaults, CaptionColorKey, fallback.defCaptionColor);
    defaults.defStickerColor =
        file.readInteger(Defaults, StickerColorKey, fallback.defStickerColor);
    defaults.defTextColor = file.readInteger(Defaults, TextColorKey, fallback.defTextColor);
    defaults.defWidth = file.readInteger(Defaults, WidthKey, fallback.defWidth);
    defaults.defHeight = file.readInteger(Defaults, HeightKey, fallback.defHeight);
    defaults.defTranspValue = file.readInteger(Defaults, TranspValueKey, fallback.defTranspValue);
    defaults.defOnTop = file.readBool(Defaults, OnTopKey, fallback.defOnTop);
    defaults.defSound = file.readString(Defaults, SoundKey, fallback.defSound);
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

// Takes its own snapshot, so the file may change between this call and readNoteDefaults; where
// both answers must agree, use one IniSnapshot for the two, as notesStateOf does.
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
