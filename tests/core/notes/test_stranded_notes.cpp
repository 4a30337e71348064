// A note lying wholly outside every screen comes into the nearest one; a note with
// any pixel on a screen stays where it is.
#include "notes/stranded_notes.h"

#include <QTest>

using namespace pinwell;

// Lets the test table carry this type, since QTest stores column values by their meta-type.
Q_DECLARE_METATYPE(std::optional<QPoint>)

class StrandedNotesTest : public QObject {
    Q_OBJECT
private slots:
    void rescue_data() {
        QTest::addColumn<QRect>("note");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<std::optional<QPoint>>("expected");
        const QRect left(0, 0, 1024, 768);
        // Covers x from 1024 to 2303 and y from 0 to 1023, so it reaches 256 pixels lower than the
        // left screen.
        const QRect right(1024, 0, 1280, 1024);
        const QList<QRect> one{left};
        const QList<QRect> two{left, right};
        // An empty optional means that the note is not moved.
        const std::optional<QPoint> stays;
        QTest::newRow("on the screen") << QRect(100, 100, 200, 100) << one << stays;
        // The note covers x from -199 to 0, so only its last column is on the screen.
        QTest::newRow("one pixel on the left edge") << QRect(-199, 100, 200, 100) << one << stays;
        // Row 767 is the last one of a screen 768 pixels high.
        QTest::newRow("one pixel on the bottom edge") << QRect(100, 767, 200, 100) << one << stays;
        QTest::newRow("on the second screen") << QRect(1500, 500, 200, 100) << two << stays;
        QTest::newRow("across both screens") << QRect(950, 100, 200, 100) << two << stays;
        // Moved only as far as needed: x becomes 1024 - 200 = 824, while y already fits and stays
        // 500.
        QTest::newRow("second screen gone")
            << QRect(1500, 500, 200, 100) << one << std::optional(QPoint(824, 500));
        QTest::newRow("just past the right edge")
            << QRect(1024, 100, 200, 100) << one << std::optional(QPoint(824, 100));
        QTest::newRow("above and left")
            << QRect(-500, -300, 200, 21) << one << std::optional(QPoint(0, 0));
        // The lower edge of the second screen counts here: 1024 - 100 = 924.
        QTest::newRow("below a taller second screen")
            << QRect(1100, 1100, 200, 100) << two << std::optional(QPoint(1100, 924));
        // The second screen ends at 1024 + 1280 = 2304, so x becomes 2304 - 300 = 2004.
        QTest::newRow("nearer the second screen")
            << QRect(2400, 200, 300, 100) << two << std::optional(QPoint(2004, 200));
        // Fitting the far edges would give 600 - 640 = -40 and 400 - 480 = -80. The top left
        // corner wins, so both become 0.
        QTest::newRow("larger than the screen keeps its corner in view")
            << QRect(2000, 2000, 640, 480) << QList<QRect>{QRect(0, 0, 600, 400)}
            << std::optional(QPoint(0, 0));
        QTest::newRow("screens that do not start at 0,0")
            << QRect(0, 0, 200, 100) << QList<QRect>{QRect(1920, 200, 1024, 768)}
            << std::optional(QPoint(1920, 200));
        // With no screen to move to, the note stays.
        QTest::newRow("no screen at all") << QRect(5000, 5000, 200, 100) << QList<QRect>{} << stays;
    }

    void rescue() {
        QFETCH(QRect, note);
        QFETCH(QList<QRect>, screens);
        QFETCH(std::optional<QPoint>, expected);
        QCOMPARE(rescuedPosition(note, screens), expected);
    }
};

QTEST_APPLESS_MAIN(StrandedNotesTest)
#include "test_stranded_notes.moc"
