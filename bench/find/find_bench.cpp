// Times one keystroke in the search window: the list narrowed afresh over a full
// table of 256 notes of 1,024 characters each, half of them hidden, for queries
// that match every note, one note and none; once with the notes in view mode (as
// they come back at start) and once with every note's edit box made.
//
// Build and run:
//   cmake --build <build dir> --target find_bench
//   QT_QPA_PLATFORM=offscreen <build dir>/bench/find/find_bench
#include "app/find_note_window.h"
#include "note/note_board.h"
#include "note/note_window.h"
#include "notes/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pinwell;

namespace {

NoteRecord benchNote(int number) {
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
    const QString line =
        QStringLiteral("Заметка номер %1: купить хлеб, молоко и ёлку. ").arg(number);
    note.text = QStringLiteral("Записка %1\r\n").arg(number);
    while (note.text.size() < 1024)
        note.text += line;
    note.text.truncate(1024);
    return note;
}

// Median and worst milliseconds of one query typed anew `runs` times.
void time(FindNoteWindow& window, const char* label, const QString& query) {
    std::vector<double> times;
    for (int i = 0; i < 41; ++i) {
        window.queryEdit->setText(QStringLiteral("#")); // a change, so the next one filters
        QElapsedTimer timer;
        timer.start();
        window.queryEdit->setText(query);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("  %4d rows  median %6.3f ms  worst %6.3f ms  %s\n", int(window.foundList->count()),
                times[times.size() / 2], times.back(), label);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir temp;
    // Loading, as at start-up: making the notes writes nothing.
    Session session(temp.filePath(QStringLiteral("pinwell_bench.PWF")));
    NoteBoard board(session);
    std::vector<NoteWindow*> notes;
    for (int number = 1; number <= 256; ++number)
        notes.push_back(board.restoreNote(benchNote(number)));
    for (std::size_t i = 0; i < notes.size(); i += 2)
        notes[i]->hide();
    session.setLoading(false);

    FindNoteWindow window(board);
    window.showInFront();
    for (const char* mode : {"view mode", "edit boxes made"}) {
        if (mode[0] == 'e')
            for (NoteWindow* note : notes)
                note->editBox();
        std::printf("%s:\n", mode);
        time(window, "empty query (every note)", QString());
        time(window, "\"ЗАМЕТКА\" (every note)", QStringLiteral("ЗАМЕТКА"));
        time(window, "\"записка 128\" (one note)", QStringLiteral("записка 128"));
        time(window, "\"елку\" (ё as е, every note)", QStringLiteral("елку"));
        time(window, "\"нет такого\" (no note)", QStringLiteral("нет такого"));
    }
    return 0; // the board closes the notes while the session they save to is still there
}
