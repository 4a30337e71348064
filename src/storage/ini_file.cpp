#include "storage/ini_file.h"

#include "storage/file_replacement.h"
#include "storage/write_error.h"

namespace pinwell {

namespace {

// A default handed back loses its trailing spaces, and only spaces, as the notes
// files written so far expect.
QString withoutTrailingSpaces(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

IniSnapshot::IniSnapshot(const QString& path, const QLocale& locale)
    : owned(readWholeFile(path).bytes), document(owned), locale(locale) {}

IniSnapshot::IniSnapshot(const IniDocument& document, const QLocale& locale)
    : document(document), locale(locale) {}

IniSnapshot::IniSnapshot(IniDocument&& document, const QLocale& locale)
    : owned(std::move(document)), document(owned), locale(locale) {}

QStringList IniSnapshot::readSections() const {
    return document.sectionNames();
}

bool IniSnapshot::sectionExists(const QString& section) const {
    return document.sectionHasKeys(section);
}

std::optional<QString> IniSnapshot::value(const QString& section, const QString& key) const {
    if (keysSection != section) {
        keys = document.keyLinesOf(section);
        keysSection = section;
        nextKey = 0;
    }
    // Keys are mostly read in the order the file holds them: the search starts after
    // the last one found.
    const std::size_t count = keys.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t at = (nextKey + step) % count;
        if (IniDocument::keyNamed(keys[at].name, key)) {
            nextKey = at + 1;
            return IniDocument::valueText(keys[at].value);
        }
    }
    return std::nullopt;
}

qint32 IniSnapshot::readInteger(const QString& section, const QString& key, qint32 fallback) const {
    const auto text = value(section, key);
    return text ? parseInteger(*text).value_or(fallback) : fallback;
}

bool IniSnapshot::readBool(const QString& section, const QString& key, bool fallback) const {
    const auto text = value(section, key);
    return text ? parseBool(*text).value_or(fallback) : fallback;
}

DateTimeValue IniSnapshot::readDate(const QString& section, const QString& key,
                                    DateTimeValue fallback) const {
    const auto text = value(section, key);
    return text ? parseDate(*text, locale).value_or(fallback) : fallback;
}

DateTimeValue IniSnapshot::readTime(const QString& section, const QString& key,
                                    DateTimeValue fallback) const {
    const auto text = value(section, key);
    return text ? parseTime(*text, locale).value_or(fallback) : fallback;
}

QString IniSnapshot::readString(const QString& section, const QString& key,
                                const QString& fallback) const {
    return value(section, key).value_or(withoutTrailingSpaces(fallback));
}

IniEdit::IniEdit(const QString& path, const QLocale& locale) : path(path), locale(locale) {
    const FileContents contents = readWholeFile(path);
    // Replacing a file that could not be read would drop everything in it.
    if (contents.state == FileContents::State::Unreadable)
        throw WriteError(unableToWriteMessage(path));
    read = IniDocument(contents.bytes);
}

IniEdit::IniEdit(IniDocument& kept, const QString& path, const QLocale& locale)
    : path(path), locale(locale), document(&kept) {}

void IniEdit::eraseSection(const QString& section) {
    document->eraseSection(section);
}

void IniEdit::writeInteger(const QString& section, const QString& key, qint32 value) {
    writeString(section, key, formatInteger(value));
}

void IniEdit::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, formatBool(value));
}

void IniEdit::writeDate(const QString& section, const QString& key, DateTimeValue value) {
    writeString(section, key, formatDate(value, locale));
}

void IniEdit::writeTime(const QString& section, const QString& key, DateTimeValue value) {
    writeString(section, key, formatTime(value, locale));
}

void IniEdit::writeString(const QString& section, const QString& key, const QString& value) {
    try {
        document->setValue(section, key, value);
    } catch (const IniDocument::ValueRefused& refused) {
        throw WriteError(QStringLiteral("%1: the value of \"%2\" holds a line break or NUL")
                             .arg(unableToWriteMessage(path), refused.key));
    }
}

void IniEdit::commit() {
    replaceWholeFile(path, document->bytes());
}

IniFile::IniFile(const QString& path, const QLocale& locale) : path(path), locale(locale) {}

QStringList IniFile::readSections() const {
    return snapshot().readSections();
}

bool IniFile::sectionExists(const QString& section) const {
    return snapshot().sectionExists(section);
}

void IniFile::eraseSection(const QString& section) {
    IniEdit change = edit();
    change.eraseSection(section);
    change.commit();
}

qint32 IniFile::readInteger(const QString& section, const QString& key, qint32 fallback) const {
    return snapshot().readInteger(section, key, fallback);
}

void IniFile::writeInteger(const QString& section, const QString& key, qint32 value) {
    IniEdit change = edit();
    change.writeInteger(section, key, value);
    change.commit();
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    return snapshot().readBool(section, key, fallback);
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    IniEdit change = edit();
    change.writeBool(section, key, value);
    change.commit();
}

DateTimeValue IniFile::readDate(const QString& section, const QString& key,
                                DateTimeValue fallback) const {
    return snapshot().readDate(section, key, fallback);
}

void IniFile::writeDate(const QString& section, const QString& key, DateTimeValue value) {
    IniEdit change = edit();
    change.writeDate(section, key, value);
    change.commit();
}

DateTimeValue IniFile::readTime(const QString& section, const QString& key,
                                DateTimeValue fallback) const {
    return snapshot().readTime(section, key, fallback);
}

void IniFile::writeTime(const QString& section, const QString& key, DateTimeValue value) {
    IniEdit change = edit();
    change.writeTime(section, key, value);
    change.commit();
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
    return snapshot().readString(section, key, fallback);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    IniEdit change = edit();
    change.writeString(section, key, value);
    change.commit();
}

} // namespace pinwell
