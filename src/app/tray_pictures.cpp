#include "app/tray_pictures.h"

#include <utility>

namespace pinwell {

QIcon trayIconPicture() {
    // The application icon's smallest size: the same pin on a note, drawn for 16 x 16
    // pixels in the 16-colour palette. Not the SVG itself: Qt renders its 16-pixel grid
    // sharp only at multiples of 16, and blurs it at a 22- or 24-pixel tray's size.
    return QIcon(QStringLiteral(":/icons/org.pinwell.Pinwell-16.png"));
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
        pictures[int(picture)] = QIcon(QStringLiteral(":/tray/%1.svg").arg(QLatin1String(name)));
    return pictures;
}

} // namespace pinwell
