// Folders that only the user can change. The notes file, and the lock that keeps a
// second copy from running, live in such a folder: anyone else who could write there
// could swap the notes for a link, or hold the lock in the user's place.
#pragma once

#include <QString>

namespace pinwell {

// Why the folder open at `fd` cannot be trusted with the user's files, or an empty
// string when it can: a folder of the user's own that no other user may write to.
QString openFolderDistrust(int fd);

// The same for a folder by its path, links followed.
QString folderDistrust(const QString& folder);

// Makes the folders of `path` that are missing, each with mode 0700 whatever the
// umask; existing ones are not changed. Returns why one could not be made, or an
// empty string; a name made meanwhile by someone else is no failure.
QString makeMissingPrivateFolders(const QString& path);

// Makes `folder` ready to hold private files and returns its distrust, empty when it
// can be used. Every folder it creates, the missing ones above `folder` included,
// gets mode 0700 whatever the umask; an existing `folder` of the user's own that is
// open to others is tightened to 0700. Another user's folder, and a folder reached
// through a link at `folder`, are left as they are.
QString preparePrivateFolder(const QString& folder);

// A file of the user's own that others may read or write is tightened to 0600. A link,
// or another user's file, is left alone.
void tightenPrivateFile(const QString& path);

// Says on standard error why files are not written to `folder`; a reason already
// given is not repeated, so a refusal on every key shows once.
void reportDistrust(const QString& folder, const QString& reason);

} // namespace pinwell
