// What a test can see of a menu's picture: that it draws something, and draws it
// anew at each size asked.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace pinwell::test {

// The share of an image's square that is drawn over, a half-covered edge pixel
// counting half: the same for one drawing at every size.
inline double drawnShare(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    double opacity = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            opacity += qAlpha(argb.pixel(x, y)) / 255.0;
    return argb.isNull() ? 0.0 : opacity / (argb.width() * argb.height());
}

// Empty when the icon fills a 16- and a 32-pixel square alike; otherwise what is
// wrong. A drawing that failed to load draws nothing or is null, a fixed 16-pixel
// bitmap comes back at 16 when 32 are asked, and a drawing rendered at its own size
// in the corner of a larger square covers a quarter of its share.
inline QString drawnAtEverySize(const QIcon& icon) {
    if (icon.isNull())
        return QStringLiteral("a null icon");
    const QImage small = icon.pixmap(16, 16).toImage();
    const QImage large = icon.pixmap(32, 32).toImage();
    if (small.size() != QSize(16, 16) || large.size() != QSize(32, 32))
        return QStringLiteral("drawn at %1 x %2 and %3 x %4")
            .arg(small.width())
            .arg(small.height())
            .arg(large.width())
            .arg(large.height());
    const double smallShare = drawnShare(small), largeShare = drawnShare(large);
    if (smallShare < 0.05 || qAbs(largeShare - smallShare) > 0.25 * smallShare)
        return QStringLiteral("%1 of 16 x 16 and %2 of 32 x 32 drawn")
            .arg(smallShare)
            .arg(largeShare);
    return {};
}

} // namespace pinwell::test
