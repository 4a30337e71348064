/*
 * Keeps one notes file object, made on first use and replaced when NotesFileName changes.
 * Background write outcomes are queued to the GUI thread, while WaitForNotesFile reports a refusal
 * directly to its caller's thread.
 */
#include "notes/notes_file.h"

#include "notes/session.h"
#include "storage/write_error.h"
#include "notes/user_dialogs.h"

#include <QCoreApplication>

#include <memory>

namespace pinwell {

namespace {

std::unique_ptr<KeptNotesFile>& Kept() {
    static std::unique_ptr<KeptNotesFile> kept;
    return kept;
}

// From the writer's thread to the GUI thread, in the order the writes ended.
void ReportOnGuiThread(const std::optional<QString>& refusal) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The refusal is captured by value, since the queued call runs after this function has
    // returned.
    QMetaObject::invokeMethod(
        app,
        [refusal] {
            if (refusal)
                ReportRefusedWrite(*refusal);
            else
                NoteWriteSucceeded();
        },
        Qt::QueuedConnection);
}

} // namespace

KeptNotesFile& NotesFile() {
    std::unique_ptr<KeptNotesFile>& kept = Kept();
    if (!kept || kept->Path() != NotesFileName) {
        // The old object must be gone before the new one is made, so the two never exist together.
        kept.reset();
        kept = std::make_unique<KeptNotesFile>(NotesFileName);
        kept->SetWriteOutcome(ReportOnGuiThread);
    }
    return *kept;
}

bool WaitForNotesFile() {
    try {
        NotesFile().Flush();
    } catch (const WriteError& error) {
        ReportRefusedWrite(error.message());
        return false;
    }
    return true;
}

} // namespace pinwell
