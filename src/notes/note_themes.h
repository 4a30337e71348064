// The colour themes of a note, a readable text colour for any body colour, and the
// conversion between the stored colour integers and the colours Qt paints with.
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

enum class Theme { Winter, Grass, Sea, Desert, Rose, Lilac, Night };

struct NoteTheme {
    QString caption;
    QString key; // shown beside the item only; empty where none
    TColor captionColor;
    TColor bodyColor;
    TColor textColor;
};

constexpr int ThemeCount = int(Theme::Night) + 1;

// In menu order: "Зима", "Трава", "Море", "Пустыня", "Роза", "Сирень", "Ночь".
// The dark one came last so that the six before it keep their places and keys.
const std::array<NoteTheme, ThemeCount>& noteThemes();
inline const NoteTheme& themeColors(Theme theme) {
    return noteThemes()[std::size_t(theme)];
}

// A note's three colours, as a theme gives them or the user picks them.
struct NoteColors {
    TColor caption = 0;
    TColor body = 0;
    TColor text = 0;
    bool operator==(const NoteColors&) const = default;
};

inline NoteColors colorsOf(const NoteTheme& theme) {
    return {theme.captionColor, theme.bodyColor, theme.textColor};
}

bool isSystemColor(TColor color);

constexpr TColor BlackColor = 0;
constexpr TColor WhiteColor = 16777215;

// Black or white, whichever stands out more against the body colour by the
// contrast ratio of relative luminances (as WCAG measures it); black at a tie.
TColor readableTextColor(TColor body, const QPalette& palette = QGuiApplication::palette());

// A system colour is looked up in the palette; stored files from the old
// platform hold 2 (active caption) and 8 (window text) as the loader's defaults.
QColor colorFromTColor(TColor color, const QPalette& palette = QGuiApplication::palette());

// Always a plain RGB value: a note keeps its stored integer where it must write
// a system colour back unchanged.
TColor tColorFromColor(const QColor& color);

} // namespace pinwell
