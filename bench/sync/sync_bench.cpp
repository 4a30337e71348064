// Notes changed on another machine, with 256 notes of 1,024 characters on the board:
// the time from the rename of a new notes file over the old one (as a sync engine
// brings it) to the windows updated, through the real file watch, merge and board;
// and the process's wake-ups over a stretch of idle time with the watch armed.
//
// Build and run:
//   cmake --build <build dir> --target sync_bench
//   QT_QPA_PLATFORM=offscreen <build dir>/bench/sync/sync_bench [idle seconds, default 60]
#include "note/note_board.h"
#include "note/note_window.h"
#include "notes/session.h"
#include "storage/kept_notes_file.h"
#include "storage/notes_store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pinwell;

namespace {

NoteRecord benchNote(int number, const QString& mark) {
    NoteRecord note;
    note.name = QStringLiteral("PINWELL_NOTE_%1").arg(number);
    note.captionColor = 12632256;
    note.stickerColor = 16777215;
    note.left = number % 40 * 10;
    note.top = number / 40 * 10;
    note.width = 200;
    note.height = 100;
    note.bigH = 100;
    note.bigW = 200;
    note.text = QStringLiteral("Записка %1 %2\r\n").arg(number).arg(mark);
    while (note.text.size() < 1024)
        note.text += QStringLiteral("купить хлеб, молоко и ёлку. ");
    note.text.truncate(1024);
    return note;
}

QByteArray fileOf(int changed, const QString& mark) {
    QTemporaryDir scratch;
    const QString path = scratch.filePath("made.PWF");
    IniEdit edit(path);
    for (int number = 0; number < 256; ++number)
        writeNoteSection(edit, benchNote(number, number == changed ? mark : QString()));
    edit.commit();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Voluntary and involuntary context switches of each thread of the process, by name.
QMap<QString, long long> wakeUps() {
    QMap<QString, long long> byThread;
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile status("/proc/self/task/" + task + "/status");
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        long long count = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = QString::fromUtf8(line.mid(5).trimmed()) + '/' + task;
            if (line.startsWith("voluntary_ctxt_switches:") ||
                line.startsWith("nonvoluntary_ctxt_switches:"))
                count += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        byThread.insert(name, count);
    }
    return byThread;
}

// The offscreen platform says for each note that it cannot raise windows.
void quietOffscreenWarnings() {
    static QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith(QLatin1String("This plugin does not support")))
                previous(type, context, message);
        });
}

// The process's wake-ups over that many seconds of an idle main loop, and by thread.
QString idleWakeUps(QApplication& app, int seconds) {
    const QMap<QString, long long> before = wakeUps();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const QMap<QString, long long> after = wakeUps();
    long long total = 0;
    QStringList threads;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const long long woke = it.value() - before.value(it.key());
        total += woke;
        if (woke > 0)
            threads << QStringLiteral("%1: %2").arg(it.key()).arg(woke);
    }
    return QStringLiteral("%1 (the timer that ends the wait is one) [%2]")
        .arg(total)
        .arg(threads.join(", "));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quietOffscreenWarnings();
    const int idleSeconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    QTemporaryDir dir;
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    QDir().mkpath(dir.filePath("notes"));
    QFile::setPermissions(dir.filePath("notes"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = dir.filePath("notes/pinwell_bench.PWF");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(fileOf(-1, {}));
    }
    Session session(path);
    NoteBoard board(session);
    board.loadNotes();
    session.setLoading(false);
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    // The same process before the watch, for comparison: Qt's own wake-ups.
    std::printf("wake-ups over %d s idle before the watch: %s\n", idleSeconds,
                qPrintable(idleWakeUps(app, idleSeconds)));
    board.watchNotesFile();
    app.processEvents();

    std::vector<double> times;
    const QString temporary = dir.filePath("notes/.syncthing.bench.tmp");
    for (int run = 0; run < 30; ++run) {
        const int changed = run * 7 % 256;
        const QString mark = QStringLiteral("run %1").arg(run);
        {
            QFile file(temporary);
            file.open(QIODevice::WriteOnly);
            file.write(fileOf(changed, mark));
        }
        NoteWindow* note = board.note(QStringLiteral("PINWELL_NOTE_%1").arg(changed));
        const QString expected = benchNote(changed, mark).text;
        QElapsedTimer clock;
        clock.start();
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData());
        while (note->noteText() != expected && clock.elapsed() < 5000)
            app.processEvents(QEventLoop::WaitForMoreEvents, 5);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("outside rename to windows updated, 256 notes: median %.1f ms, worst %.1f ms "
                "(of %zu; the watch settles %d ms after the last notification)\n",
                times[times.size() / 2], times.back(), times.size(), 15);

    // Whatever the last change set going (its write, the watch's settling) ends first.
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    std::printf("wake-ups over %d s idle with the watch armed: %s\n", idleSeconds,
                qPrintable(idleWakeUps(app, idleSeconds)));
    return 0;
}
