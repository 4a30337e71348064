// The options button's picture: two overlapping window frames in one colour on
// magenta, the colour that shows as transparent.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

namespace pinwell {

constexpr QRgb GlyphTransparent = 0xFFFF00FF; // magenta
constexpr int GlyphSize = 16;

// The glyph as stored: drawn pixels black, all others magenta.
QImage optionsGlyph();

// Every pixel that is not magenta takes the colour; magenta pixels stay. A
// colour equal to magenta therefore leaves nothing drawn, for good.
QImage recolorGlyph(const QImage& glyph, const QColor& color);

// For display: magenta made fully transparent.
QImage glyphForDisplay(const QImage& glyph);
QIcon glyphIcon(const QImage& glyph);

} // namespace pinwell
