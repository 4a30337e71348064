#include "app/tray_pictures.h"

#include <QIconEngine>
#include <QImageReader>

#include <utility>

namespace pinwell {

namespace {

// An icon that reads its drawing when first drawn or measured: an SVG is parsed as
// its icon is made, and the menu's pictures are seldom looked at in a run, yet the
// menu is built as the program starts.
class DrawingOnFirstUse : public QIconEngine {
public:
    explicit DrawingOnFirstUse(QString file) : file(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        drawing().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawing().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return drawing().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawing().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return drawing().availableSizes(mode, state);
    }
    bool isNull() override { return drawing().isNull(); }
    QString key() const override { return QStringLiteral("DrawingOnFirstUse"); }
    QIconEngine* clone() const override { return new DrawingOnFirstUse(file); }

private:
    const QIcon& drawing() {
        if (!read) {
            icon = QIcon(file);
            read = true;
        }
        return icon;
    }

    QString file;
    QIcon icon;
    bool read = false;
};

} // namespace

QIcon trayIconPicture() {
    // The application icon's smallest size: the same pin on a note, drawn for 16 x 16
    // pixels in the 16-colour palette. Not the SVG itself: Qt renders its 16-pixel grid
    // sharp only at multiples of 16, and blurs it at a 22- or 24-pixel tray's size.
    // Made from the picture itself: a QIcon made from a file name first asks every
    // icon engine plugin whether it reads such a file. Read as PNG and nothing else:
    // told to guess, the reader loads every image format plugin to ask it.
    QImageReader reader(QStringLiteral(":/icons/org.pinwell.Pinwell-16.png"), "PNG");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

QList<QIcon> trayMenuPictures() {
    // Each picture's drawing in resources/tray, by what it shows.
    const std::pair<TrayPicture, const char*> files[] = {
        {TrayPicture::HideAll, "grey_note"},
        {TrayPicture::ShowAll, "yellow_note"},
        {TrayPicture::Notes, "two_yellow_notes"},
        {TrayPicture::NewNote, "yellow_note_with_plus"},
        {TrayPicture::About, "info_disc"},
        {TrayPicture::Exit, "red_cross"},
        {TrayPicture::Autostart, "green_play_triangle"},
    };
    QList<QIcon> pictures(std::size(files));
    for (const auto& [picture, name] : files)
        pictures[int(picture)] =
            QIcon(new DrawingOnFirstUse(QStringLiteral(":/tray/%1.svg").arg(QLatin1String(name))));
    return pictures;
}

} // namespace pinwell
