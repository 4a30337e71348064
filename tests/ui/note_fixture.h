// A notes file in a temporary folder, a board with a filled name pool, and the
// test's dialogs with refused writes recorded instead of shown: what every note
// test starts from.
#pragma once

#include "note/note_board.h"
#include "note/note_window.h"
#include "notes/note_registry.h"
#include "notes/session.h"
#include "notes/user_dialogs.h"
#include "storage/kept_notes_file.h"
#include "storage/write_error.h"
#include "test_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace pinwell::test {

// The offscreen platform cannot raise windows or show opacity and has no tray, and
// says so for every note and icon; those lines would bury the test's own output.
inline void quietOffscreenWarnings() {
    static QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("This plugin does not support")) ||
                message.contains(QLatin1String("systemTrayWindowChanged")))
                return;
            previous(type, context, message);
        });
}

class NoteFixture {
public:
    // showsTransparency: as if a compositing manager ran.
    explicit NoteFixture(bool showsTransparency = false)
        : session(dir.filePath("notes/pinwell_tester.PWF"), showsTransparency) {
        quietOffscreenWarnings();
        QDir().mkpath(dir.filePath("notes"));
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_DIRS", dir.filePath("etc").toUtf8());
        session.setLoading(false);
        noteWriteSucceeded();
        QGuiApplication::clipboard()->clear();
    }
    ~NoteFixture() {
        board.closeAll();
        // The last writes, and their reports, end here rather than in the next test.
        waitForWriter();
        QCoreApplication::sendPostedEvents();
        dropPendingModalAnswers();
        noteWriteSucceeded();
    }

    // The notes file is written in the background: what is on disk once its writer
    // has caught up. A refusal is reported as the program reports it, when the
    // writer's report reaches the main loop.
    void waitForWriter() {
        try {
            session.notesFile().flush();
        } catch (const WriteError&) {
        }
    }
    QByteArray fileBytes() {
        waitForWriter();
        QFile file(session.notesFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) const {
        QFile file(session.notesFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // From now on every write is refused: a plain file stands where the notes file's
    // folder should be. Returns the message the user gets.
    QString blockWrites() {
        waitForWriter();
        const QString folder = dir.filePath("notes");
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        if (!blocker.open(QIODevice::WriteOnly))
            return {};
        return "Unable to write to " + session.notesFilePath();
    }
    // The folder back, empty: the next write succeeds. A write already under way
    // ends first, refused, so that it is not taken for that next write.
    void unblockWrites() {
        waitForWriter();
        const QString folder = dir.filePath("notes");
        QFile::remove(folder);
        QDir().mkpath(folder);
    }

    // The section's lines as the file holds them, empty when it has none.
    QStringList section(const QString& name) {
        QStringList lines;
        bool inside = false;
        for (const QByteArray& raw : fileBytes().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith('['))
                inside = line.compare('[' + name + ']', Qt::CaseInsensitive) == 0;
            else if (inside && !line.isEmpty())
                lines << line;
        }
        return lines;
    }
    QString key(const QString& name, const QString& key) {
        for (const QString& line : section(name))
            if (line.startsWith(key + '='))
                return line.mid(key.size() + 1);
        return {};
    }

    static void setClipboard(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }
    static void setClipboardText(const QString& text) {
        auto* data = new QMimeData;
        data->setText(text);
        setClipboard(data);
    }

    NoteWindow* newNote() { return board.createNote(); }

    QTemporaryDir dir;
    Session session;
    NoteBoard board{session};
    NoteRegistry& registry = board.registry();
    TestDialogs dialogs;
    // The refused writes reported so far.
    const QStringList& reported = dialogs.reportedWrites;
};

} // namespace pinwell::test
