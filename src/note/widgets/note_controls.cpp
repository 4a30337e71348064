/*
 * Paints a note's small controls and turns mouse presses into signals that carry the global
 * position. BodyLabel draws its text and looks up addresses through the same layout, so a click is
 * matched against the lines as they appear. Text that it leaves to QLabel has no such layout, and
 * no address is found in it.
 */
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
    // With a one-pixel pen drawRect covers one pixel more than the size given: a widget 20 wide
    // needs a rectangle of 19 to reach its last column, and 20 would fall outside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShapeWidget::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->globalPosition().toPoint());
}

BodyLabel::BodyLabel(QWidget* parent) : QLabel(parent) {}

// Right-to-left text is placed line by line from the right edge; the label's own
// painting does that, for all its cost.
bool BodyLabel::drawsItself() const {
    // Any alignment flag besides left and top, QLabel's default vertical centring included, hands
    // the painting back to QLabel.
    return !text().isRightToLeft() && wordWrap() &&
           !(alignment() & ~(Qt::AlignLeft | Qt::AlignTop));
}

QRect BodyLabel::textArea() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

const QList<NoteLink>& BodyLabel::links() const {
    // The search is repeated only when the text differs from the one last searched, since both
    // painting and clicks ask for the links.
    if (linksFoundIn != text()) {
        linksFoundIn = text();
        foundLinks = findLinks(linksFoundIn);
    }
    return foundLinks;
}

void BodyLabel::layOutShownText(QTextLayout& layout) const {
    // The label's own preparation of a text for wrapped drawing: carriage returns
    // as blanks, tabs every eight x widths. Each stays one character, so the
    // addresses keep their places.
    QString shown = text();
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // QTextLayout does not break a line at a newline character, only at the Unicode separator.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setTabStopDistance(qRound(QFontMetricsF(font()).horizontalAdvance(u'x') * 8));
    layout.setFont(font());
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> underlined;
    for (const NoteLink& link : links()) {
        QTextLayout::FormatRange range{int(link.start), int(link.length), {}};
        range.format.setFontUnderline(true);
        underlined.append(range);
    }
    layout.setFormats(underlined);
    const QRect area = textArea();
    layOutTopLines(layout, shown, area.width(), area.height());
}

void BodyLabel::paintEvent(QPaintEvent* event) {
    if (!drawsItself())
        return QLabel::paintEvent(event);
    QPainter painter(this);
    const QRect area = textArea();
    QTextLayout layout(QString(), font(), this);
    layOutShownText(layout);

    painter.setPen(palette().color(foregroundRole()));
    painter.setClipRect(area, Qt::IntersectClip);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // A line that starts inside the area but ends below it is still drawn, and the clip cuts
        // it off.
        if (line.y() >= area.height())
            break;
        line.draw(&painter, area.topLeft());
    }
}

std::optional<QUrl> BodyLabel::addressAt(const QPointF& position) const {
    if (links().isEmpty() || !drawsItself())
        return std::nullopt;
    QTextLayout layout(QString(), font(), this);
    layOutShownText(layout);
    const QPointF inText = position - textArea().topLeft();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (inText.y() < line.y() || inText.y() >= line.y() + line.height())
            continue;
        // Without this test a click in the blank space after a short line would count as its
        // nearest character, and could open an address that ends the line.
        if (inText.x() < 0 || inText.x() >= line.naturalTextWidth())
            return std::nullopt;
        // CursorOnCharacter gives the character under the point, not the nearest gap between two.
        // A link at 5 of length 10 thus answers to characters 5 to 14.
        const int at = line.xToCursor(inText.x(), QTextLine::CursorOnCharacter);
        for (const NoteLink& link : links()) {
            if (at >= link.start && at < link.start + link.length)
                return link.address;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void BodyLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        if (const std::optional<QUrl> address = addressAt(event->position())) {
            emit addressChosen(*address);
            return;
        }
    }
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
