// The options button's 16 × 16 picture of two overlapping window frames, drawn in
// one colour on magenta, the picture's transparent colour.
#pragma once

#include <QColor>
#include <QImage>

namespace pinwell {

inline constexpr QRgb GlyphTransparent = 0xFFFF00FF;

QImage OptionsGlyph();

// Every pixel that is not magenta takes the colour. Repeating it is harmless, but a
// magenta colour leaves nothing to recolour ever after.
void RecolorGlyph(QImage& glyph, const QColor& color);

// The picture as the button shows it: magenta pixels transparent.
QImage GlyphForDisplay(const QImage& glyph);

} // namespace pinwell
