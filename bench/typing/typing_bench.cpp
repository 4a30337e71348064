// Types into a real note beside many stored notes and times each key from the moment
// it is pressed to the repaint that shows it, and the time from the last key until
// the notes file holds the final text.
//
// A thread presses the keys on a fixed schedule (posted to the edit box as the window
// system would deliver them), so a main loop that is busy or waiting for the disk
// makes keys wait in the queue, as they would for a user. A key's latency runs from
// its scheduled moment to the first paint of the edit box after the box took it.
//
//   typing_bench [--notes N] [--rate KEYS_PER_SECOND] [--keys K] [--folder DIR]
//
// Run it through typing_bench.sh, which loads the fsync_delay shim and runs the
// program built from two trees side by side.
#include "note/note_board.h"
#include "note/note_window.h"
#include "note/widgets/note_editor.h"
#include "notes/session.h"
#include "storage/file_replacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDevice>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using namespace pinwell;
using Clock = std::chrono::steady_clock;

namespace {

int option(const QStringList& args, const QString& name, int fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

// A stored note's section, as the program writes one; 200 characters of text.
QByteArray storedSection(int number) {
    QString text = QStringLiteral("Заметка %1: ").arg(number);
    while (text.size() < 200)
        text += QStringLiteral("купить хлеб и молоко. ");
    text.truncate(200);
    return QStringLiteral(
               "[PINWELL_NOTE_%1]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\n"
               "Text_Color=0\r\nLeft=%2\r\nTop=%3\r\nWidth=200\r\nHeight=100\r\n"
               "Big_H=100\r\nBig_W=200\r\nTransp_Value=0\r\nAlarm_Date=30.12.1899\r\n"
               "Alarm_Time=0:00:00\r\nAlarm_Enabled=0\r\nOnTop=0\r\nSound=\r\nText=")
               .arg(number)
               .arg(number % 16 * 40)
               .arg(number / 16 * 40)
               .toUtf8() +
           text.toUtf8().toBase64() + "\r\n";
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * (values.size() - 1) + 0.5));
    return values[at];
}

// Counts the keys the edit box takes and, at each paint of its view, closes the
// latency of every key taken since the last paint.
class KeyWatch : public QObject {
public:
    KeyWatch(QObject* box, QObject* view, const std::vector<Clock::time_point>& pressed)
        : box(box), view(view), pressed(pressed) {}

    std::vector<double> latencies;
    std::atomic<int> taken{0};
    Clock::time_point lastTaken;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box && event->type() == QEvent::KeyPress) {
            lastTaken = Clock::now();
            ++taken;
        } else if (watched == view && event->type() == QEvent::Paint) {
            const Clock::time_point now = Clock::now();
            for (; painted < taken; ++painted)
                latencies.push_back(ms(now - pressed[std::size_t(painted)]));
        }
        return false;
    }

private:
    QObject* box;
    QObject* view;
    const std::vector<Clock::time_point>& pressed;
    int painted = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int notes = option(args, "--notes", 256);
    const int rate = option(args, "--rate", 20);
    const int keys = option(args, "--keys", 200);
    const qsizetype folderAt = args.indexOf("--folder");
    QTemporaryDir dir(folderAt >= 0 && folderAt + 1 < args.size()
                          ? args[folderAt + 1] + "/typing_bench-XXXXXX"
                          : QString());
    Session session(dir.filePath("pinwell_bench.PWF"));
    {
        QByteArray bytes;
        for (int number = 0; number < notes - 1; ++number)
            bytes += storedSection(number);
        QFile file(session.notesFilePath());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(session.notesFilePath()));
            return 1;
        }
    }

    NoteBoard board(session);
    board.loadNotes(); // the session is loading until the notes are there
    session.setLoading(false);
    NoteWindow* note = board.createNote();
    NoteEditor* box = note ? note->editBox() : nullptr;
    if (!box) {
        std::fprintf(stderr, "no note to type into\n");
        return 1;
    }
    note->activateWindow();
    box->setFocus();

    std::vector<Clock::time_point> pressed(static_cast<std::size_t>(keys));
    KeyWatch watch(box, box->viewport(), pressed);
    box->installEventFilter(&watch);
    box->viewport()->installEventFilter(&watch);

    QString typed;
    for (int i = 0; i < keys; ++i)
        typed += QChar(u'a' + i % 26);
    const QByteArray finalLine = "Text=" + typed.toUtf8().toBase64() + "\r\n";

    std::atomic<bool> fileHasText{false};
    Clock::time_point fileTime;
    const auto interval = std::chrono::nanoseconds(1000000000LL / rate);
    // Key events name a keyboard device, made on first use: here, on the main thread.
    QInputDevice::primaryKeyboard();
    std::thread presser([&] {
        const Clock::time_point start = Clock::now() + std::chrono::milliseconds(200);
        for (int i = 0; i < keys; ++i) {
            const Clock::time_point at = start + i * interval;
            std::this_thread::sleep_until(at);
            pressed[std::size_t(i)] = at;
            const QString text(typed[i]);
            const int key = Qt::Key_A + i % 26;
            QCoreApplication::postEvent(box,
                                        new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(
                box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
        // The file as another program would see it, looked at every millisecond.
        for (;;) {
            QFile file(session.notesFilePath());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(finalLine)) {
                fileTime = Clock::now();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        fileHasText = true;
    });

    // Ends once every key is painted and the file holds the text.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (fileHasText && int(watch.latencies.size()) == keys)
            app.quit();
    });
    check.start(5);
    app.exec();
    presser.join();

    // One write of the same file, with the same disk and shim, for comparison.
    QFile final(session.notesFilePath());
    final.open(QIODevice::ReadOnly);
    const QByteArray bytes = final.readAll();
    std::vector<double> writes;
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point begin = Clock::now();
        replaceWholeFile(dir.filePath("copy.PWF"), bytes);
        writes.push_back(ms(Clock::now() - begin));
    }
    const double oneWrite = percentile(writes, 0.5);
    const Clock::time_point lastKey = pressed.back();
    std::printf("%5d notes %4d keys/s %4d keys | latency ms p50 %8.1f p99 %8.1f max %8.1f | "
                "last key taken after %8.1f ms | file holds the text %8.1f ms after the last key "
                "(one write %6.1f ms, ratio %5.2f)\n",
                notes, rate, keys, percentile(watch.latencies, 0.5),
                percentile(watch.latencies, 0.99), percentile(watch.latencies, 1.0),
                ms(watch.lastTaken - lastKey), ms(fileTime - lastKey), oneWrite,
                ms(fileTime - lastKey) / oneWrite);
    std::fflush(stdout);
    // Ending would save every note again, which is not what is timed here.
    std::_Exit(0);
}
