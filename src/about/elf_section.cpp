#include "about/elf_section.h"

#include <QFile>
#include <QtEndian>

namespace pinwell {
namespace {

constexpr qint64 kHeaderSize = 64;
constexpr qint64 kSectionHeaderSize = 64;
constexpr quint32 kNoBits = 8;      // a section that occupies no room in the file
constexpr quint16 kXIndex = 0xFFFF; // the real string-table index lives in section 0
// More section headers than this is a damaged file, not a program.
constexpr quint64 kMaxSections = 1 << 20;

struct SectionHeader {
    quint32 name = 0;
    quint32 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint32 link = 0;
};

template <typename T> T Field(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<T>(bytes.constData() + at);
}

SectionHeader ParseSectionHeader(const QByteArray& table, qsizetype at) {
    return {Field<quint32>(table, at), Field<quint32>(table, at + 4),
            Field<quint64>(table, at + 24), Field<quint64>(table, at + 32),
            Field<quint32>(table, at + 40)};
}

std::optional<QByteArray> ReadRange(QFile& file, quint64 offset, quint64 size) {
    const quint64 fileSize = static_cast<quint64>(file.size());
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

std::optional<QByteArray> ReadElfSection(const QString& fileName, QByteArrayView sectionName,
                                         qint64 maxSize) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto header = ReadRange(file, 0, kHeaderSize);
    if (!header || !header->startsWith("\x7F"
                                       "ELF"))
        return std::nullopt;
    constexpr char kClass64 = 2;
    constexpr char kLittleEndian = 1;
    if (header->at(4) != kClass64 || header->at(5) != kLittleEndian)
        return std::nullopt;

    const quint64 tableOffset = Field<quint64>(*header, 0x28);
    const quint16 entrySize = Field<quint16>(*header, 0x3A);
    quint64 count = Field<quint16>(*header, 0x3C);
    quint32 namesIndex = Field<quint16>(*header, 0x3E);
    if (tableOffset == 0 || entrySize < kSectionHeaderSize)
        return std::nullopt;

    // Files with very many sections keep the true count and string-table index in
    // the otherwise empty section 0.
    const auto first = ReadRange(file, tableOffset, entrySize);
    if (!first)
        return std::nullopt;
    const SectionHeader zero = ParseSectionHeader(*first, 0);
    if (count == 0)
        count = zero.size;
    if (namesIndex == kXIndex)
        namesIndex = zero.link;
    if (count == 0 || count > kMaxSections || namesIndex >= count)
        return std::nullopt;

    const auto table = ReadRange(file, tableOffset, count * entrySize);
    if (!table)
        return std::nullopt;
    const SectionHeader names = ParseSectionHeader(*table, namesIndex * entrySize);
    const auto nameBytes = ReadRange(file, names.offset, names.size);
    if (!nameBytes)
        return std::nullopt;

    for (quint64 i = 0; i < count; ++i) {
        const SectionHeader section = ParseSectionHeader(*table, i * entrySize);
        if (section.type == kNoBits || section.name >= static_cast<quint64>(nameBytes->size()))
            continue;
        const char* name = nameBytes->constData() + section.name;
        const qsizetype room = nameBytes->size() - section.name;
        if (QByteArrayView(name, qstrnlen(name, room)) != sectionName)
            continue;
        return ReadRange(file, section.offset,
                         std::min(section.size, static_cast<quint64>(maxSize)));
    }
    return std::nullopt;
}

} // namespace pinwell
