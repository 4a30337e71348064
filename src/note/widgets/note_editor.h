// The note's edit box: a plain-text memo that takes at most 1024 typed characters,
// counting each line break as the two characters it is stored as. The note makes
// it only when it is needed, so a note restored in view mode lays out no document.
#pragma once

#include <QPlainTextEdit>

namespace pinwell {

class NoteEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int MaxTypedLength = 1024;

    explicit NoteEditor(QWidget* parent = nullptr);

    // The length as the notes file stores the text: line breaks as CR LF.
    int storedLength() const;
    // The beginning of text ('\n' line breaks) that fits into room stored characters,
    // cut where a paste into the box would cut it.
    static QString fittingPart(const QString& text, int room);

signals:
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int roomLeft() const;
    static int storedLengthOf(const QString& text);
};

} // namespace pinwell
