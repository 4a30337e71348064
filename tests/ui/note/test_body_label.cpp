// The note body paints only the lines it can show; what it paints must be what a
// plain word-wrapped label paints, pixel for pixel, whatever the text's length.
#include "note/widgets/note_controls.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace pinwell;

namespace {

// Paints the same text through a plain QLabel and through BodyLabel, set up alike, and compares
// the two grabbed images, so that QLabel is the reference for each pixel. Texts with an address
// are the exception: there the first line must differ and the lines below it must not. Mouse
// presses are then sent straight to the body, and its two signals tell who got the press.
QString repeat(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Fixes everything that decides the pixels, so two labels can differ only in how they paint. The
// font is sized in pixels to keep the screen's resolution out of it, and grab() renders a label
// that was never shown.
template <class Label> QImage paintedBy(Label& label, const QString& text, const QSize& size) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(13);
    label.setFont(font);
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 128));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 160));
    label.setPalette(palette);
    label.resize(size);
    label.setText(text);
    return label.grab().toImage();
}

} // namespace

class BodyLabelTest : public QObject {
    Q_OBJECT
private slots:
    void paintsAsAWrappedLabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        const QSize note(198, 78);
        QTest::newRow("empty") << QString() << note;
        QTest::newRow("one word") << QStringLiteral("Remember") << note;
        QTest::newRow("two lines") << QStringLiteral("Buy milk\nand bread") << note;
        QTest::newRow("CR LF kept from a paste") << QStringLiteral("one\r\ntwo") << note;
        QTest::newRow("tabs") << QStringLiteral("a\tb\t\tc") << note;
        QTest::newRow("words far past the bottom")
            << repeat(QStringLiteral("word after word "), 120) << note;
        // A word with no place to break: the body has to treat its overflow, and the place of the
        // tail after it, as QLabel does.
        QTest::newRow("one long word past the edge")
            << QStringLiteral("x").repeated(1000) + QStringLiteral(" tail") << note;
        QTest::newRow("Cyrillic") << repeat(QStringLiteral("Купить хлеба и молока. "), 60)
                                  << QSize(300, 150);
        QTest::newRow("many short lines")
            << repeat(QStringLiteral("line\n"), 300) << QSize(640, 480);
        QTest::newRow("right-to-left") << repeat(QStringLiteral("שלום עולם "), 80) << note;
        // The height is two lines of 16 pixels, so that the last visible line and the label end
        // together, where a line too few or too many would show.
        QTest::newRow("a line ending right at the bottom")
            << repeat(QStringLiteral("ab cd "), 300) << QSize(120, 2 * 16);
        QTest::newRow("narrow and tall") << repeat(QStringLiteral("w "), 600) << QSize(20, 480);
    }
    void paintsAsAWrappedLabel() {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QLabel plain;
        BodyLabel body(nullptr);
        const QImage expected = paintedBy(plain, text, size);
        const QImage painted = paintedBy(body, text, size);
        // Compared before the pixels, so that a wrong size is reported with its numbers and not as
        // a difference in painting.
        QCOMPARE(painted.size(), expected.size());
        QVERIFY2(painted == expected, "the body paints other pixels than the label");
        QCOMPARE(body.text(), text); // the whole text stays the label's text
    }

    // An address shows underlined, and the rest of the text exactly as before.
    void addressesAreUnderlined() {
        const QSize size(198, 78);
        QLabel plain;
        BodyLabel body(nullptr);
        const QString text = QStringLiteral("see www.example.org\nsecond line\nthird line");
        const QImage expected = paintedBy(plain, text, size);
        const QImage painted = paintedBy(body, text, size);
        QVERIFY2(painted != expected, "the address is not underlined");
        // One pixel more than the font's height keeps the whole first line, underline included,
        // out of the comparison below.
        const int firstLineHeight = QFontMetrics(body.font()).height() + 1;
        QCOMPARE(painted.copy(0, firstLineHeight, size.width(), size.height() - firstLineHeight),
                 expected.copy(0, firstLineHeight, size.width(), size.height() - firstLineHeight));
    }

    // Ctrl and the left button on an address choose it; anything else is a press for
    // the note (its drag, its menu), as on a body without addresses.
    void ctrlClickOnAnAddressChoosesIt_data() {
        // The modifier and the button travel as plain integers and are cast back to Qt's types at
        // the press.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("chosen"); // empty: the press goes to the note
        // With 13-pixel text, a height of 8 falls in the first line and 25 in the second; 150 lies
        // to the right of the address's last letter.
        const QPoint onAddress(12, 8), pastIt(150, 8), belowIt(12, 25);
        QTest::newRow("ctrl+click on it") << int(Qt::ControlModifier) << int(Qt::LeftButton)
                                          << onAddress << "https://example.org";
        QTest::newRow("plain click on it")
            << int(Qt::NoModifier) << int(Qt::LeftButton) << onAddress << "";
        QTest::newRow("ctrl+right click on it")
            << int(Qt::ControlModifier) << int(Qt::RightButton) << onAddress << "";
        QTest::newRow("ctrl+click past its end")
            << int(Qt::ControlModifier) << int(Qt::LeftButton) << pastIt << "";
        QTest::newRow("ctrl+click on the next line")
            << int(Qt::ControlModifier) << int(Qt::LeftButton) << belowIt << "";
    }
    void ctrlClickOnAnAddressChoosesIt() {
        QFETCH(int, modifiers);
        QFETCH(int, button);
        QFETCH(QPoint, at);
        QFETCH(QString, chosen);
        BodyLabel body(nullptr);
        // The image is not needed here; the call gives the body the font, size and text for which
        // the points were chosen.
        paintedBy(body, QStringLiteral("https://example.org\nplain text"), QSize(198, 78));
        QSignalSpy chosenSpy(&body, &BodyLabel::addressChosen);
        QSignalSpy pressedSpy(&body, &BodyLabel::mousePressed);
        QTest::mousePress(&body, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);
        // A press raises exactly one of the two signals, so an address chosen with Ctrl does not
        // also start a drag of the note.
        QCOMPARE(chosenSpy.size(), chosen.isEmpty() ? 0 : 1);
        QCOMPARE(pressedSpy.size(), chosen.isEmpty() ? 1 : 0);
        if (!chosen.isEmpty())
            QCOMPARE(chosenSpy.at(0).at(0).toUrl(), QUrl(chosen));
    }
};

QTEST_MAIN(BodyLabelTest)
#include "test_body_label.moc"
