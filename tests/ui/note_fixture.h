// A notes file in a temporary folder, a filled name pool, and the program's dialogs
// with refused writes recorded instead of shown: what every note test starts from.
#pragma once

#include "notes/note_registry.h"
#include "app/note_factory.h"
#include "note/note_window.h"
#include "notes/notes_file.h"
#include "app/owned_windows.h"
#include "notes/session.h"
#include "storage/write_error.h"
#include "notes/user_dialogs.h"
#include "test_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace pinwell::test {

// The offscreen platform cannot raise windows or show opacity and says so for
// every note; those lines would bury the test's own output.
inline void QuietOffscreenWarnings() {
    static QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("This plugin does not support")))
                return;
            previous(type, context, message);
        });
}

class NoteFixture {
public:
    NoteFixture() {
        QuietOffscreenWarnings();
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_DIRS", dir.filePath("etc").toUtf8());
        NotesFileName = dir.filePath("pinwell_tester.PWF");
        Loading = false;
        LayeredSupported = false;
        AllowClose = true;
        pool.Fill();
        NoteWriteSucceeded();
        QGuiApplication::clipboard()->clear();
    }
    ~NoteFixture() {
        DestroyOwnedWindows();
        // The last writes, and their reports, end here rather than in the next test.
        WaitForWriter();
        QCoreApplication::sendPostedEvents();
        DropPendingModalAnswers();
        NoteWriteSucceeded();
        Loading = false;
    }

    // The notes file is written in the background: what is on disk once its writer
    // has caught up. A refusal is reported as the program reports it, when the
    // writer's report reaches the main loop.
    static void WaitForWriter() {
        try {
            NotesFile().Flush();
        } catch (const WriteError&) {
        }
    }
    QByteArray FileBytes() const {
        WaitForWriter();
        QFile file(NotesFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteFile(const QByteArray& bytes) const {
        QFile file(NotesFileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The section's lines as the file holds them, empty when it has none.
    QStringList Section(const QString& name) const {
        QStringList lines;
        bool inside = false;
        for (const QByteArray& raw : FileBytes().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith('['))
                inside = line.compare('[' + name + ']', Qt::CaseInsensitive) == 0;
            else if (inside && !line.isEmpty())
                lines << line;
        }
        return lines;
    }
    QString Key(const QString& name, const QString& key) const {
        for (const QString& line : Section(name))
            if (line.startsWith(key + '='))
                return line.mid(key.size() + 1);
        return {};
    }

    static void SetClipboard(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }
    static void SetClipboardText(const QString& text) {
        auto* data = new QMimeData;
        data->setText(text);
        SetClipboard(data);
    }

    NoteWindow* NewNote() { return CreateNote(pool, NewNoteRequest()); }

    QTemporaryDir dir;
    NoteRegistry pool;
    TestDialogs dialogs;
    // The refused writes reported so far.
    const QStringList& reported = dialogs.reportedWrites;
};

} // namespace pinwell::test
