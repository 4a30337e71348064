#include "note/widgets/note_menu_pictures.h"

#include "notes/note_themes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace pinwell {

namespace {

constexpr int Size = 16;

const QColor Outline(0x40, 0x40, 0x40);
const QColor Arrow(0x20, 0x50, 0xC0);

QIcon Picture(const std::function<void(QPainter&)>& draw) {
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

void PlainSheet(QPainter& p) {
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.drawRect(QRectF(3.5, 2.5, 9, 11));
}

// A little note in a theme's three colours: caption strip, body, outline, text.
void ThemeSwatch(QPainter& p, const NoteTheme& theme) {
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor text = ColorFromTColor(theme.textColor);
    p.setPen(text);
    p.setBrush(ColorFromTColor(theme.bodyColor));
    p.drawRect(1, 1, 13, 13);
    p.fillRect(2, 2, 12, 4, ColorFromTColor(theme.captionColor));
    p.drawLine(3, 8, 11, 8);
    p.drawLine(3, 10, 12, 10);
    p.drawLine(3, 12, 9, 12);
}

void Cross(QPainter& p) {
    p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
}

void Pencil(QPainter& p) {
    p.translate(8, 8);
    p.rotate(45);
    p.setPen(QColor(0x60, 0x40, 0x00));
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    p.drawRect(QRectF(-2, -8, 4, 11)); // the shaft
    p.setBrush(QColor(0xF0, 0x90, 0xA0));
    p.drawRect(QRectF(-2, -9, 4, 2)); // the eraser
    p.setBrush(QColor(0xF0, 0xD8, 0xB0));
    p.drawPolygon(QPolygonF({QPointF(-2, 3), QPointF(2, 3), QPointF(0, 7.5)}));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(0, 7), 0.6, 0.6);
}

void Hide(QPainter& p) {
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 10, 9));
    p.setPen(QPen(Arrow, 2));
    p.drawLine(QPointF(11, 6), QPointF(11, 14));
    p.drawLine(QPointF(8, 11), QPointF(11, 14));
    p.drawLine(QPointF(14, 11), QPointF(11, 14));
}

void Palette(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x30, 0x30, 0xD0));
    p.drawEllipse(QRectF(1, 1, 9, 9));
    p.setBrush(QColor(0x30, 0xB0, 0x30, 0xD0));
    p.drawEllipse(QRectF(6, 1, 9, 9));
    p.setBrush(QColor(0x30, 0x50, 0xE0, 0xD0));
    p.drawEllipse(QRectF(3.5, 6, 9, 9));
}

void Calendar(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Outline);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(0xC0, 0x20, 0x20));
    p.setPen(QColor(0x60, 0x60, 0x60));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.drawPoint(x, y);
    p.setPen(Outline);
    p.drawLine(4, 1, 4, 3);
    p.drawLine(11, 1, 11, 3);
}

// A bold arrow from the middle toward a corner, with the corner's two edges.
void CornerArrow(QPainter& p, int dx, int dy) {
    p.translate(8, 8);
    p.scale(dx, dy);
    p.setPen(QPen(Outline, 1));
    p.drawLine(QPointF(7, 1), QPointF(7, 7));
    p.drawLine(QPointF(1, 7), QPointF(7, 7));
    p.setPen(QPen(Arrow, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-5, -5), QPointF(4.5, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Arrow);
    p.drawPolygon(QPolygonF({QPointF(5.5, 5.5), QPointF(0, 5.5), QPointF(5.5, 0)}));
}

void Target(QPainter& p) {
    p.setPen(QPen(Outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Arrow, 1.5));
    p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
    p.setBrush(Arrow);
    p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
}

void MoveCross(QPainter& p) {
    p.setPen(QPen(Arrow, 1.5));
    p.drawLine(QPointF(8, 2), QPointF(8, 14));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(Arrow);
    for (int turn = 0; turn < 4; ++turn) {
        p.save();
        p.translate(8, 8);
        p.rotate(90 * turn);
        p.drawPolygon(QPolygonF({QPointF(0, -8), QPointF(-3, -4.5), QPointF(3, -4.5)}));
        p.restore();
    }
}

void Transparency(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            p.fillRect(x * 4, y * 4, 4, 4, (x + y) % 2 ? QColor(0xC0, 0xC0, 0xC0) : Qt::white);
    p.fillRect(4, 4, 11, 11, QColor(0x20, 0x50, 0xC0, 0x80));
    p.setPen(Outline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, 15, 15);
}

void OnTop(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawRect(0, 6, 10, 9);
    p.setPen(Outline);
    p.setBrush(Qt::white);
    p.drawRect(5, 1, 10, 9);
    p.fillRect(6, 2, 9, 2, Arrow);
}

void ClockFace(QPainter& p, const QPointF& centre, qreal radius) {
    p.setPen(QPen(Outline, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
}

void Hands(QPainter& p, const QPointF& centre) {
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(0, -4));
    p.drawLine(centre, centre + QPointF(3, 0));
}

void AlarmClock(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x20, 0x20));
    p.drawEllipse(QPointF(3, 3), 2.5, 2.5);
    p.drawEllipse(QPointF(13, 3), 2.5, 2.5);
    ClockFace(p, QPointF(8, 9), 6);
    Hands(p, QPointF(8, 9));
}

void Stopwatch(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    p.drawRect(QRectF(6.5, 0, 3, 2.5));
    ClockFace(p, QPointF(8, 9), 6);
    p.setPen(QPen(QColor(0x00, 0x90, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 9), QPointF(11, 5.5));
}

// A clock whose dial is filled over the minutes still to wait.
void MinutesClock(QPainter& p, int minutes) {
    const QPointF centre(8, 8);
    ClockFace(p, centre, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x90, 0xE0));
    const QRectF dial(2, 2, 12, 12);
    if (minutes >= 60)
        p.drawEllipse(dial);
    else
        p.drawPie(dial, 90 * 16, -minutes * 6 * 16);
    Hands(p, centre);
}

void MakeDefault(QPainter& p) {
    PlainSheet(p);
    p.setPen(QPen(QColor(0x00, 0x90, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(7, 12), QPointF(13, 4)}));
}

void ResetDefault(QPainter& p) {
    p.setPen(QPen(QColor(0xC0, 0x30, 0x10), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 3, 10, 10), 120 * 16, -270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x30, 0x10));
    p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(7, 3), QPointF(3.5, 8)}));
}

void More(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    for (int x = 3; x <= 13; x += 5)
        p.drawEllipse(QPointF(x, 8), 1.6, 1.6);
}

void CollapseExpand(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Outline);
    p.setBrush(Qt::white);
    p.drawRect(0, 4, 9, 8);
    p.fillRect(1, 5, 8, 2, QColor(0xE0, 0xC9, 0x25));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Arrow);
    p.drawPolygon(QPolygonF({QPointF(12.5, 0), QPointF(9.5, 5), QPointF(15.5, 5)}));
    p.drawPolygon(QPolygonF({QPointF(12.5, 16), QPointF(9.5, 11), QPointF(15.5, 11)}));
}

} // namespace

QList<QIcon> NoteMenuPictures() {
    QList<QIcon> pictures(NoteMenuPictureCount);
    const auto draw = [&pictures](MenuPicture picture,
                                  const std::function<void(QPainter&)>& paint) {
        pictures[int(picture)] = Picture(paint);
    };
    draw(MenuPicture::PlainSheet, PlainSheet);
    draw(MenuPicture::Delete, Cross);
    for (int theme = 0; theme < 6; ++theme)
        draw(MenuPicture(int(MenuPicture::SwatchWinter) + theme),
             [theme](QPainter& p) { ThemeSwatch(p, NoteThemes()[theme]); });
    draw(MenuPicture::Edit, Pencil);
    draw(MenuPicture::Hide, Hide);
    draw(MenuPicture::Colour, Palette);
    draw(MenuPicture::ReminderSetUp, Calendar);
    draw(MenuPicture::LeftBottom, [](QPainter& p) { CornerArrow(p, -1, 1); });
    draw(MenuPicture::LeftTop, [](QPainter& p) { CornerArrow(p, -1, -1); });
    draw(MenuPicture::Position, MoveCross);
    draw(MenuPicture::Transparency, Transparency);
    draw(MenuPicture::OnTop, OnTop);
    draw(MenuPicture::RightBottom, [](QPainter& p) { CornerArrow(p, 1, 1); });
    draw(MenuPicture::Reminder, AlarmClock);
    draw(MenuPicture::Center, Target);
    draw(MenuPicture::RightTop, [](QPainter& p) { CornerArrow(p, 1, -1); });
    draw(MenuPicture::QuickReminder, Stopwatch);
    draw(MenuPicture::Minutes10, [](QPainter& p) { MinutesClock(p, 10); });
    draw(MenuPicture::Minutes15, [](QPainter& p) { MinutesClock(p, 15); });
    draw(MenuPicture::Minutes20, [](QPainter& p) { MinutesClock(p, 20); });
    draw(MenuPicture::Minutes30, [](QPainter& p) { MinutesClock(p, 30); });
    draw(MenuPicture::Hour, [](QPainter& p) { MinutesClock(p, 60); });
    draw(MenuPicture::MakeDefault, MakeDefault);
    draw(MenuPicture::ResetDefault, ResetDefault);
    draw(MenuPicture::More, More);
    draw(MenuPicture::Collapse, CollapseExpand);
    return pictures;
}

} // namespace pinwell
