// A small window for finding a note among many: what is typed narrows a list of
// the notes that hold it, hidden ones too; Enter or a double click brings the
// chosen note to the front and flashes its caption strip.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLineEdit;
class QListWidget;

namespace pinwell {

class NoteBoard;
class NoteWindow;

class FindNoteWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the live notes from the board each time the query changes.
    explicit FindNoteWindow(const NoteBoard& board, QWidget* parent = nullptr);

    // Shows the window with the list read afresh, or raises it where it shows.
    void showInFront();
    // The note of the current row: shown if hidden, raised, activated and
    // flashed; the window goes away.
    void showChosenNote();

    QLineEdit* queryEdit;
    QListWidget* foundList;
    // Appended to the row of a note that is hidden now.
    static QString hiddenMark();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refilter();

    const NoteBoard& board;
    QList<QPointer<NoteWindow>> rowNotes; // the note of each row, in the list's order
    bool placed = false;
};

// How a list of notes names one: its title (notes/note_search.h), and the hidden
// mark while the note is hidden.
QString listedNoteTitle(const QString& text, bool hidden);

} // namespace pinwell
