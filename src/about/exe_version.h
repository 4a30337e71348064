// The "FileVersion" string of a program file's own version information.
#pragma once

#include <QString>

namespace pinwell {

// The version shown in the About window and sent in the mail subject, or an empty
// string when the file has no readable version information.
QString ExeVersion(const QString& fileName);

// The file's whole version-information block, empty when it has none.
QByteArray FileVersionInfo(const QString& fileName);

} // namespace pinwell
