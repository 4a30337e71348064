#include "notes/glyph.h"

#include <QHash>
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

// Hundreds of notes in a handful of colours share their recoloured glyphs and
// icons instead of each holding copies of the same small pictures. Keyed by the
// source picture's cache key, which Qt never gives to a picture with other pixels,
// and the colour; never freed, as the pictures are made at most once per colour
// (emptied should that ever grow large).
template <class Picture> class GlyphCache {
public:
    template <class Make> Picture get(const QImage& source, QRgb ink, Make make) {
        const std::pair<qint64, QRgb> key{source.cacheKey(), ink};
        if (const auto found = pictures.constFind(key); found != pictures.constEnd())
            return *found;
        if (pictures.size() >= 256)
            pictures.clear();
        return *pictures.insert(key, make());
    }

private:
    QHash<std::pair<qint64, QRgb>, Picture> pictures;
};

template <class Picture> GlyphCache<Picture>& sharedGlyphs() {
    static auto* cache = new GlyphCache<Picture>; // outlives the application's pictures
    return *cache;
}

} // namespace

QImage optionsGlyph() {
    // Drawn once; every note's button shares the picture.
    static const QImage glyph = [] {
        QImage drawn(GlyphSize, GlyphSize, QImage::Format_RGB32);
        for (int y = 0; y < GlyphSize; ++y)
            for (int x = 0; x < GlyphSize; ++x)
                drawn.setPixel(x, y, GlyphRows[y][x] == '#' ? qRgb(0, 0, 0) : GlyphTransparent);
        return drawn;
    }();
    return glyph;
}

QImage recolorGlyph(const QImage& glyph, const QColor& color) {
    const QRgb ink = color.toRgb().rgb() | 0xFF000000;
    return sharedGlyphs<QImage>().get(glyph, ink, [&] {
        // Compare in an opaque 32-bit form so that a glyph in any format keeps
        // exactly the magenta pixels.
        QImage recolored = glyph.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < recolored.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(recolored.scanLine(y));
            for (int x = 0; x < recolored.width(); ++x)
                if ((line[x] | 0xFF000000) != GlyphTransparent)
                    line[x] = ink;
        }
        return recolored;
    });
}

QImage glyphForDisplay(const QImage& glyph) {
    QImage shown = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if ((line[x] | 0xFF000000) == GlyphTransparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return shown;
}

QIcon glyphIcon(const QImage& glyph) {
    return sharedGlyphs<QIcon>().get(
        glyph, 0, [&] { return QIcon(QPixmap::fromImage(glyphForDisplay(glyph))); });
}

} // namespace pinwell
