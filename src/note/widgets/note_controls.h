// The small controls a note is built of that Qt has no exact match for: the outline
// shapes, the body label that reports presses, and the options button with its glyph.
#pragma once

#include <QImage>
#include <QLabel>
#include <QToolButton>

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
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
