#include "notes/note_themes.h"

#include <cmath>

namespace pinwell {

namespace {

// The system colour numbers a stored colour may name (0x80 in its top byte), and
// the palette colour that plays the same part on this desktop.
struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr int SystemColorCount = 31;

constexpr std::array<SystemColor, SystemColorCount> SystemColors = {{
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Mid},             // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Button},            // 10 active border
    {QPalette::Inactive, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText},      // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 info background
    {QPalette::Active, QPalette::Window},            // 25 unused number
    {QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},         // 27 active caption gradient
    {QPalette::Inactive, QPalette::Mid},             // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    {QPalette::Active, QPalette::Window},            // 30 menu bar
}};

} // namespace

const std::array<NoteTheme, ThemeCount>& noteThemes() {
    static const std::array<NoteTheme, ThemeCount> themes = {{
        {QStringLiteral("Зима"), QStringLiteral("Ctrl+F1"), 12632256, 16777215, 0},
        {QStringLiteral("Трава"), QStringLiteral("Ctrl+F2"), 7981421, 13035713, 2707466},
        {QStringLiteral("Море"), QStringLiteral("Ctrl+F3"), 14124650, 15384496, 5832704},
        {QStringLiteral("Пустыня"), QStringLiteral("Ctrl+F4"), 2476512, 12186873, 19018},
        {QStringLiteral("Роза"), QStringLiteral("Ctrl+F5"), 7309030, 11911666, 66},
        {QStringLiteral("Сирень"), QStringLiteral("Ctrl+F6"), 13792151, 14986176, 7078974},
        // #3C4250 strip, #262A33 body, #E8E6E3 text: the text stands out 8:1 from
        // the strip and 11:1 from the body. No key: Ctrl+F7 does nothing.
        {QStringLiteral("Ночь"), QString(), 5259836, 3353126, 14935784},
    }};
    return themes;
}

bool isSystemColor(TColor color) {
    return (quint32(color) >> 24) == 0x80;
}

QColor colorFromTColor(TColor color, const QPalette& palette) {
    const quint32 bits = quint32(color);
    if (isSystemColor(color)) {
        const quint32 index = bits & 0xFF;
        // A number past the table is black, so a damaged file still paints.
        if (index >= SystemColorCount)
            return QColor(Qt::black);
        const SystemColor& system = SystemColors[index];
        return palette.color(system.group, system.role);
    }
    // Other top bytes (palette-relative forms) still carry an RGB value below.
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

namespace {

// One channel's share of the luminance, from its sRGB value 0 to 255.
double linearChannel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) +
           0.0722 * linearChannel(rgb.blue());
}

} // namespace

TColor readableTextColor(TColor body, const QPalette& palette) {
    const double luminance = relativeLuminance(colorFromTColor(body, palette));
    // Contrast ratios (lighter + 0.05) / (darker + 0.05) of black and of white text.
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    return againstBlack >= againstWhite ? BlackColor : WhiteColor;
}

TColor tColorFromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return TColor(rgb.red() + 256 * rgb.green() + 65536 * rgb.blue());
}

} // namespace pinwell
