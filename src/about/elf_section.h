// Reads one named section out of an ELF64 little-endian file: the program carries
// its version block in a section of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pinwell {

// The first maxSize bytes of the section's contents, or nothing when the file is not
// such an ELF file, is damaged, or has no section of that name with contents.
std::optional<QByteArray> readElfSection(const QString& fileName, QByteArrayView sectionName,
                                         qint64 maxSize);

} // namespace pinwell
