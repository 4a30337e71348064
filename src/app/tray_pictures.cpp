#include "app/tray_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pinwell {

namespace {

constexpr int Size = 16;

QPixmap Blank() {
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A small yellow note with a folded corner, the program's mark.
void DrawNote(QPainter& p, const QRect& r, const QColor& paper) {
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right(), r.top());
    sheet.lineTo(r.right(), r.bottom() - 4);
    sheet.lineTo(r.right() - 4, r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(QColor(0x80, 0x60, 0x00));
    p.setBrush(paper);
    p.drawPath(sheet);
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (int y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(r.left() + 2, y, r.right() - 3, y);
}

QIcon NotePicture(const QColor& paper, const std::function<void(QPainter&)>& extra = {}) {
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    DrawNote(p, QRect(1, 1, 13, 13), paper);
    if (extra)
        extra(p);
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon TrayIconPicture() {
    // The application icon's smallest size: the same pin on a note, drawn for 16 x 16
    // pixels in the 16-colour palette.
    return QIcon(QStringLiteral(":/icons/org.pinwell.Pinwell-16.png"));
}

QList<QIcon> TrayMenuPictures() {
    const QColor paper(0xFF, 0xFF, 0x80);
    QList<QIcon> pictures;
    pictures << NotePicture(QColor(0xC0, 0xC0, 0xC0)); // hide all: a greyed note
    pictures << NotePicture(paper);                    // show all
    pictures << NotePicture(paper, [](QPainter& p) {   // notes: two sheets
        p.setPen(QColor(0x80, 0x60, 0x00));
        p.drawLine(3, 15, 15, 15);
        p.drawLine(15, 3, 15, 15);
    });
    pictures << NotePicture(paper, [](QPainter& p) { // new note: a green plus
        p.setPen(QPen(QColor(0x00, 0x90, 0x00), 2));
        p.drawLine(11, 8, 11, 14);
        p.drawLine(8, 11, 14, 11);
    });
    {
        QPixmap pixmap = Blank(); // about: an "i" in a blue disc
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x50, 0xC0));
        p.drawEllipse(1, 1, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(7, 7, 2, 6);
        p.drawRect(7, 3, 2, 2);
        p.end();
        pictures << QIcon(pixmap);
    }
    {
        QPixmap pixmap = Blank(); // exit: a red cross
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        p.end();
        pictures << QIcon(pixmap);
    }
    {
        QPixmap pixmap = Blank(); // autostart: a green play triangle
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0x00, 0x60, 0x00));
        p.setBrush(QColor(0x20, 0xB0, 0x20));
        p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)}));
        p.end();
        pictures << QIcon(pixmap);
    }
    return pictures;
}

} // namespace pinwell
