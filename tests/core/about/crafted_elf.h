// Small ELF64 files made on the spot, to read version blocks from.
#pragma once

#include <QByteArray>

namespace pinwell::testing {

// An ELF64 little-endian file with one data section of that name, plus .shstrtab.
QByteArray elfWithSection(const QByteArray& sectionName, const QByteArray& contents);

} // namespace pinwell::testing
