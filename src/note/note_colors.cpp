#include "note_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace pinwell {

namespace {

// The old platform's numbered system colours, each shown as the desktop palette's
// nearest role. Only a hand-edited file or a missing key (colours 2 and 8) gives them.
QPalette::ColorRole RoleForSystemColor(int index) {
    switch (index) {
    case 2:  // active caption
    case 13: // highlight
    case 27: // active caption gradient
    case 29: // menu highlight
        return QPalette::Highlight;
    case 9:  // caption text
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 5:  // window background
    case 24: // tooltip background
        return QPalette::Base;
    case 7:  // menu text
    case 8:  // window text
    case 18: // button text
    case 23: // tooltip text
        return QPalette::Text;
    case 16: // button shadow
    case 21: // dark 3D shadow
        return QPalette::Dark;
    case 20: // button highlight
    case 22: // 3D light
        return QPalette::Light;
    case 17: // grey text
        return QPalette::PlaceholderText;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor ColorFromTColor(qint32 color) {
    const auto value = quint32(color);
    if ((value >> 24) == 0x80)
        return QGuiApplication::palette().color(RoleForSystemColor(int(value & 0xFF)));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace pinwell
