// The six colour themes of a note and the conversion between the stored colour
// integers and the colours Qt paints with.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QString>

#include <array>

namespace pinwell {

// The stored colour: red + 256 x green + 65536 x blue, or with 0x80 in the top
// byte a system colour named by its index in the lowest byte.
using TColor = qint32;

enum class Theme { Winter, Grass, Sea, Desert, Rose, Lilac };

struct NoteTheme {
    QString caption;
    QString key; // shown beside the item only
    TColor captionColor;
    TColor bodyColor;
    TColor textColor;
};

// In menu order: "Зима", "Трава", "Море", "Пустыня", "Роза", "Сирень".
const std::array<NoteTheme, 6>& noteThemes();
inline const NoteTheme& themeColors(Theme theme) {
    return noteThemes()[std::size_t(theme)];
}

bool isSystemColor(TColor color);

// A system colour is looked up in the palette; stored files from the old
// platform hold 2 (active caption) and 8 (window text) as the loader's defaults.
QColor colorFromTColor(TColor color, const QPalette& palette = QGuiApplication::palette());

// Always a plain RGB value: a note keeps its stored integer where it must write
// a system colour back unchanged.
TColor tColorFromColor(const QColor& color);

} // namespace pinwell
