/*
 * Makes the kept notes file and the deleted notes' store at first use, both from the one path.
 * Background write outcomes are queued to the GUI thread, while a refusal met in waiting is
 * reported directly.
 */
#include "notes/session.h"

#include "notes/user_dialogs.h"
#include "storage/deleted_notes.h"
#include "storage/kept_notes_file.h"
#include "storage/write_error.h"

#include <QCoreApplication>

namespace pinwell {

namespace {

// From the writer's thread to the GUI thread, in the order the writes ended.
void reportOnGuiThread(const std::optional<QString>& refusal) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The lambda copies refusal, since it runs after this call has returned.
    QMetaObject::invokeMethod(
        app,
        [refusal] {
            if (refusal)
                reportRefusedWrite(*refusal);
            else
                noteWriteSucceeded();
        },
        Qt::QueuedConnection);
}

} // namespace

Session::Session(const QString& notesFilePath, bool showsTransparency)
    : path(notesFilePath), transparency(showsTransparency) {}

// Defined here because unique_ptr needs the complete types to delete them.
Session::~Session() = default;

KeptNotesFile& Session::notesFile() {
    if (!kept) {
        kept = std::make_unique<KeptNotesFile>(path);
        // Set before any caller gets the file, so their writes have a reporter.
        kept->setWriteOutcome(reportOnGuiThread);
    }
    return *kept;
}

DeletedNotes& Session::deletedNotes() {
    if (!deleted) {
        deleted = std::make_unique<DeletedNotes>(DeletedNotes::pathBeside(path));
        deleted->removeLeftovers();
    }
    return *deleted;
}

bool Session::waitForNotesFile() {
    try {
        notesFile().flush();
    } catch (const WriteError& error) {
        reportRefusedWrite(error.message());
        return false;
    }
    return true;
}

} // namespace pinwell
