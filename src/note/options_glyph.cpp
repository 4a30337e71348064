/*
 * Builds the glyph from a character grid in black on the key colour, then repaints it or converts
 * it by testing each pixel against that key. The key is the only mark of the background, so
 * recolouring has to come before GlyphForDisplay: its result has no key pixels left, and a
 * recolour would fill the background too.
 */
#include "options_glyph.h"

#include <array>

namespace pinwell {

namespace {
constexpr std::array<const char*, 16> Pattern = {
    "................", //
    ".##########.....", //
    ".##########.....", //
    ".##########.....", //
    ".#........#.....", //
    ".#........#.....", //
    ".#........#.....", //
    ".#...##########.", //
    ".##############.", //
    ".....##########.", //
    ".....#........#.", //
    ".....#........#.", //
    ".....#........#.", //
    ".....#........#.", //
    ".....##########.", //
    "................", //
};
} // namespace

QImage OptionsGlyph() {
    QImage glyph(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            glyph.setPixel(x, y, Pattern[size_t(y)][x] == '#' ? qRgb(0, 0, 0) : GlyphTransparent);
    return glyph;
}

void RecolorGlyph(QImage& glyph, const QColor& color) {
    // rgb() leaves out the colour's alpha and returns an opaque value, the form GlyphTransparent
    // has, so the comparison below stays exact.
    const QRgb paint = color.rgb();
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y) != GlyphTransparent)
                glyph.setPixel(x, y, paint);
}

QImage GlyphForDisplay(const QImage& glyph) {
    QImage shown = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (glyph.pixel(x, y) == GlyphTransparent)
                shown.setPixel(x, y, qRgba(0, 0, 0, 0));
    return shown;
}

} // namespace pinwell
