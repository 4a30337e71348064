#include "crafted_elf.h"

#include <QtEndian>

namespace pinwell::testing {
namespace {

void Put16(QByteArray& bytes, qsizetype at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}
void Put32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}
void Put64(QByteArray& bytes, qsizetype at, quint64 value) {
    qToLittleEndian(value, bytes.data() + at);
}

void PutSectionHeader(QByteArray& file, qsizetype at, quint32 name, quint32 type, quint64 offset,
                      quint64 size) {
    Put32(file, at, name);
    Put32(file, at + 4, type);
    Put64(file, at + 24, offset);
    Put64(file, at + 32, size);
}

} // namespace

QByteArray ElfWithSection(const QByteArray& sectionName, const QByteArray& contents) {
    constexpr quint32 kProgBits = 1;
    constexpr quint32 kStrTab = 3;
    const QByteArray names = QByteArray(1, '\0') + sectionName + '\0' + ".shstrtab" + '\0';

    QByteArray file(64, '\0');
    const qsizetype contentsAt = file.size();
    file += contents;
    const qsizetype namesAt = file.size();
    file += names;
    while (file.size() % 8 != 0)
        file += '\0';
    const qsizetype tableAt = file.size();
    file += QByteArray(3 * 64, '\0');

    file.replace(0, 4,
                 "\x7F"
                 "ELF");
    file[4] = 2;           // 64-bit
    file[5] = 1;           // little-endian
    file[6] = 1;           // version
    Put16(file, 0x10, 2);  // executable
    Put16(file, 0x12, 62); // x86-64
    Put32(file, 0x14, 1);
    Put64(file, 0x28, tableAt);
    Put16(file, 0x34, 64);
    Put16(file, 0x3A, 64);
    Put16(file, 0x3C, 3);
    Put16(file, 0x3E, 2);
    PutSectionHeader(file, tableAt + 64, 1, kProgBits, contentsAt, contents.size());
    PutSectionHeader(file, tableAt + 128, 1 + sectionName.size() + 1, kStrTab, namesAt,
                     names.size());
    return file;
}

} // namespace pinwell::testing
