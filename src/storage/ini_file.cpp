#include "storage/ini_file.h"

#include "storage/file_replacement.h"
#include "storage/write_error.h"

namespace pinwell {

namespace {

// A default handed back loses its trailing spaces, and only spaces, as the notes
// files written so far expect.
QString WithoutTrailingSpaces(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

IniSnapshot::IniSnapshot(const QString& path, const QLocale& locale)
    : document(ReadWholeFile(path).bytes), locale(locale) {}

IniSnapshot::IniSnapshot(IniDocument document, const QLocale& locale)
    : document(std::move(document)), locale(locale) {}

QStringList IniSnapshot::ReadSections() const {
    return document.sectionNames();
}

bool IniSnapshot::SectionExists(const QString& section) const {
    return document.sectionHasKeys(section);
}

qint32 IniSnapshot::ReadInteger(const QString& section, const QString& key, qint32 fallback) const {
    const auto text = document.value(section, key);
    return text ? ParseInteger(*text).value_or(fallback) : fallback;
}

bool IniSnapshot::ReadBool(const QString& section, const QString& key, bool fallback) const {
    const auto text = document.value(section, key);
    return text ? ParseBool(*text).value_or(fallback) : fallback;
}

DateTimeValue IniSnapshot::ReadDate(const QString& section, const QString& key,
                                    DateTimeValue fallback) const {
    const auto text = document.value(section, key);
    return text ? ParseDate(*text, locale).value_or(fallback) : fallback;
}

DateTimeValue IniSnapshot::ReadTime(const QString& section, const QString& key,
                                    DateTimeValue fallback) const {
    const auto text = document.value(section, key);
    return text ? ParseTime(*text, locale).value_or(fallback) : fallback;
}

QString IniSnapshot::ReadString(const QString& section, const QString& key,
                                const QString& fallback) const {
    return document.value(section, key).value_or(WithoutTrailingSpaces(fallback));
}

IniEdit::IniEdit(const QString& path, const QLocale& locale) : path(path), locale(locale) {
    const FileContents contents = ReadWholeFile(path);
    // Replacing a file that could not be read would drop everything in it.
    if (contents.state == FileContents::State::Unreadable)
        throw WriteError(UnableToWriteMessage(path));
    read = IniDocument(contents.bytes);
}

IniEdit::IniEdit(IniDocument& kept, const QString& path, const QLocale& locale)
    : path(path), locale(locale), document(&kept) {}

void IniEdit::EraseSection(const QString& section) {
    document->eraseSection(section);
}

void IniEdit::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, FormatInteger(value));
}

void IniEdit::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, FormatBool(value));
}

void IniEdit::WriteDate(const QString& section, const QString& key, DateTimeValue value) {
    WriteString(section, key, FormatDate(value, locale));
}

void IniEdit::WriteTime(const QString& section, const QString& key, DateTimeValue value) {
    WriteString(section, key, FormatTime(value, locale));
}

void IniEdit::WriteString(const QString& section, const QString& key, const QString& value) {
    try {
        document->setValue(section, key, value);
    } catch (const IniDocument::ValueRefused& refused) {
        throw WriteError(QStringLiteral("%1: the value of \"%2\" holds a line break or NUL")
                             .arg(UnableToWriteMessage(path), refused.key));
    }
}

void IniEdit::Commit() {
    ReplaceWholeFile(path, document->bytes());
}

IniFile::IniFile(const QString& path, const QLocale& locale) : path(path), locale(locale) {}

QStringList IniFile::ReadSections() const {
    return snapshot().ReadSections();
}

bool IniFile::SectionExists(const QString& section) const {
    return snapshot().SectionExists(section);
}

void IniFile::EraseSection(const QString& section) {
    IniEdit change = edit();
    change.EraseSection(section);
    change.Commit();
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 fallback) const {
    return snapshot().ReadInteger(section, key, fallback);
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    IniEdit change = edit();
    change.WriteInteger(section, key, value);
    change.Commit();
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
    return snapshot().ReadBool(section, key, fallback);
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    IniEdit change = edit();
    change.WriteBool(section, key, value);
    change.Commit();
}

DateTimeValue IniFile::ReadDate(const QString& section, const QString& key,
                                DateTimeValue fallback) const {
    return snapshot().ReadDate(section, key, fallback);
}

void IniFile::WriteDate(const QString& section, const QString& key, DateTimeValue value) {
    IniEdit change = edit();
    change.WriteDate(section, key, value);
    change.Commit();
}

DateTimeValue IniFile::ReadTime(const QString& section, const QString& key,
                                DateTimeValue fallback) const {
    return snapshot().ReadTime(section, key, fallback);
}

void IniFile::WriteTime(const QString& section, const QString& key, DateTimeValue value) {
    IniEdit change = edit();
    change.WriteTime(section, key, value);
    change.Commit();
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& fallback) const {
    return snapshot().ReadString(section, key, fallback);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    IniEdit change = edit();
    change.WriteString(section, key, value);
    change.Commit();
}

} // namespace pinwell
