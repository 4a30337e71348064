// Times one note save and one full load of the notes file against the floor of the
// same work done raw, on files of 1, 64 and 256 notes of 1,000 characters each, and
// a run in which every note saves once, as when all are hidden or the program ends.
// A save is timed twice: as the program makes it, through the kept file (the change
// made in memory, then waited for until the writer has it on disk), and once through
// the one-off path that reads and parses the file first.
//
// Build and run:
//   cmake --build <build dir> --target storage_bench
//   <build dir>/bench/storage/storage_bench [folder]
// The folder (default: a temporary folder) should be on the disk whose speed matters,
// since every save is flushed to disk.
#include "storage/ini_file.h"
#include "storage/kept_notes_file.h"
#include "storage/notes_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace pinwell;

namespace {

NoteRecord benchNote(int number) {
    NoteRecord note;
    note.name = QStringLiteral("PINWELL_NOTE_%1").arg(number);
    note.captionColor = 12632256;
    note.stickerColor = 16777215;
    note.left = 10 * number;
    note.top = 20;
    note.width = 200;
    note.height = 100;
    note.bigH = 100;
    note.bigW = 200;
    note.alarmDate = 45000;
    note.alarmTime = 0.5;
    const QString line = QString::fromUtf8("Заметка номер %1: купить хлеб и молоко. ").arg(number);
    while (note.text.size() < 1000)
        note.text += line;
    note.text.truncate(1000);
    return note;
}

// Median milliseconds of `runs` calls.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The floor of a save: the same bytes written to a new file, flushed and renamed over.
void rawReplace(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".raw";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.constData(), bytes.size()) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()))
        std::perror("raw write");
}

QByteArray rawRead(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temp(argc > 1 ? QString::fromLocal8Bit(argv[1]) + "/storage_bench-XXXXXX"
                                : QString());
    if (!temp.isValid()) {
        std::fprintf(stderr, "cannot make a folder to work in\n");
        return 1;
    }
    std::printf("%6s %9s | %9s %9s %6s %9s %6s | %9s %9s %6s %9s %6s | %9s\n", "notes", "bytes",
                "save ms", "raw ms", "ratio", "one-off", "ratio", "load ms", "read ms", "ratio",
                "raw ms", "ratio", "run ms");
    for (int count : {1, 64, 256}) {
        const QString path = temp.filePath(QStringLiteral("notes_%1.PWF").arg(count));
        const QString rawPath = temp.filePath(QStringLiteral("raw_%1.PWF").arg(count));
        for (int number = 0; number < count; ++number)
            saveNoteSection(path, benchNote(number));
        const int runs = count == 256 ? 30 : 60;

        // Saving the first note moves it to the end, so each run does the same work.
        int next = 0;
        const double oneOff = medianMs(runs, [&] {
            saveNoteSection(path, benchNote(next));
            next = (next + 1) % count;
        });
        double save = 0;
        {
            KeptNotesFile kept(path);
            kept.storedNotes(); // read once, as the program does at start
            save = medianMs(runs, [&] {
                kept.saveNote(benchNote(next));
                kept.flush();
                next = (next + 1) % count;
            });
        }
        const QByteArray bytes = rawRead(path);
        const double raw = medianMs(runs, [&] { rawReplace(rawPath, bytes); });
        qsizetype loaded = 0;
        const double load = medianMs(runs, [&] { loaded += readStoredNotes(path).size(); });
        const double read = medianMs(runs, [&] { loaded += rawRead(path).size(); });
        KeptNotesFile kept(path);
        kept.storedNotes();
        const double run = medianMs(count == 256 ? 5 : 15, [&] {
            for (int number = 0; number < count; ++number)
                kept.saveNote(benchNote(number));
            kept.flush();
        });
        std::printf("%6d %9lld | %9.3f %9.3f %6.2f %9.3f %6.2f | %9.3f %9.3f %6.1f %9.3f %6.2f | "
                    "%9.3f\n",
                    count, static_cast<long long>(bytes.size()), save, raw, save / raw, oneOff,
                    oneOff / raw, load, read, load / read, raw, load / raw, run);
    }
    std::printf("save: one change to the kept file, waited for until its writer has it on disk; "
                "one-off: the same save reading and parsing the file first; ratios against the "
                "raw write+fsync+rename of the same bytes; load ratios: against a raw read "
                "of the file and against the raw write; run: every note saved once, then "
                "waited for\n");
    return 0;
}
