// The "FileVersion" string of a program file's own version information.
#pragma once

#include <QString>

namespace pinwell {

// The version shown in the About window and sent in the mail subject, or an empty
// string when the file has no readable version information.
QString exeVersion(const QString& fileName);

// exeVersion of the program file that runs. Linux names it /proc/self/exe, so this
// works before the application object exists (as for "pinwell --version"), which
// QCoreApplication::applicationFilePath() does not.
QString runningProgramVersion();

// The file's whole version-information block, empty when it has none.
QByteArray fileVersionInfo(const QString& fileName);

} // namespace pinwell
