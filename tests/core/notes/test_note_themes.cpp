// The themes' stored colours, the conversion of stored colours, and the
// options button's glyph with its recolouring.
#include "notes/glyph.h"
#include "notes/note_themes.h"

#include <QTest>

using namespace pinwell;

// The colour tests check single values, while the glyph tests follow one image through drawing,
// recolouring and conversion for display. Qt Test runs a slot ending in _data first, to fill the
// table for the slot of the same name. Each glyph test draws its own image, so no test depends on
// another.
class NoteThemesTest : public QObject {
    Q_OBJECT
private slots:
    void themes_data();
    void themes();
    void plainColorsRoundTrip();
    void systemColorsComeFromThePalette_data();
    void systemColorsComeFromThePalette();
    void glyphPattern();
    void recolorPaintsOnlyDrawnPixels();
    void recolorTwiceIsHarmless();
    void magentaTextLeavesNothingForGood();
    void displayMakesMagentaTransparent();
};

// Column names and types must match the QFETCH lines in themes(). The index is a position in
// noteThemes(), so changing the order of the themes there means changing it here. Colours are
// written in lower case because QColor::name() returns "#rrggbb" that way and the strings are
// compared exactly.
void NoteThemesTest::themes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("captionColor");
    QTest::addColumn<QString>("bodyColor");
    QTest::addColumn<QString>("textColor");
    QTest::newRow("winter") << 0 << "Зима"
                            << "Ctrl+F1"
                            << "#c0c0c0"
                            << "#ffffff"
                            << "#000000";
    QTest::newRow("grass") << 1 << "Трава"
                           << "Ctrl+F2"
                           << "#6dc979"
                           << "#c1e8c6"
                           << "#0a5029";
    QTest::newRow("sea") << 2 << "Море"
                         << "Ctrl+F3"
                         << "#6a86d7"
                         << "#b0bfea"
                         << "#000059";
    QTest::newRow("desert") << 3 << "Пустыня"
                            << "Ctrl+F4"
                            << "#e0c925"
                            << "#f9f4b9"
                            << "#4a4a00";
    QTest::newRow("rose") << 4 << "Роза"
                          << "Ctrl+F5"
                          << "#e6866f"
                          << "#f2c1b5"
                          << "#420000";
    QTest::newRow("lilac") << 5 << "Сирень"
                           << "Ctrl+F6"
                           << "#9773d2"
                           << "#c0abe4"
                           << "#3e046c";
    QTest::newRow("night") << 6 << "Ночь"
                           << ""
                           << "#3c4250"
                           << "#262a33"
                           << "#e8e6e3";
}

// The table's integers must be the notes file's encoding of the colours the
// user sees, and the conversion must read them back as those colours.
void NoteThemesTest::themes() {
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(QString, captionColor);
    QFETCH(QString, bodyColor);
    QFETCH(QString, textColor);
    const NoteTheme& theme = noteThemes()[index];
    QCOMPARE(theme.caption, caption);
    QCOMPARE(theme.key, key);
    // Plain colours do not depend on a palette, so a default one will do. For grass, "#6dc979" is
    // stored as 0x79C96D: blue on top, red at the bottom.
    QCOMPARE(colorFromTColor(theme.captionColor, QPalette()).name(), captionColor);
    QCOMPARE(colorFromTColor(theme.bodyColor, QPalette()).name(), bodyColor);
    QCOMPARE(colorFromTColor(theme.textColor, QPalette()).name(), textColor);
    QCOMPARE(tColorFromColor(QColor(captionColor)), theme.captionColor);
    QCOMPARE(tColorFromColor(QColor(bodyColor)), theme.bodyColor);
    QCOMPARE(tColorFromColor(QColor(textColor)), theme.textColor);
}

void NoteThemesTest::plainColorsRoundTrip() {
    // Red sits in the lowest byte.
    QCOMPARE(colorFromTColor(0x0000FF, QPalette()), QColor(255, 0, 0));
    QCOMPARE(colorFromTColor(0xFF0000, QPalette()), QColor(0, 0, 255));
    // 16711935 is 0xFF00FF, which reads the same with red and blue swapped; the two checks above
    // are what pin the byte order.
    QCOMPARE(tColorFromColor(QColor(255, 0, 255)), 16711935);
    // Hue 120 at full saturation and value is pure green, so a colour specified as HSV must still
    // be stored by its RGB parts.
    QCOMPARE(tColorFromColor(QColor::fromHsv(120, 255, 255)), 0x00FF00);
    QVERIFY(!isSystemColor(16777215));
    // This is 0x80000002 as a signed number: the top bit marks a system colour and the low part,
    // 2, is its number. White, 0xFFFFFF, leaves that bit clear.
    QVERIFY(isSystemColor(-2147483646));
}

void NoteThemesTest::systemColorsComeFromThePalette_data() {
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<QColor>("expected");
    // The palette below gives each role a colour of its own.
    QTest::newRow("2 active caption") << qint32(-2147483646) << QColor(0x11, 0x22, 0x33);
    QTest::newRow("8 window text") << qint32(-2147483640) << QColor(0x44, 0x55, 0x66);
    // 0x80000005 does not fit a positive qint32, so the cast yields the negative number
    // -2147483643, the same form as the decimal rows above.
    QTest::newRow("5 window") << qint32(0x80000005u) << QColor(0x77, 0x88, 0x99);
    QTest::newRow("15 button face") << qint32(0x8000000Fu) << QColor(0xAA, 0xBB, 0xCC);
    // 0xC8 is 200, a number with no matching palette role. Black differs from the four colours set
    // below, so a wrong match would show.
    QTest::newRow("unknown number is black") << qint32(0x800000C8u) << QColor(Qt::black);
}

void NoteThemesTest::systemColorsComeFromThePalette() {
    QFETCH(qint32, stored);
    QFETCH(QColor, expected);
    QPalette palette;
    // Only the Active group is filled, so a lookup in another group would miss these colours.
    // Number 2 must come from Highlight, 8 from Text, 5 from Base and 15 from Button.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(0x44, 0x55, 0x66));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0x77, 0x88, 0x99));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0xAA, 0xBB, 0xCC));
    QCOMPARE(colorFromTColor(stored, palette), expected);
}

namespace {

// Lists pixels row by row, so two glyphs of the same shape give equal lists whatever their
// colours. A pixel painted in GlyphTransparent itself counts as not drawn.
QList<QPoint> drawnPixels(const QImage& glyph) {
    QList<QPoint> drawn;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y) != GlyphTransparent)
                drawn << QPoint(x, y);
    return drawn;
}

} // namespace

void NoteThemesTest::glyphPattern() {
    const QImage glyph = optionsGlyph();
    QCOMPARE(glyph.size(), QSize(16, 16));
    // One frame has 30 pixels of title bar, 8 of sides and 10 of bottom edge, 48 in all. The
    // frames share 7 pixels, one in row 7 and six in row 8, hence 96 - 7 = 89.
    const QList<QPoint> drawn = drawnPixels(glyph);
    // Two frames of 10 x 8 and 10 x 8 with 3-pixel title bars, overlapping.
    QCOMPARE(drawn.size(), 89);
    for (const QPoint& p : drawn)
        QCOMPARE(glyph.pixel(p), qRgb(0, 0, 0));
    const auto isDrawn = [&drawn](int x, int y) { return drawn.contains(QPoint(x, y)); };
    // Row 1 and row 16, column 1 and column 16 are empty.
    for (int i = 0; i < 16; ++i) {
        // Coordinates count from 0, so the empty border is at 0 and 15.
        QVERIFY(!isDrawn(i, 0) && !isDrawn(i, 15) && !isDrawn(0, i) && !isDrawn(15, i));
    }
    // The back frame's title bar, its hollow inside, and the front frame's.
    QVERIFY(isDrawn(1, 1) && isDrawn(10, 3) && !isDrawn(11, 1));
    QVERIFY(isDrawn(1, 4) && !isDrawn(2, 4) && isDrawn(10, 6));
    // The front title bar starts at column 5 of row 7; column 4 is still the hollow of the back
    // frame.
    QVERIFY(isDrawn(5, 7) && isDrawn(14, 7) && !isDrawn(4, 7));
    QVERIFY(isDrawn(2, 8) && isDrawn(14, 8));
    QVERIFY(isDrawn(5, 10) && !isDrawn(6, 10) && isDrawn(14, 13) && isDrawn(9, 14));
}

void NoteThemesTest::recolorPaintsOnlyDrawnPixels() {
    const QImage glyph = optionsGlyph();
    const QImage sea = recolorGlyph(glyph, QColor(0x00, 0x00, 0x59));
    QCOMPARE(drawnPixels(sea), drawnPixels(glyph));
    for (const QPoint& p : drawnPixels(sea))
        QCOMPARE(sea.pixel(p), qRgb(0x00, 0x00, 0x59));
}

// Comparing whole images also covers the background, so passing through white must neither lose a
// drawn pixel nor add one.
void NoteThemesTest::recolorTwiceIsHarmless() {
    const QImage once = recolorGlyph(optionsGlyph(), QColor(0x0A, 0x50, 0x29));
    const QImage twice = recolorGlyph(recolorGlyph(once, Qt::white), QColor(0x0A, 0x50, 0x29));
    QCOMPARE(twice, once);
}

// Magenta is the colour that marks undrawn pixels. Once the drawing is painted in it, shape and
// background are the same, and a later recolouring finds nothing to paint. A new colour therefore
// has to start from a fresh optionsGlyph().
void NoteThemesTest::magentaTextLeavesNothingForGood() {
    const QImage gone = recolorGlyph(optionsGlyph(), QColor(0xFF, 0x00, 0xFF));
    QVERIFY(drawnPixels(gone).isEmpty());
    QVERIFY(drawnPixels(recolorGlyph(gone, Qt::black)).isEmpty());
}

void NoteThemesTest::displayMakesMagentaTransparent() {
    const QImage shown = glyphForDisplay(recolorGlyph(optionsGlyph(), QColor(0x42, 0, 0)));
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(shown.pixel(2, 4)), 0); // inside the back frame
    QCOMPARE(shown.pixel(1, 1), qRgb(0x42, 0, 0));
    // Counts fully opaque pixels, each comparison adding 0 or 1. The total must equal the 89 drawn
    // pixels from glyphPattern(), so the other 167 of the 256 are not opaque.
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            opaque += qAlpha(shown.pixel(x, y)) == 255;
    QCOMPARE(opaque, 89);
}

// No GUI application is created, so the code tested here has to manage with QImage, QColor and
// QPalette; a QPixmap would need QGuiApplication.
QTEST_GUILESS_MAIN(NoteThemesTest)
#include "test_note_themes.moc"
