// The note's edit box: a plain-text memo that takes at most 1024 typed characters,
// counting each line break as the two characters it is stored as.
//
// Until it is first shown the box keeps its text aside instead of in its document:
// the document lays out what it is given, which shapes every character, and a note
// restored in view mode may never show its box at all. The document takes the text
// when the box is first shown, and from then on holds it as any memo does.
#pragma once

#include <QPlainTextEdit>

namespace pinwell {

class NoteEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int MaxTypedLength = 1024;

    explicit NoteEditor(QWidget* parent = nullptr);

    // The length as the notes file stores the text: line breaks as CR LF.
    int StoredLength() const;

    // The box's text, whether the document holds it yet or not. They hide the memo's
    // own, which see only the document.
    QString toPlainText() const;
    // Emits textChanged once, as the memo's own does, even for the same text.
    void setPlainText(const QString& text);

    void setVisible(bool visible) override;

signals:
    void doubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int RoomLeft() const;
    static int StoredLengthOf(const QString& text);
    void FillDocument();

    bool textHeldAside = true;
    QString heldText;
};

} // namespace pinwell
