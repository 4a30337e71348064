#include "app/find_note_window.h"

#include "note/note_board.h"
#include "note/note_window.h"
#include "notes/note_search.h"
#include "platform/x11_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace pinwell {

namespace {
// How much of a note a reader gets with its row in the list.
constexpr qsizetype MaxReadText = 300;
} // namespace

FindNoteWindow::FindNoteWindow(const NoteBoard& board, QWidget* parent)
    // In the layer of the notes kept on top, which they are by default: shown after
    // them, the window is above them.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowStaysOnTopHint),
      board(board) {
    setWindowTitle(QStringLiteral("Найти записку"));
    queryEdit = new QLineEdit(this);
    queryEdit->setPlaceholderText(QStringLiteral("Текст записки"));
    queryEdit->setAccessibleName(QStringLiteral("Текст записки"));
    foundList = new QListWidget(this);
    foundList->setUniformItemSizes(true); // rows of one line: the list need not measure each
    foundList->setAccessibleName(QStringLiteral("Найденные записки"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(queryEdit);
    layout->addWidget(foundList);
    setFixedSize(380, 320);

    connect(queryEdit, &QLineEdit::textChanged, this, &FindNoteWindow::refilter);
    connect(foundList, &QListWidget::itemDoubleClicked, this, &FindNoteWindow::showChosenNote);
    queryEdit->installEventFilter(this);
    foundList->installEventFilter(this);
}

QString FindNoteWindow::hiddenMark() {
    return QStringLiteral(" (скрыта)");
}

QString listedNoteTitle(const QString& text, bool hidden) {
    const QString title = noteListTitle(text);
    return hidden ? title + FindNoteWindow::hiddenMark() : title;
}

void FindNoteWindow::showInFront() {
    refilter(); // notes may have changed, shown or hidden since the last time
    show();
    raise();
    activateWindow();
    queryEdit->setFocus();
    queryEdit->selectAll(); // typing starts a new search, Enter repeats the last
}

void FindNoteWindow::refilter() {
    // Every note's text is in memory: a full table of long notes takes about a
    // millisecond (bench/find), so the list follows each keystroke.
    const QString typed = queryEdit->text();
    foundList->clear();
    rowNotes.clear();
    board.forEachNote([&](NoteWindow* note) {
        const QString text = note->plainText();
        if (!noteTextMatches(text, typed))
            return;
        auto* row = new QListWidgetItem(listedNoteTitle(text, note->isHidden()), foundList);
        // A reader names the row by its title, as it shows, and reads the note on.
        row->setData(Qt::AccessibleDescriptionRole, text.left(MaxReadText).simplified());
        rowNotes << note;
    });
    if (foundList->count() > 0)
        foundList->setCurrentRow(0);
}

void FindNoteWindow::showChosenNote() {
    const int row = foundList->currentRow();
    if (row < 0 || row >= rowNotes.size())
        return;
    NoteWindow* note = rowNotes[row];
    if (!note) { // deleted while the list showed it
        refilter();
        return;
    }
    // Out of the way first, so that the note is the window left active.
    hide();
    note->showFound();
}

void FindNoteWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    markSkipTaskbar(windowHandle());
    if (!placed) { // centred once; later the window stays where the user put it
        placed = true;
        move(QGuiApplication::primaryScreen()->geometry().center() - rect().center());
    }
}

bool FindNoteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        showChosenNote();
        return true;
    }
    // The arrows walk the list while the typing goes on in the line.
    if (watched == queryEdit && (key == Qt::Key_Up || key == Qt::Key_Down ||
                                 key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        QCoreApplication::sendEvent(foundList, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pinwell
