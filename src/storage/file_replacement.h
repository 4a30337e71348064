// Reading the notes file whole, and replacing it whole in one atomic step.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace pinwell {

struct FileContents {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QByteArray bytes;
};

// A missing file, or a path below something that is no folder, is Missing; whatever
// else cannot be read (a folder or a pipe in the file's place, a file or a folder
// closed to the user) is Unreadable, so that nobody writes over what they never saw.
FileContents readWholeFile(const QString& path);

// Replaces the file with these bytes: a temporary file in the same folder, synced to
// disk and renamed over the old one, so that a crash at any moment leaves either the
// whole old file or the whole new one. The folder must be the user's own and closed
// to other users' writes (else the reason goes to standard error); a symbolic link
// stays a link and its target is replaced when the target's folder passes that test.
// The new file is readable by its owner only. A file its owner may not write (made
// read-only) is not replaced. Throws WriteError naming the path when any step is
// refused, a full disk included, and then leaves the old file as it was.
void replaceWholeFile(const QString& path, const QByteArray& bytes);

// Puts a file with these bytes at path in one atomic step, as replaceWholeFile does,
// but in any folder, for files that are not the notes: whatever stands at path is
// replaced itself, a symbolic link too, never followed. False when any step fails
// (errno tells why), and then nothing changed at path.
bool replaceNameAtomically(const QString& path, const QByteArray& bytes);

// Removes the temporary files that writes of this file left behind when the program
// was killed half way (each a whole copy of the notes): only names of our own pattern
// beside it, plain files of this user. Only for the one program that writes the
// file, before its first write. Returns how many went.
int removeLeftoverTemporaries(const QString& path);

// The same, with a last look just before the rename: when unchanged() says no (the file
// changed since its writer last read it), the new file is dropped, the old one stays
// and the result says so. A replacement done names the new file's device and inode.
struct Replacement {
    bool done = false;
    std::uint64_t device = 0, inode = 0;
};
Replacement replaceWholeFileIfUnchanged(const QString& path, const QByteArray& bytes,
                                        const std::function<bool()>& unchanged);

// "Unable to write to <full path>".
QString unableToWriteMessage(const QString& path);

} // namespace pinwell
