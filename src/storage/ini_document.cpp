#include "storage/ini_document.h"

#include "storage/processor_features.h"
#include "storage/text_decoding.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(PINWELL_X86_VECTOR_PATHS)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pinwell {

namespace {

const QByteArray CrLf = QByteArrayLiteral("\r\n");
const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray Utf16LeBom = QByteArrayLiteral("\xFF\xFE");
const QByteArray Utf16BeBom = QByteArrayLiteral("\xFE\xFF");

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

inline QByteArrayView trimBlanks(QByteArrayView bytes) {
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlank(bytes[begin]))
        ++begin;
    while (end > begin && isBlank(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

// The line ends a file can hold, shared by every line that has one rather than
// copied for each.
const QByteArray& lineEnd(qsizetype size, char first) {
    static const QByteArray lf("\n"), cr("\r"), none;
    return size == 2 ? CrLf : size == 0 ? none : first == '\r' ? cr : lf;
}

#if defined(PINWELL_X86_VECTOR_PATHS)
// Past `from`, 64 bytes a step, to the first step that holds a "\r" or "\n". A step
// with no byte below "\r" and above it, as a note's Base64 text has none, is passed
// with one look at its lowest byte.
__attribute__((target("avx2"))) qsizetype stepsWithoutBreak(const char* data, qsizetype from,
                                                            qsizetype size) {
    const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
    const __m256i pastCr = _mm256_set1_epi8('\r' + 1);
    for (; from + 64 <= size; from += 64) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from));
        const __m256i second =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from + 32));
        const __m256i belowPastCr = _mm256_subs_epu8(pastCr, _mm256_min_epu8(first, second));
        if (_mm256_testz_si256(belowPastCr, belowPastCr))
            continue;
        const __m256i breaks = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(first, cr), _mm256_cmpeq_epi8(first, lf)),
            _mm256_or_si256(_mm256_cmpeq_epi8(second, cr), _mm256_cmpeq_epi8(second, lf)));
        if (!_mm256_testz_si256(breaks, breaks))
            break;
    }
    return from;
}
#endif

// Where the first "\r" or "\n" at or after `from` is, or `size` where none is: 16
// bytes a step where the processor has SSE2, as every x86-64 has, and past the first
// 32, 64 a step where it has AVX2, since a note's text is one line thousands of bytes
// long. Past the first 16 bytes, for the few lines that are longer.
[[gnu::noinline]] qsizetype longLineBreakFrom(const char* data, qsizetype from, qsizetype size) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (int step = 1; from + 16 <= size; from += 16, ++step) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const int breaks =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (breaks != 0)
            return from + std::countr_zero(unsigned(breaks));
#if defined(PINWELL_X86_VECTOR_PATHS)
        if (step == 1 && processorHasAvx2())
            from = stepsWithoutBreak(data, from + 16, size) - 16;
#endif
    }
#endif
    while (from < size && data[from] != '\r' && data[from] != '\n')
        ++from;
    return from;
}

// Most lines of a notes file end within 16 bytes of where their end is looked for:
// one look, made where it is asked for.
inline qsizetype lineBreakFrom(const char* data, qsizetype from, qsizetype size) {
#if defined(__SSE2__)
    if (from + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const int breaks =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                           _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
        if (breaks != 0)
            return from + std::countr_zero(unsigned(breaks));
        return longLineBreakFrom(data, from + 16, size);
    }
#endif
    return longLineBreakFrom(data, from, size);
}

// How many bytes the line end at `stop` takes: "\r\n", a lone "\r" or "\n", or none
// at the end of the bytes.
inline qsizetype lineEndSize(const char* data, qsizetype stop, qsizetype size) {
    if (stop == size)
        return 0;
    return data[stop] == '\r' && stop + 1 < size && data[stop + 1] == '\n' ? 2 : 1;
}

// Calls take(text, end size) for every line of the bytes, in order, until it returns
// false. Each byte is looked at once, whatever the line ends are.
template <typename Take> void forEachLine(QByteArrayView bytes, Take take) {
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (at < size) {
        const qsizetype stop = lineBreakFrom(data, at, size);
        const qsizetype endSize = lineEndSize(data, stop, size);
        if (!take(bytes.sliced(at, stop - at), endSize))
            return;
        at = stop + endSize;
    }
}

// An ASCII letter in lower case, the one case folding that names Pinwell writes need.
char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// The hash of a name's units as `fold` makes them: the index of sections finds a name
// by it, from whatever form the name is held in. Four units to a multiplication, so
// that a name's fifteen letters wait on four multiplications one after another rather
// than fifteen; a last shift and multiplication mix the upper bits down.
template <typename Units, typename Fold> size_t unitsHash(const Units& units, Fold fold) {
    constexpr quint64 Prime = 0x9E3779B97F4A7C15ULL;
    quint64 hash = 14695981039346656037ULL;
    quint64 four = 0;
    int held = 0;
    for (const auto unit : units) {
        four = four << 16 | fold(unit);
        if (++held == 4) {
            hash = (hash ^ four) * Prime;
            four = 0;
            held = 0;
        }
    }
    hash = (hash ^ four ^ quint64(held) << 62) * Prime;
    return size_t((hash ^ hash >> 32) * Prime);
}

// A part of a line, sharing the line's bytes: a line and its parts are read once
// and never edited in place, only replaced whole.
QByteArray partOf(QByteArrayView part) {
    return QByteArray::fromRawData(part.data(), part.size());
}

// Names handed in lose their spaces, and only spaces, at both ends.
QString trimSpaces(const QString& name) {
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && name[begin] == u' ')
        ++begin;
    while (end > begin && name[end - 1] == u' ')
        --end;
    return name.mid(begin, end - begin);
}

bool breaksLines(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

} // namespace

IniDocument::IniDocument(const QByteArray& fileBytes) {
    if (fileBytes.startsWith(Utf16LeBom) || fileBytes.startsWith(Utf16BeBom)) {
        utf16 = fileBytes.startsWith(Utf16LeBom) ? Utf16::LittleEndian : Utf16::BigEndian;
        readUtf16Lines(QByteArrayView(fileBytes).sliced(2));
        reindex();
        return;
    }
    qsizetype at = 0;
    if (fileBytes.startsWith(Utf8Bom)) {
        bom = Utf8Bom;
        at = Utf8Bom.size();
    }
    // The lines point into the file's bytes, kept here, instead of each holding a
    // copy of its own: a large file's lines would cost as many allocations.
    // Bytes that do not own their buffer (a literal's, or raw data) are copied.
    source = fileBytes;
    if (!source.data_ptr().d_ptr())
        source = QByteArray(fileBytes.constData(), fileBytes.size());
    // Lines before the first header, and headers, are taken apart now; the lines of
    // each section below its header stay one run of bytes until the section is edited.
    const char* const data = source.constData();
    const qsizetype size = source.size();
    const auto takeLine = [&](qsizetype from) { // gives where the next line starts
        const qsizetype stop = lineBreakFrom(data, from, size);
        const qsizetype endSize = lineEndSize(data, stop, size);
        lines.push_back(parseLine(QByteArray::fromRawData(data + from, stop - from),
                                  lineEnd(endSize, endSize > 0 ? data[stop] : '\0')));
        return stop + endSize;
    };
    while (at < size && (lines.empty() || lines.back().kind != Kind::Header))
        at = takeLine(at);
    // Below a header, the next header is the next "[" that only blanks part from the
    // start of its line: a section's lines are passed over as fast as a "[" is found.
    while (at < size) {
        qsizetype next = at;
        for (qsizetype from = at;; from = next + 1) {
            const void* found = std::memchr(data + from, '[', std::size_t(size - from));
            next = found ? static_cast<const char*>(found) - data : size;
            if (next == size)
                break;
            qsizetype start = next;
            while (start > at && isBlank(data[start - 1]))
                --start;
            if (start == at || data[start - 1] == '\n' || data[start - 1] == '\r') {
                next = start;
                break;
            }
        }
        if (next > at) {
            Line unread;
            unread.kind = Kind::Unread;
            unread.text = QByteArray::fromRawData(data + at, next - at);
            lines.push_back(std::move(unread));
        }
        at = next < size ? takeLine(next) : size;
    }
    // The lines with their ends, after the mark, are every byte of the file.
    serialized = fileBytes;
    reindex();
}

// A file in UTF-16 is worked on in UTF-8, the form every other notes file has here.
// Each line keeps the bytes it was read from, so that bytes() gives back every line
// nobody edited exactly, broken surrogates and an odd last byte included.
void IniDocument::readUtf16Lines(QByteArrayView fileBytes) {
    const bool little = utf16 == Utf16::LittleEndian;
    const auto unitAt = [&](qsizetype at) {
        const auto first = char16_t(quint8(fileBytes[at]));
        const auto second = char16_t(quint8(fileBytes[at + 1]));
        return little ? char16_t(first | second << 8) : char16_t(first << 8 | second);
    };
    const qsizetype whole = fileBytes.size() & ~qsizetype(1);
    qsizetype at = 0;
    while (at < fileBytes.size()) {
        qsizetype stop = at;
        while (stop < whole && unitAt(stop) != u'\r' && unitAt(stop) != u'\n')
            stop += 2;
        QByteArrayView end;
        if (stop < whole)
            end = unitAt(stop) == u'\r' && stop + 2 < whole && unitAt(stop + 2) == u'\n'
                      ? lineEnd(2, '\r')
                      : lineEnd(1, unitAt(stop) == u'\r' ? '\r' : '\n');
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString text = decoder(fileBytes.sliced(at, stop - at));
        const qsizetype next =
            stop < whole ? stop + 2 * end.size() : fileBytes.size(); // an odd byte goes last
        Line line = parseLine(text.toUtf8(), end);
        line.utf16Bytes =
            std::make_shared<const QByteArray>(fileBytes.sliced(at, next - at).toByteArray());
        serialized += line.text;
        serialized.append(line.end());
        lines.push_back(std::move(line));
        at = next;
    }
}

void IniDocument::endLineWithCrLf(Line& line) {
    line.setEnd(CrLf);
    if (!line.utf16Bytes)
        return;
    QByteArray bytes = *line.utf16Bytes;
    if (bytes.size() % 2 != 0)
        bytes += '\0'; // what follows must start on a whole unit
    bytes += utf16 == Utf16::LittleEndian ? QByteArrayLiteral("\r\0\n\0")
                                          : QByteArrayLiteral("\0\r\0\n");
    line.utf16Bytes = std::make_shared<const QByteArray>(std::move(bytes));
}

qsizetype IniDocument::offsetOf(qsizetype line) const {
    const qsizetype count = qsizetype(lines.size());
    qsizetype offset = 0;
    if (line <= count / 2) {
        offset = bom.size();
        for (qsizetype i = 0; i < line; ++i)
            offset += lines[i].text.size() + lines[i].end().size();
        return offset;
    }
    offset = serialized.size();
    for (qsizetype i = line; i < count; ++i)
        offset -= lines[i].text.size() + lines[i].end().size();
    return offset;
}

IniDocument::LineParts IniDocument::partsOf(QByteArrayView text) {
    LineParts parts;
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype begin = 0;
    while (begin < size && isBlank(data[begin]))
        ++begin;
    if (begin == size)
        return parts;
    if (data[begin] == '[') {
        // The name ends at the first "]"; anything after it is ignored.
        const QByteArrayView trimmed = trimBlanks(text.sliced(begin));
        qsizetype close = trimmed.indexOf(']');
        if (close < 0)
            close = trimmed.size();
        parts.kind = Kind::Header;
        parts.name = trimBlanks(trimmed.sliced(1, close - 1));
    } else if (data[begin] == ';') {
        parts.kind = Kind::Comment;
    } else {
        // Names are short: the "=" is looked for a byte at a time.
        qsizetype equals = begin;
        while (equals < size && data[equals] != '=')
            ++equals;
        if (equals == size)
            return parts;
        qsizetype nameEnd = equals;
        while (nameEnd > begin && isBlank(data[nameEnd - 1]))
            --nameEnd;
        parts.kind = Kind::Key;
        parts.name = text.sliced(begin, nameEnd - begin);
        parts.value = trimBlanks(text.sliced(equals + 1));
    }
    return parts;
}

namespace {
constexpr QByteArrayView LineEnds[] = {"", "\n", "\r", "\r\n"};
} // namespace

QByteArrayView IniDocument::Line::end() const {
    return LineEnds[ending];
}

void IniDocument::Line::setEnd(QByteArrayView bytes) {
    ending = bytes.size() == 2 ? 3 : bytes.isEmpty() ? 0 : bytes[0] == '\r' ? 2 : 1;
}

QByteArray IniDocument::withEnd(const Line& line) {
    return QByteArray(line.text).append(line.end());
}

IniDocument::Line IniDocument::parseLine(QByteArray text, QByteArrayView end) {
    Line line;
    line.text = std::move(text);
    line.setEnd(end);
    const LineParts parts = partsOf(line.text);
    line.kind = parts.kind;
    if (line.kind == Kind::Header || line.kind == Kind::Key)
        line.nameBytes = parts.name;
    if (line.kind == Kind::Key)
        line.foldedName = foldedName(line.nameBytes);
    if (line.kind == Kind::Key)
        line.valueBytes = parts.value;
    return line;
}

// Takes the unread lines of the section below that header apart, so that they can be
// edited one by one.
void IniDocument::readSection(qsizetype header) {
    const auto at = std::size_t(header + 1);
    if (at >= lines.size() || lines[at].kind != Kind::Unread)
        return;
    const QByteArray bytes = std::move(lines[at].text);
    std::vector<Line> read;
    forEachLine(bytes, [&](QByteArrayView text, qsizetype endSize) {
        read.push_back(parseLine(partOf(text),
                                 lineEnd(endSize, endSize > 0 ? text.data()[text.size()] : '\0')));
        return true;
    });
    lines[at] = std::move(read.front());
    lines.insert(lines.begin() + qsizetype(at) + 1, std::make_move_iterator(read.begin() + 1),
                 std::make_move_iterator(read.end()));
    const qsizetype added = qsizetype(read.size()) - 1;
    firstHeaderOf.moveLines([&](qsizetype line) { return line > header ? line + added : line; });
}

bool IniDocument::nameMatches(QByteArrayView nameBytes, const QString& folded) {
    if (!isAscii(nameBytes))
        return foldedName(nameBytes) == folded;
    if (nameBytes.size() != folded.size())
        return false;
    for (qsizetype i = 0; i < nameBytes.size(); ++i) {
        if (folded[i].unicode() != asciiLower(char16_t(nameBytes[i])))
            return false;
    }
    return true;
}

// The value of the first such key in the section below that header, whether its lines
// were taken apart or not.
std::optional<QByteArrayView> IniDocument::keyValue(qsizetype header,
                                                    const QString& foldedKey) const {
    const auto below = std::size_t(header + 1);
    if (below < lines.size() && lines[below].kind == Kind::Unread) {
        std::optional<QByteArrayView> found;
        forEachLine(lines[below].text, [&](QByteArrayView text, qsizetype) {
            const LineParts parts = partsOf(text);
            if (parts.kind == Kind::Key && nameMatches(parts.name, foldedKey))
                found = parts.value;
            return !found;
        });
        return found;
    }
    const qsizetype line = findKey(header, foldedKey);
    if (line < 0)
        return std::nullopt;
    return QByteArrayView(lines[std::size_t(line)].valueBytes);
}

IniDocument::Line IniDocument::keyLine(QByteArrayView name, const QString& value) {
    return parseLine(name.toByteArray() + '=' + value.toUtf8(), CrLf);
}

QString IniDocument::foldedName(QByteArrayView bytes) {
    // Every name Pinwell writes is ASCII: folded straight from its bytes.
    if (!isAscii(bytes))
        return matchingForm(decodeFileText(bytes.toByteArray()));
    QString folded(bytes.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (char c : bytes)
        *out++ = QChar(asciiLower(char16_t(c)));
    return folded;
}

QString IniDocument::matchingForm(const QString& name) {
    // Every name Pinwell writes is ASCII; full case folding is for names typed by hand.
    for (QChar c : name) {
        if (c.unicode() >= 0x80)
            return name.toCaseFolded();
    }
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

void IniDocument::reindex() {
    firstHeaderOf.clear();
    // Made to size at once, in one allocation.
    firstHeaderOf.reserve(std::count_if(
        lines.begin(), lines.end(), [](const Line& line) { return line.kind == Kind::Header; }));
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        Line& line = lines[std::size_t(i)];
        line.firstOfItsName = false;
        if (line.kind == Kind::Header)
            firstHeaderOf.append(foldedHash(line.nameBytes), i);
    }
    firstHeaderOf.sort();
    firstHeaderOf.dropRepeats([&](qsizetype one, qsizetype other) {
        return sameName(lines[std::size_t(one)].nameBytes, lines[std::size_t(other)].nameBytes);
    });
    for (const SectionIndex::Entry& entry : firstHeaderOf.all())
        lines[std::size_t(entry.line)].firstOfItsName = true;
}

qsizetype IniDocument::firstSection(const QString& foldedName) const {
    const auto same = firstHeaderOf.withHash(foldedHash(QStringView(foldedName)));
    const auto found =
        std::find_if(same.begin(), same.end(), [&](const SectionIndex::Entry& entry) {
            return nameMatches(lines[std::size_t(entry.line)].nameBytes, foldedName);
        });
    return found == same.end() ? -1 : found->line;
}

qsizetype IniDocument::sectionAskedFor(const QString& section, qsizetype* near) const {
    // The names asked for are nearly always the program's own: ASCII, without spaces
    // around them, looked up without making a folded copy of each.
    if (!isPlainName(section)) {
        const qsizetype header = firstSection(matchingForm(trimSpaces(section)));
        if (near)
            *near = header;
        return header;
    }
    if (near && *near >= 0) {
        // The next header below, when it is the first of the name asked for; a header
        // whose name is not ASCII answers only through the index, which folds fully.
        const qsizetype count = qsizetype(lines.size());
        for (qsizetype i = *near + 1; i < count && i <= *near + 2; ++i) {
            const Line& line = lines[std::size_t(i)];
            if (line.kind != Kind::Header)
                continue;
            if (line.firstOfItsName && plainNameMatches(line.nameBytes, section)) {
                *near = i;
                return i;
            }
            break;
        }
    }
    // The hash of the name folded, without folding a copy of it.
    const size_t hash = unitsHash(section, [](QChar c) { return asciiLower(c.unicode()); });
    const auto same = firstHeaderOf.withHash(hash);
    const auto found =
        std::find_if(same.begin(), same.end(), [&](const SectionIndex::Entry& entry) {
            const QByteArrayView bytes = lines[std::size_t(entry.line)].nameBytes;
            return isAscii(bytes) ? plainNameMatches(bytes, section)
                                  : foldedName(bytes) == matchingForm(section);
        });
    const qsizetype header = found == same.end() ? -1 : found->line;
    if (near)
        *near = header;
    return header;
}

// The hash of the folded name's UTF-16 units, the same from the name's bytes.
size_t IniDocument::foldedHash(QStringView folded) {
    return unitsHash(folded, [](QChar c) { return c.unicode(); });
}

size_t IniDocument::foldedHash(QByteArrayView nameBytes) {
    if (!isAscii(nameBytes))
        return foldedHash(QStringView(foldedName(nameBytes)));
    return unitsHash(nameBytes, [](char c) { return asciiLower(char16_t(c)); });
}

qsizetype IniDocument::sectionEnd(qsizetype header) const {
    qsizetype end = header + 1;
    while (end < qsizetype(lines.size()) && lines[end].kind != Kind::Header)
        ++end;
    return end;
}

qsizetype IniDocument::findKey(qsizetype header, const QString& foldedKey) const {
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines[i].kind == Kind::Key && lines[i].foldedName == foldedKey)
            return i;
    }
    return -1;
}

QByteArray IniDocument::bytes() const {
    if (utf16 == Utf16::None)
        return serialized;
    const bool little = utf16 == Utf16::LittleEndian;
    QStringEncoder encoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    QByteArray encoded = little ? Utf16LeBom : Utf16BeBom;
    for (const Line& line : lines) {
        if (!line.utf16Bytes)
            encoded += encoder(QString::fromUtf8(withEnd(line)));
        else
            encoded += *line.utf16Bytes;
    }
    return encoded;
}

QStringList IniDocument::sectionNames() const {
    return sectionNamesStartingWith(QString());
}

QStringList IniDocument::sectionNamesStartingWith(const QString& prefix) const {
    const QByteArray prefixBytes = prefix.toLatin1();
    const bool asciiPrefix =
        std::all_of(prefix.begin(), prefix.end(), [](QChar c) { return c.unicode() < 0x80; });
    QStringList names;
    names.reserve(firstHeaderOf.size()); // a name for each section, as a notes file has
    for (const Line& line : lines) {
        if (line.kind != Kind::Header)
            continue;
        // ASCII bytes are the same text in every encoding the file has; a name beyond
        // ASCII is decoded to be sure, as its decoding may drop a byte order mark.
        const QByteArrayView bytes = line.nameBytes;
        const bool prefixed = bytes.size() >= prefixBytes.size() &&
                              std::equal(prefixBytes.cbegin(), prefixBytes.cend(), bytes.begin(),
                                         [](char a, char b) { return a == b; }); // no call
        if (!prefixed && isAscii(bytes))
            continue;
        QString name = decodeFileText(partOf(bytes));
        // An ASCII start is the same text in every encoding: no second look.
        if ((prefixed && asciiPrefix) || name.startsWith(prefix, Qt::CaseSensitive))
            names.append(std::move(name));
    }
    return names;
}

bool IniDocument::sectionHasKeys(const QString& section) const {
    const qsizetype header = sectionAskedFor(section);
    if (header < 0)
        return false;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines[i].kind == Kind::Key)
            return true;
        if (lines[i].kind == Kind::Unread) {
            bool hasKey = false;
            forEachLine(lines[i].text, [&](QByteArrayView text, qsizetype) {
                hasKey = partsOf(text).kind == Kind::Key;
                return !hasKey;
            });
            return hasKey;
        }
    }
    return false;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const qsizetype header = sectionAskedFor(section);
    if (header < 0)
        return std::nullopt;
    const std::optional<QByteArrayView> found = keyValue(header, matchingForm(trimSpaces(key)));
    if (!found)
        return std::nullopt;
    return valueText(*found);
}

QString IniDocument::valueText(QByteArrayView value) {
    return decodeFileText(unquotedValue(value));
}

void IniDocument::keyLinesOf(const QString& section, std::vector<KeyLine>& keys) const {
    keys.clear();
    const qsizetype header = sectionAskedFor(section);
    if (header < 0)
        return;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = lines[std::size_t(i)];
        if (line.kind == Kind::Key) {
            keys.push_back({line.nameBytes, line.valueBytes});
        } else if (line.kind == Kind::Unread) {
            forEachLine(line.text, [&](QByteArrayView text, qsizetype) {
                const LineParts parts = partsOf(text);
                if (parts.kind == Kind::Key)
                    keys.push_back({parts.name, parts.value});
                return true;
            });
        }
    }
    // The first line of a name counts. An ASCII name, which nearly every name is, is
    // told by its length and first seven letters, case set aside: two names that
    // differ there, as a section's keys do, need no comparing.
    const auto tellOf = [](QByteArrayView name) -> quint64 { // 0: not ASCII, or empty
        if (name.isEmpty() || !isAscii(name))
            return 0;
        quint64 tell = quint64(std::min<qsizetype>(name.size(), 0xFF));
        for (qsizetype i = 0; i < std::min<qsizetype>(name.size(), 7); ++i)
            tell |= quint64(asciiLower(quint8(name[i]))) << (8 * (i + 1));
        return tell;
    };
    QVarLengthArray<quint64, 32> tells;
    std::size_t kept = 0;
    for (std::size_t line = 0; line < keys.size(); ++line) {
        const KeyLine key = keys[line];
        const quint64 tell = tellOf(key.name);
        bool repeated = false;
        for (std::size_t i = 0; i < kept && !repeated; ++i) {
            const bool ascii = tell && tells[qsizetype(i)];
            if (ascii && tell != tells[qsizetype(i)])
                continue;
            repeated = ascii ? keys[i].name.compare(key.name, Qt::CaseInsensitive) == 0
                             : sameName(keys[i].name, key.name);
        }
        if (!repeated) {
            keys[kept++] = key;
            tells.push_back(tell);
        }
    }
    keys.resize(kept);
}

namespace {

// Whether the bytes at `at` begin with the first `length` bytes of the spelling (the
// key's name, then "="), told by one look: the bytes up to `readable` may be read
// past the line's end.
inline bool spelledAt(const char* at, const char* readable, const auto& spelling, int length) {
#if defined(__SSE2__)
    if (spelling.length > 0 && at + 16 <= readable) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i name =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(spelling.bytes.data()));
        const unsigned wanted = (1u << length) - 1;
        return (unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, name))) & wanted) == wanted;
    }
#endif
    return false;
}

// How many bytes the key's name and the "=" after it take at `line`, where the line
// begins with them, as the program writes every key; 0 where it does not. No byte of
// a name or of "=" ends a line.
inline qsizetype spelledKeyAt(const char* line, const char* readable, const auto& spelling) {
    return spelledAt(line, readable, spelling, spelling.length + 1) ? spelling.length + 1 : 0;
}

// The value of a line that begins with that key's name, blanks aside, then "=": told
// without taking the line apart. The bytes up to `readable` may be read past the
// line's end.
std::optional<QByteArrayView> valueAfterName(QByteArrayView text, const char* readable,
                                             const QString& key, const auto& spelling) {
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size && isBlank(data[at]))
        ++at;
    // A name ends at the first "=": a key holding one is no line's name.
    if (spelling.holdsEquals || size - at <= key.size() || data[at] == '[' || data[at] == ';')
        return std::nullopt;
    // Spelled as asked, after blanks: one look too.
    if (!spelledAt(data + at, readable, spelling, spelling.length) &&
        !IniDocument::plainNameMatches(text.sliced(at, key.size()), key))
        return std::nullopt;
    at += key.size();
    while (at < size && isBlank(data[at]))
        ++at;
    if (at == size || data[at] != '=')
        return std::nullopt;
    return trimBlanks(text.sliced(at + 1));
}

} // namespace

IniDocument::KeyNames::KeyNames(std::span<const QString> names) : list(names.begin(), names.end()) {
    for (const QString& name : list) {
        Spelling spelling;
        spelling.holdsEquals = name.contains(u'=');
        // Room for the name and the "=" after it; a line that begins with "[" or ";"
        // is a header or a comment, whatever follows.
        if (isPlainName(name) && name.size() < 16 && !spelling.holdsEquals &&
            name.front() != u'[' && name.front() != u';') {
            for (qsizetype i = 0; i < name.size(); ++i)
                spelling.bytes[std::size_t(i)] = char(name[i].unicode());
            spelling.bytes[std::size_t(name.size())] = '=';
            spelling.length = int(name.size());
        }
        spellings.push_back(spelling);
    }
}

bool IniDocument::plainKeyValuesOf(const QString& section, const KeyNames& keyNames,
                                   std::span<std::optional<QByteArrayView>> values,
                                   qsizetype* near) const {
    const std::span<const QString> keys = keyNames.names();
    const qsizetype header = sectionAskedFor(section, near);
    if (header < 0)
        return true;
    // Each line is matched once, trying first the key after the last one matched, as
    // the file mostly holds them in that order.
    std::size_t next = 0;
    bool ascii = true;
    const auto take = [&](QByteArrayView text, const char* readable) {
        if (next < keys.size() && !values[next]) {
            if (const auto value =
                    valueAfterName(text, readable, keys[next], keyNames.spellings[next])) {
                values[next++] = unquotedValue(*value);
                return true;
            }
        }
        const LineParts parts = partsOf(text);
        if (parts.kind != Kind::Key)
            return true;
        ascii = isAscii(parts.name);
        if (!ascii)
            return false;
        std::size_t at = next;
        for (std::size_t step = 0; step < keys.size(); ++step, ++at) {
            if (at >= keys.size())
                at = 0;
            if (!values[at] && plainNameMatches(parts.name, keys[at])) {
                values[at] = unquotedValue(parts.value);
                next = at + 1;
                break;
            }
        }
        return true;
    };
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end && ascii; ++i) {
        const Line& line = lines[std::size_t(i)];
        const char* const data = line.text.constData();
        const qsizetype size = line.text.size();
        const char* const readable = data + size;
        if (line.kind == Kind::Key) {
            take(line.text, readable);
            continue;
        }
        if (line.kind != Kind::Unread)
            continue;
        for (qsizetype at = 0; at < size && ascii;) {
            // The key asked for next, as the program writes it: its value is the rest
            // of the line, found with no other look at the line.
            const qsizetype spelled =
                next < keys.size() && !values[next]
                    ? spelledKeyAt(data + at, readable, keyNames.spellings[next])
                    : 0;
            const qsizetype stop = lineBreakFrom(data, at + spelled, size);
            if (spelled > 0) {
                values[next++] = unquotedValue(
                    trimBlanks(QByteArrayView(data + at + spelled, stop - at - spelled)));
            } else {
                take(QByteArrayView(data + at, stop - at), readable);
            }
            at = stop + lineEndSize(data, stop, size);
        }
    }
    return ascii;
}

bool IniDocument::sameName(QByteArrayView one, QByteArrayView other) {
    if (!isAscii(one) || !isAscii(other))
        return foldedName(one) == foldedName(other);
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

bool IniDocument::isPlainName(const QString& name) {
    return !name.isEmpty() && name.front() != u' ' && name.back() != u' ' &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c < u'\x80'; });
}

bool IniDocument::plainNameMatches(QByteArrayView bytes, const QString& name) {
    if (bytes.size() != name.size())
        return false;
    const QChar* const letters = name.constData();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Mostly spelled as asked, case and all; otherwise the two differ in the
        // case bit of a letter alone.
        const char16_t byte = quint8(bytes[i]), letter = letters[i].unicode();
        if (byte != letter && (asciiLower(byte) != asciiLower(letter)))
            return false;
    }
    return true;
}

bool IniDocument::keyNamed(QByteArrayView name, const QString& key) {
    // The names asked for are the program's own: ASCII, without spaces around them.
    if (!isPlainName(key))
        return nameMatches(name, matchingForm(trimSpaces(key)));
    return plainNameMatches(name, key);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = trimSpaces(section);
    const QString keyName = trimSpaces(key);
    if (breaksLines(sectionName) || breaksLines(keyName) || breaksLines(value))
        throw ValueRefused{breaksLines(sectionName) ? sectionName : keyName};

    const qsizetype header = firstSection(matchingForm(sectionName));
    if (header < 0) {
        // A file that does not end with a line end gets one, so the new header
        // starts a line of its own.
        if (!lines.empty() && lines.back().kind == Kind::Unread)
            readSection(qsizetype(lines.size()) - 2);
        if (!lines.empty() && lines.back().end().isEmpty()) {
            endLineWithCrLf(lines.back());
            serialized += CrLf;
        }
        lines.push_back(parseLine('[' + sectionName.toUtf8() + ']', CrLf));
        lines.back().firstOfItsName = true;
        firstHeaderOf.insert(foldedHash(lines.back().nameBytes), qsizetype(lines.size()) - 1);
        lines.push_back(keyLine(keyName.toUtf8(), value));
        for (auto line = lines.end() - 2; line != lines.end(); ++line) {
            serialized += line->text;
            serialized.append(line->end());
        }
        return;
    }
    readSection(header);
    const qsizetype existing = findKey(header, matchingForm(keyName));
    if (existing >= 0) {
        Line replacement = keyLine(lines[existing].nameBytes, value);
        serialized.replace(offsetOf(existing),
                           lines[existing].text.size() + lines[existing].end().size(),
                           withEnd(replacement));
        lines[existing] = std::move(replacement);
        return;
    }
    // After the last key line, so comments and blank lines that close the section
    // stay below the keys.
    qsizetype anchor = header;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines[i].kind == Kind::Key)
            anchor = i;
    }
    if (lines[anchor].end().isEmpty()) {
        serialized.insert(offsetOf(anchor) + lines[anchor].text.size(), CrLf);
        endLineWithCrLf(lines[anchor]);
    }
    Line added = keyLine(keyName.toUtf8(), value);
    serialized.insert(offsetOf(anchor + 1), withEnd(added));
    lines.insert(lines.begin() + anchor + 1, std::move(added));
    if (anchor + 2 == qsizetype(lines.size()))
        return; // at the end of the file, as a saved note's keys are: no header below
    // The headers below the new line moved down by one; a save inserts sixteen
    // keys, and rebuilding the index for each would hash every section name again.
    firstHeaderOf.moveLines([&](qsizetype line) { return line > anchor ? line + 1 : line; });
}

void IniDocument::eraseSection(const QString& section) {
    const QString folded = matchingForm(trimSpaces(section));
    const qsizetype first = firstSection(folded);
    if (first < 0)
        return;
    // Comment and blank lines of an erased section stay: its lines are looked at one
    // by one.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Kind::Header && nameMatches(lines[i].nameBytes, folded))
            readSection(qsizetype(i));
    }
    // Kept lines move down in place: a new vector for every erase would cost a whole
    // copy of a large file's lines per save, and its exact size would make the next
    // appended line copy them all once more. The index is moved rather than rebuilt:
    // the notes save one after another at the end of the program, and each save
    // erases its section first.
    std::vector<qsizetype> removedBefore(lines.size());
    qsizetype removed = 0;
    bool inErased = false;
    // The runs of removed bytes, to take out of the file's bytes from the back.
    std::vector<std::pair<qsizetype, qsizetype>> cuts;
    qsizetype at = bom.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        const qsizetype size = line.text.size() + line.end().size();
        removedBefore[i] = removed;
        if (line.kind == Kind::Header)
            inErased = nameMatches(line.nameBytes, folded);
        const bool keep =
            !inErased || line.kind == Kind::Comment || trimBlanks(line.text).isEmpty();
        if (keep) {
            if (removed > 0)
                lines[i - std::size_t(removed)] = std::move(line);
        } else {
            ++removed;
            if (!cuts.empty() && cuts.back().first + cuts.back().second == at)
                cuts.back().second += size;
            else
                cuts.emplace_back(at, size);
        }
        at += size;
    }
    lines.resize(lines.size() - std::size_t(removed));
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut)
        serialized.remove(cut->first, cut->second);
    firstHeaderOf.remove(foldedHash(QStringView(folded)), first);
    firstHeaderOf.moveLines(
        [&](qsizetype line) { return line - removedBefore[std::size_t(line)]; });
}

} // namespace pinwell
