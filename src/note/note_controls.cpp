/*
 * Widgets for a note that paint a frame or a glyph and pass mouse presses on as signals, leaving
 * the response to whoever connects.
 */
#include "note_controls.h"

#include "glyph.h"

#include <QMouseEvent>
#include <QPainter>

namespace pinwell {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::SetPenColor(const QColor& color) {
    pen = color;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // One less each way: a one-pixel outline of a 100 × 20 rectangle reaches column 100 and row
    // 20, outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShapeWidget::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->globalPosition().toPoint());
}

BodyLabel::BodyLabel(QWidget* parent) : QLabel(parent) {}

void BodyLabel::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->globalPosition().toPoint());
}

// QWidget's own handler would call mousePressEvent, so the second press emits no mousePressed.
void BodyLabel::mouseDoubleClickEvent(QMouseEvent*) {
    emit doubleClicked();
}

GlyphButton::GlyphButton(QWidget* parent) : QToolButton(parent) {}

void GlyphButton::SetGlyph(const QImage& image) {
    glyph = image;
    setIcon(GlyphIcon(glyph));
}

} // namespace pinwell
