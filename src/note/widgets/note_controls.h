// The small controls a note is built of that Qt has no exact match for: the outline
// shapes, the body label that reports presses, and the options button with its glyph.
#pragma once

#include "notes/note_links.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QToolButton>
#include <QUrl>

#include <optional>

class QTextLayout;

namespace pinwell {

// A rectangle outline one pixel wide in the pen colour, not filled.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent);
    void setPenColor(const QColor& color);
    QColor penColor() const { return pen; }

signals:
    void mousePressed(Qt::MouseButton button, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor pen = Qt::black;
};

// The word-wrapped label that shows the whole text in view mode. It paints as a
// plain, top-left aligned, word-wrapped QLabel does, but lays out only the lines
// it can show.
class BodyLabel : public QLabel {
    Q_OBJECT
public:
    explicit BodyLabel(QWidget* parent);

signals:
    void mousePressed(Qt::MouseButton button, QPoint globalPos);
    void doubleClicked();
    // Ctrl and the left button on an address of the text: a plain press stays the
    // note's own (a drag, the menu), so opening takes the Ctrl.
    void addressChosen(const QUrl& address);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool drawsItself() const;
    QRect textArea() const;
    // The text's lines as drawn, the addresses underlined.
    void layOutShownText(QTextLayout& layout) const;
    const QList<NoteLink>& links() const;
    std::optional<QUrl> addressAt(const QPointF& position) const;

    mutable QString linksFoundIn;
    mutable QList<NoteLink> foundLinks;
};

// The caption strip that holds the first line, its shadow and the options button:
// a plain widget, of a class of its own so that a screen reader meets the first
// line once (note_accessibility.h).
class CaptionStrip : public QWidget {
    Q_OBJECT
public:
    explicit CaptionStrip(QWidget* parent) : QWidget(parent) {}
};

// A flat toggle button whose glyph is recoloured in place.
class GlyphButton : public QToolButton {
    Q_OBJECT
public:
    explicit GlyphButton(QWidget* parent);
    const QImage& glyph() const { return image; }
    void setGlyph(const QImage& image);

private:
    QImage image;
};

} // namespace pinwell
