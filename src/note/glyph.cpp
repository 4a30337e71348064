/*
 * Draws, recolours and displays small images in which the colour GlyphTransparent marks the pixels
 * that are not drawn. Recolouring relies on that marker, so it has to come before GlyphForDisplay,
 * which swaps the marker for real alpha. An image already converted for display has no marker
 * left, and RecolorGlyph would fill it with ink from edge to edge.
 */
#include "glyph.h"

#include <QPixmap>

#include <array>

namespace pinwell {

namespace {

// Row by row from the top; a hash is a drawn pixel.
constexpr std::array<const char*, GlyphSize> GlyphRows = {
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

// The text rows map straight to pixels: the second row gives black at x = 1 to 10 and the marker
// at x = 0 and 11 to 15.
QImage OptionsGlyph() {
    QImage glyph(GlyphSize, GlyphSize, QImage::Format_RGB32);
    for (int y = 0; y < GlyphSize; ++y)
        for (int x = 0; x < GlyphSize; ++x)
            glyph.setPixel(x, y, GlyphRows[y][x] == '#' ? qRgb(0, 0, 0) : GlyphTransparent);
    return glyph;
}

QImage RecolorGlyph(const QImage& glyph, const QColor& color) {
    // Compare in an opaque 32-bit form so that a glyph in any format keeps
    // exactly the magenta pixels.
    QImage recolored = glyph.convertToFormat(QImage::Format_RGB32);
    const QRgb ink = color.toRgb().rgb() | 0xFF000000;
    for (int y = 0; y < recolored.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(recolored.scanLine(y));
        for (int x = 0; x < recolored.width(); ++x)
            if ((line[x] | 0xFF000000) != GlyphTransparent)
                line[x] = ink;
    }
    return recolored;
}

// Alpha is ignored in the comparison, so a marker pixel is cleared whatever its opacity; other
// pixels keep the alpha they came with.
QImage GlyphForDisplay(const QImage& glyph) {
    QImage shown = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if ((line[x] | 0xFF000000) == GlyphTransparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return shown;
}

QIcon GlyphIcon(const QImage& glyph) {
    return QIcon(QPixmap::fromImage(GlyphForDisplay(glyph)));
}

} // namespace pinwell
