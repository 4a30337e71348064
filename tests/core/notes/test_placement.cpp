// The placement arithmetic of a note: snapping after a drag, the preset places and
// collapsing, on the primary screen's whole size.
#include "notes/placement.h"

#include <QTest>

#include <limits>

using namespace pinwell;

// Checks four pure calculations on rectangles and sizes, with no window involved. Each test has a
// data function whose rows give the input and the exact result, and most rows sit on either side
// of a limit. Positions are top left corners, and the screen always begins at 0, 0.
class PlacementTest : public QObject {
    Q_OBJECT
private slots:
    void snapsToNearEdges_data();
    void snapsToNearEdges();
    void presets_data();
    void presets();
    void collapseAndExpand_data();
    void collapseAndExpand();
    void storedPlacesFitX11_data();
    void storedPlacesFitX11();
};

void PlacementTest::snapsToNearEdges_data() {
    QTest::addColumn<QRect>("dropped");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("expected");
    const QSize s(1024, 768);
    // A gap of less than 10 pixels snaps, and exactly 10 does not. The rows come in pairs to hold
    // that limit at each of the four edges.
    QTest::newRow("9 px from left snaps") << QRect(9, 300, 200, 100) << s << QPoint(0, 300);
    QTest::newRow("10 px from left stays") << QRect(10, 300, 200, 100) << s << QPoint(10, 300);
    QTest::newRow("9 px from top snaps") << QRect(300, 9, 200, 100) << s << QPoint(300, 0);
    QTest::newRow("10 px from top stays") << QRect(300, 10, 200, 100) << s << QPoint(300, 10);
    // The gap on the right is 1024 - (815 + 200) = 9, so the note moves to 1024 - 200 = 824.
    // QRect::right() would be one less than 815 + 200 and shift the limit.
    QTest::newRow("9 px from right snaps") << QRect(815, 300, 200, 100) << s << QPoint(824, 300);
    QTest::newRow("10 px from right stays") << QRect(814, 300, 200, 100) << s << QPoint(814, 300);
    QTest::newRow("9 px from bottom snaps") << QRect(300, 659, 200, 100) << s << QPoint(300, 668);
    QTest::newRow("10 px from bottom stays") << QRect(300, 658, 200, 100) << s << QPoint(300, 658);
    // Beyond the edge the gap is negative, which is also below 10, so the note is pulled back
    // however far out it lies.
    QTest::newRow("partly off left") << QRect(-80, 300, 200, 100) << s << QPoint(0, 300);
    QTest::newRow("partly off top") << QRect(300, -50, 200, 100) << s << QPoint(300, 0);
    QTest::newRow("partly off right") << QRect(950, 300, 200, 100) << s << QPoint(824, 300);
    QTest::newRow("half below bottom") << QRect(300, 718, 200, 100) << s << QPoint(300, 668);
    // The two axes are settled separately: x goes from -5 to 0, and y from 700 to 768 - 100 = 668.
    QTest::newRow("into the corner") << QRect(-5, 700, 200, 100) << s << QPoint(0, 668);
    // Wider than the screen: the right edge wins and the left one lies off it.
    QTest::newRow("wider than screen")
        << QRect(50, 300, 640, 100) << QSize(600, 400) << QPoint(-40, 300);
    // The gap below is 400 - (50 + 480) = -130, so the bottom edge is aligned and the top lands at
    // 400 - 480 = -80.
    QTest::newRow("higher than screen")
        << QRect(50, 50, 200, 480) << QSize(600, 400) << QPoint(50, -80);
}

void PlacementTest::snapsToNearEdges() {
    QFETCH(QRect, dropped);
    QFETCH(QSize, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(snappedPosition(dropped, screen), expected);
}

void PlacementTest::presets_data() {
    QTest::addColumn<int>("preset");
    QTest::addColumn<QSize>("note");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("expected");
    const QSize n(200, 100);
    const QSize s(1024, 768);
    QTest::newRow("left top") << int(Preset::LeftTop) << n << s << QPoint(0, 0);
    QTest::newRow("right top") << int(Preset::RightTop) << n << s << QPoint(824, 0);
    QTest::newRow("right bottom") << int(Preset::RightBottom) << n << s << QPoint(824, 668);
    QTest::newRow("left bottom") << int(Preset::LeftBottom) << n << s << QPoint(0, 668);
    QTest::newRow("centre 1024x768") << int(Preset::Center) << n << s << QPoint(412, 334);
    // Odd sizes show the rounding. Each half is cut to a whole number before subtracting: 640 -
    // 103 = 537 and 512 - 63 = 449. Halving the difference instead, 1073 / 2, would give 536.
    QTest::newRow("centre 1280x1024")
        << int(Preset::Center) << QSize(207, 127) << QSize(1280, 1024) << QPoint(537, 449);
}

void PlacementTest::presets() {
    QFETCH(int, preset);
    QFETCH(QSize, note);
    QFETCH(QSize, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(presetPosition(Preset(preset), note, screen), expected);
}

void PlacementTest::collapseAndExpand_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bigH");
    QTest::addColumn<int>("newHeight");
    QTest::addColumn<int>("newBigH");
    // Collapsing sets the height to 21 and remembers the present 150 in bigH, replacing the old
    // 100.
    QTest::newRow("collapse 150") << 150 << 100 << 21 << 150;
    QTest::newRow("expand to 150") << 21 << 150 << 150 << 150;
    // Only 21 itself is the collapsed state. One pixel more and the note collapses, with 22
    // remembered.
    QTest::newRow("22 counts as expanded") << 22 << 100 << 21 << 22;
    // The limit applies to the new height alone, and the remembered 900 stays as it was.
    QTest::newRow("expand clamps to 480") << 21 << 900 << 480 << 900;
    // The height never drops below 21, so a stored 0 leaves the note collapsed, and bigH is not
    // corrected.
    QTest::newRow("expand of a bad stored 0 stays 21") << 21 << 0 << 21 << 0;
}

void PlacementTest::collapseAndExpand() {
    QFETCH(int, height);
    QFETCH(int, bigH);
    QFETCH(int, newHeight);
    QFETCH(int, newBigH);
    const Heights result = collapseOrExpand(height, bigH);
    QCOMPARE(result.height, newHeight);
    QCOMPARE(result.bigH, newBigH);
}

// Stored numbers of any size come out within X11's 16 bits, with no overflow on the
// way (the sanitizer build checks that too).
void PlacementTest::storedPlacesFitX11_data() {
    QTest::addColumn<QList<qint32>>("stored"); // left, top, width, height
    QTest::addColumn<QRect>("rect");
    constexpr qint32 Max = std::numeric_limits<qint32>::max();
    constexpr qint32 Min = std::numeric_limits<qint32>::min();
    QTest::newRow("ordinary") << QList<qint32>{10, -20, 200, 100} << QRect(10, -20, 200, 100);
    QTest::newRow("largest") << QList<qint32>{Max, Max, Max, Max}
                             << QRect(32767, 32767, 32767, 32767);
    // Position and size have different lower limits: a coordinate may go down to -32768, but a
    // width or height stops at 0.
    QTest::newRow("smallest") << QList<qint32>{Min, Min, Min, Min} << QRect(-32768, -32768, 0, 0);
}

void PlacementTest::storedPlacesFitX11() {
    QFETCH(QList<qint32>, stored);
    QFETCH(QRect, rect);
    // The arguments go in the order left, top, width, height.
    QCOMPARE(storedWindowRect(stored[0], stored[1], stored[2], stored[3]), rect);
}

QTEST_GUILESS_MAIN(PlacementTest)
#include "test_placement.moc"
