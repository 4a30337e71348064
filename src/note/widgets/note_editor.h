// The note's edit box: a plain-text memo that takes no more typed or pasted text than
// a note holds (notes/note_text_length.h). The note makes it only when it is needed,
// so a note restored in view mode lays out no document.
#pragma once

#include <QPlainTextEdit>

namespace pinwell {

class NoteEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteEditor(QWidget* parent = nullptr);

    // The length as the notes file stores the text: line breaks as CR LF.
    int storedLength() const;

signals:
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Qt's own menu, with "select all" showing no key: Ctrl+A belongs to the note.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int roomLeft() const;
};

} // namespace pinwell
