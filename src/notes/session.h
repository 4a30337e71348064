// What one run of the program shares with every note: the notes file, whether the
// stored notes are still loading, and whether the desktop shows transparency. Made
// in main and handed down.
#pragma once

#include <QString>

#include <memory>

namespace pinwell {

class DeletedNotes;
class KeptNotesFile;

class Session {
public:
    // The notes file at notesFilePath is kept in memory from its first use on.
    // showsTransparency: whether window opacity can be shown (a compositing
    // manager runs).
    explicit Session(const QString& notesFilePath, bool showsTransparency = false);
    // Writes out what is still unwritten.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& notesFilePath() const { return path; }
    // The notes file as the notes reach it: one kept copy, written in the
    // background. A refused write reaches the user on the GUI thread through
    // reportRefusedWrite, as a refusal made on it would.
    KeptNotesFile& notesFile();
    // The notes the user deleted lately, in their file beside the notes file; what
    // killed writes of it left behind is removed at the first use.
    DeletedNotes& deletedNotes();
    // Waits until every change so far is on disk. A refusal is reported; returns
    // whether the file was written.
    bool waitForNotesFile();

    // True from the start until every stored note is loaded: restoring them writes
    // nothing.
    bool loading() const { return isLoading; }
    void setLoading(bool loading) { isLoading = loading; }

    bool showsTransparency() const { return transparency; }

private:
    QString path;
    bool transparency = false;
    bool isLoading = true; // from the start of the program on
    std::unique_ptr<KeptNotesFile> kept;
    std::unique_ptr<DeletedNotes> deleted;
};

// While it lives the notes write nothing, as while loading: for windows that take a
// state the notes file holds already, or that are put together before their one save.
class NoSaves {
public:
    explicit NoSaves(Session& session) : session(session), was(session.loading()) {
        session.setLoading(true);
    }
    ~NoSaves() { session.setLoading(was); }
    NoSaves(const NoSaves&) = delete;
    NoSaves& operator=(const NoSaves&) = delete;

private:
    Session& session;
    bool was;
};

} // namespace pinwell
