/*
 * Builds a small ELF64 image in memory: a 64-byte file header, the caller's bytes, the section
 * names, padding, then a table of three section headers. Each offset is taken as its piece is
 * appended, and the header fields are patched in afterwards. The put helpers overwrite in place,
 * so the bytes they write to must already exist.
 */
#include "crafted_elf.h"

#include <QtEndian>

namespace pinwell::testing {
namespace {

void put16(QByteArray& bytes, qsizetype at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}
void put32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}
void put64(QByteArray& bytes, qsizetype at, quint64 value) {
    qToLittleEndian(value, bytes.data() + at);
}

void putSectionHeader(QByteArray& file, qsizetype at, quint32 name, quint32 type, quint64 offset,
                      quint64 size) {
    put32(file, at, name);
    put32(file, at + 4, type);
    put64(file, at + 24, offset);
    put64(file, at + 32, size);
}

} // namespace

QByteArray elfWithSection(const QByteArray& sectionName, const QByteArray& contents) {
    constexpr quint32 ProgBits = 1;
    constexpr quint32 StrTab = 3;
    // Section headers refer to names by offset here, 0 being the empty name. For ".data" the
    // offsets are 1 and 1 + 5 + 1 = 7.
    const QByteArray names = QByteArray(1, '\0') + sectionName + '\0' + ".shstrtab" + '\0';

    QByteArray file(64, '\0');
    const qsizetype contentsAt = file.size();
    file += contents;
    const qsizetype namesAt = file.size();
    file += names;
    while (file.size() % 8 != 0)
        file += '\0';
    const qsizetype tableAt = file.size();
    // The first entry stays zero, the null section ELF reserves; the names are entry 2, hence the
    // 2 at 0x3E.
    file += QByteArray(3 * 64, '\0');

    file.replace(0, 4,
                 "\x7F"
                 "ELF");
    file[4] = 2;           // 64-bit
    file[5] = 1;           // little-endian
    file[6] = 1;           // version
    put16(file, 0x10, 2);  // executable
    put16(file, 0x12, 62); // x86-64
    put32(file, 0x14, 1);
    put64(file, 0x28, tableAt);
    put16(file, 0x34, 64);
    put16(file, 0x3A, 64);
    put16(file, 0x3C, 3);
    put16(file, 0x3E, 2);
    putSectionHeader(file, tableAt + 64, 1, ProgBits, contentsAt, contents.size());
    putSectionHeader(file, tableAt + 128, 1 + sectionName.size() + 1, StrTab, namesAt,
                     names.size());
    return file;
}

} // namespace pinwell::testing
