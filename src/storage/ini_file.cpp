#include "storage/ini_file.h"

#include "storage/file_replacement.h"
#include "storage/text_decoding.h"
#include "storage/write_error.h"

#include <cstring>

namespace pinwell {

namespace {

// A default handed back loses its trailing spaces, and only spaces, as the notes
// files written so far expect.
QString withoutTrailingSpaces(QString text) {
    // Stops at the first character that is not a space, so "a\t  " becomes "a\t"; an empty string
    // ends the loop at once.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// What a parser makes of a value's text. A short ASCII value, as numbers, dates and
// times are, is widened on the stack rather than made a string for the parser to
// look at once.
template <typename Parse> auto parsedValue(QByteArrayView bytes, Parse parse) {
    constexpr qsizetype Room = 32;
    if (bytes.size() <= Room && isAscii(bytes)) {
        char16_t units[Room];
        for (qsizetype i = 0; i < bytes.size(); ++i)
            units[i] = char16_t(quint8(bytes[i]));
        return parse(QStringView(units, bytes.size()));
    }
    return parse(QStringView(decodeFileText(bytes)));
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

QStringList IniSnapshot::readSectionsStartingWith(const QString& prefix) const {
    return document.sectionNamesStartingWith(prefix);
}

// Can be false for a name that readSections() lists, since a header without key lines has no keys
// to find.
bool IniSnapshot::sectionExists(const QString& section) const {
    return document.sectionHasKeys(section);
}

std::optional<QByteArrayView> IniSnapshot::readValueBytes(const QString& section,
                                                          const QString& key) const {
    // The same string, as a note's name is for each of its keys, needs no comparing.
    const bool same = keysSection && (keysSection->constData() == section.constData() &&
                                      keysSection->size() == section.size());
    if (!same && keysSection != section) {
        document.keyLinesOf(section, keys);
        keysSection = section;
        nextKey = 0;
    }
    // Keys are mostly read in the order the file holds them: the search starts after
    // the last one found.
    const std::size_t count = keys.size();
    std::size_t at = nextKey;
    for (std::size_t step = 0; step < count; ++step, ++at) {
        if (at >= count)
            at = 0;
        if (IniDocument::keyNamed(keys[at].name, key)) {
            nextKey = at + 1;
            return IniDocument::unquotedValue(keys[at].value);
        }
    }
    return std::nullopt;
}

void IniSnapshot::readValuesBytes(const QString& section, const IniDocument::KeyNames& keys,
                                  std::span<std::optional<QByteArrayView>> values) const {
    const std::span<const QString> names = keys.names();
    std::fill(values.begin(), values.end(), std::nullopt);
    // A key as the program names its own is answered there; any other key, and every
    // key of a section with a name beyond ASCII, by the search of a key at a time,
    // which folds case fully. No other key matches an ASCII name letter for letter.
    const bool ascii = document.plainKeyValuesOf(section, keys, values, &lastSectionHeader);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!ascii || (!values[i] && !IniDocument::isPlainName(names[i])))
            values[i] = readValueBytes(section, names[i]);
    }
}

namespace {

// The number in bytes that are no number as they stand: none where they are all
// ASCII; otherwise read again as text, which may make a number of them.
[[gnu::noinline]] qint64 numberReadAsText(QByteArrayView value) {
    if (isAscii(value))
        return NoInteger;
    const auto read = parsedValue(value, [](QStringView text) { return parseInteger(text); });
    return read ? *read : NoInteger;
}

// The number in a value, or NoInteger, read from the value's bytes.
inline qint64 numberIn(QByteArrayView value) {
    const qint64 number = parseIntegerBytes(QLatin1StringView(value));
    return number != NoInteger ? number : numberReadAsText(value);
}

} // namespace

qint32 IniSnapshot::integerValue(std::optional<QByteArrayView> value, qint32 fallback) const {
    const qint64 number = value ? numberIn(*value) : NoInteger;
    return number == NoInteger ? fallback : qint32(number);
}

// Any number but zero is true, as the booleans the program writes are "1" and "0".
bool IniSnapshot::boolValue(std::optional<QByteArrayView> value, bool fallback) const {
    const qint64 number = value ? numberIn(*value) : NoInteger;
    return number == NoInteger ? fallback : number != 0;
}

namespace {

// The last value's result if the value is the same; otherwise what `parse` makes of
// it, kept unless `parse` says the same value might read otherwise next time.
template <typename Parse>
std::optional<DateTimeValue> sameAsLast(QByteArrayView value, auto& last, Parse parse) {
    const auto sameBytes = [&] {
        // A date or a time is a few bytes long: compared here rather than by a call.
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] != last.bytes[i])
                return false;
        }
        return true;
    };
    if (last.held && value.size() == last.bytes.size() && sameBytes())
        return last.value;
    bool keep = true;
    const std::optional<DateTimeValue> read =
        parsedValue(value, [&](QStringView text) { return parse(text, keep); });
    if (keep) {
        last.bytes.resize(value.size());
        std::memcpy(last.bytes.data(), value.data(), std::size_t(value.size()));
        last.value = read;
        last.held = true;
    }
    return read;
}

} // namespace

DateTimeValue IniSnapshot::dateValue(std::optional<QByteArrayView> value,
                                     DateTimeValue fallback) const {
    if (!value)
        return fallback;
    const auto parse = [&](QStringView text, bool& keep) {
        bool dependsOnToday = false;
        const auto date = parseDate(text, locale, &dependsOnToday);
        keep = !dependsOnToday;
        return date;
    };
    return sameAsLast(*value, lastDate, parse).value_or(fallback);
}

DateTimeValue IniSnapshot::timeValue(std::optional<QByteArrayView> value,
                                     DateTimeValue fallback) const {
    if (!value)
        return fallback;
    const auto parse = [&](QStringView text, bool&) { return parseTime(text, locale); };
    return sameAsLast(*value, lastTime, parse).value_or(fallback);
}

QString IniSnapshot::stringValue(std::optional<QByteArrayView> value,
                                 const QString& fallback) const {
    return value ? decodeFileText(*value) : withoutTrailingSpaces(fallback);
}

qint32 IniSnapshot::readInteger(const QString& section, const QString& key, qint32 fallback) const {
    return integerValue(readValueBytes(section, key), fallback);
}

bool IniSnapshot::readBool(const QString& section, const QString& key, bool fallback) const {
    return boolValue(readValueBytes(section, key), fallback);
}

DateTimeValue IniSnapshot::readDate(const QString& section, const QString& key,
                                    DateTimeValue fallback) const {
    return dateValue(readValueBytes(section, key), fallback);
}

DateTimeValue IniSnapshot::readTime(const QString& section, const QString& key,
                                    DateTimeValue fallback) const {
    return timeValue(readValueBytes(section, key), fallback);
}

QString IniSnapshot::readString(const QString& section, const QString& key,
                                const QString& fallback) const {
    return stringValue(readValueBytes(section, key), fallback);
}

IniEdit::IniEdit(const QString& path, const QLocale& locale) : path(path), locale(locale) {
    const FileContents contents = readWholeFile(path);
    // Replacing a file that could not be read would drop everything in it.
    if (contents.state == FileContents::State::Unreadable)
        throw WriteError(unableToWriteMessage(path));
    // Assigning into the member keeps its address, so `document`, which points at it by default,
    // stays valid. A missing file starts as an empty document.
    read = IniDocument(contents.bytes);
}

// The file is not opened and `read` stays empty. The edit holds a bare pointer, so `kept` must
// outlive it.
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
        // setValue checks the names and value before changing anything, so a refusal leaves the
        // document with its earlier edits intact.
        document->setValue(section, key, value);
    } catch (const IniDocument::ValueRefused& refused) {
        // Both arguments go into one arg() call, so a "%2" inside the path is not taken for a
        // placeholder.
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

// Commits even when no such section exists, so the file is replaced either way.
void IniFile::eraseSection(const QString& section) {
    IniEdit change = edit();
    change.eraseSection(section);
    change.commit();
}

qint32 IniFile::readInteger(const QString& section, const QString& key, qint32 fallback) const {
    return snapshot().readInteger(section, key, fallback);
}

void IniFile::writeInteger(const QString& section, const QString& key, qint32 value) {
    // IniEdit cannot be copied; edit() constructs it directly in `change`, so its inner pointer
    // refers to its own document. If the write throws, commit() is never reached.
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
