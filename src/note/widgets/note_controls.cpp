#include "note/widgets/note_controls.h"

#include "notes/glyph.h"
#include "notes/wrapped_text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

namespace pinwell {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::setPenColor(const QColor& color) {
    pen = color;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShapeWidget::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->globalPosition().toPoint());
}

BodyLabel::BodyLabel(QWidget* parent) : QLabel(parent) {}

void BodyLabel::paintEvent(QPaintEvent* event) {
    // Right-to-left text is placed line by line from the right edge; the label's
    // own painting does that, for all its cost.
    if (text().isRightToLeft() || !wordWrap() || (alignment() & ~(Qt::AlignLeft | Qt::AlignTop)))
        return QLabel::paintEvent(event);
    QPainter painter(this);
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    // The label's own preparation of a text for wrapped drawing: carriage returns
    // as blanks, tabs every eight x widths.
    QString shown = text();
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setTabStopDistance(qRound(QFontMetricsF(font()).horizontalAdvance(u'x') * 8));
    QTextLayout layout(QString(), font(), this);
    layout.setTextOption(option);
    layOutTopLines(layout, shown, area.width(), area.height());

    painter.setPen(palette().color(foregroundRole()));
    painter.setClipRect(area, Qt::IntersectClip);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.y() >= area.height())
            break;
        line.draw(&painter, area.topLeft());
    }
}

void BodyLabel::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->globalPosition().toPoint());
}

void BodyLabel::mouseDoubleClickEvent(QMouseEvent*) {
    emit doubleClicked();
}

GlyphButton::GlyphButton(QWidget* parent) : QToolButton(parent) {}

void GlyphButton::setGlyph(const QImage& glyph) {
    image = glyph;
    setIcon(glyphIcon(glyph));
}

} // namespace pinwell
