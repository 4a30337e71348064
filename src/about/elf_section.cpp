/*
 * Finds a section by name in an ELF file and returns its leading bytes. The path runs from the
 * file header to the section header table, then to the string table that holds the section names,
 * and last to the matching section. Each step takes its offsets from the one before, and readRange
 * checks them against the file's size before reading. Any failure gives nullopt.
 */
#include "about/elf_section.h"

#include <QFile>
#include <QtEndian>

namespace pinwell {
namespace {

constexpr qint64 HeaderSize = 64;
constexpr qint64 SectionHeaderSize = 64;
constexpr quint32 NoBits = 8;      // a section that occupies no room in the file
constexpr quint16 XIndex = 0xFFFF; // the real string-table index lives in section 0
// More section headers than this is a damaged file, not a program.
constexpr quint64 MaxSections = 1 << 20;

// Only the header fields needed here, in memory order rather than file order.
struct SectionHeader {
    quint32 name = 0;
    quint32 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint32 link = 0;
};

// Does no bounds check: the caller must have read at least at + sizeof(T) bytes. The address need
// not be aligned.
template <typename T> T field(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// The numbers are the ELF64 places of the fields; the gap from 8 to 24 holds flags and address,
// which are not needed.
SectionHeader parseSectionHeader(const QByteArray& table, qsizetype at) {
    return {field<quint32>(table, at), field<quint32>(table, at + 4),
            field<quint64>(table, at + 24), field<quint64>(table, at + 32),
            field<quint32>(table, at + 40)};
}

// Gives exactly size bytes or nothing; a size of 0 gives an empty array, which still counts as
// success.
std::optional<QByteArray> readRange(QFile& file, quint64 offset, quint64 size) {
    const quint64 fileSize = static_cast<quint64>(file.size());
    // Subtracting avoids a sum that could wrap around. With a file of 1000 bytes, offset 900 and
    // size 200, 200 > 100 fails.
    if (offset > fileSize || size > fileSize - offset)
        return std::nullopt;
    if (!file.seek(static_cast<qint64>(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(static_cast<qint64>(size));
    if (static_cast<quint64>(bytes.size()) != size)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> readElfSection(const QString& fileName, QByteArrayView sectionName,
                                         qint64 maxSize) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto header = readRange(file, 0, HeaderSize);
    // The literal is in two pieces because \x takes in every hex digit that follows, and "E" is
    // one.
    if (!header || !header->startsWith("\x7F"
                                       "ELF"))
        return std::nullopt;
    constexpr char Class64 = 2;
    constexpr char LittleEndian = 1;
    if (header->at(4) != Class64 || header->at(5) != LittleEndian)
        return std::nullopt;

    const quint64 tableOffset = field<quint64>(*header, 0x28);
    const quint16 entrySize = field<quint16>(*header, 0x3A);
    quint64 count = field<quint16>(*header, 0x3C);
    quint32 namesIndex = field<quint16>(*header, 0x3E);
    // An offset of 0 means that there is no section table. Entries may be larger than 64 bytes, so
    // entrySize is the stride from here on.
    if (tableOffset == 0 || entrySize < SectionHeaderSize)
        return std::nullopt;

    // Files with very many sections keep the true count and string-table index in
    // the otherwise empty section 0.
    const auto first = readRange(file, tableOffset, entrySize);
    if (!first)
        return std::nullopt;
    const SectionHeader zero = parseSectionHeader(*first, 0);
    if (count == 0)
        count = zero.size;
    if (namesIndex == XIndex)
        namesIndex = zero.link;
    // Checked after the substitutions above, since either number may have come from section 0.
    if (count == 0 || count > MaxSections || namesIndex >= count)
        return std::nullopt;

    // At most 2^20 entries of under 2^16 bytes each, so the product stays below 2^36 and cannot
    // overflow.
    const auto table = readRange(file, tableOffset, count * entrySize);
    if (!table)
        return std::nullopt;
    const SectionHeader names = parseSectionHeader(*table, namesIndex * entrySize);
    const auto nameBytes = readRange(file, names.offset, names.size);
    if (!nameBytes)
        return std::nullopt;

    for (quint64 i = 0; i < count; ++i) {
        const SectionHeader section = parseSectionHeader(*table, i * entrySize);
        // Skips a section whose name offset lies outside the string table, rather than giving up
        // on the file.
        if (section.type == NoBits || section.name >= static_cast<quint64>(nameBytes->size()))
            continue;
        const char* name = nameBytes->constData() + section.name;
        const qsizetype room = nameBytes->size() - section.name;
        // The search for the zero stops at the table's end, in case the last name has none. Whole
        // names are compared, so a longer name with the same beginning does not match.
        if (QByteArrayView(name, qstrnlen(name, room)) != sectionName)
            continue;
        // The first match decides. A section longer than maxSize is cut, not refused: 100000 bytes
        // with a limit of 65535 give the first 65535.
        return readRange(file, section.offset,
                         std::min(section.size, static_cast<quint64>(maxSize)));
    }
    return std::nullopt;
}

} // namespace pinwell
