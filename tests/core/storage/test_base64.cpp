#include "storage/base64.h"

#include <QRandomGenerator>
#include <QTest>

using namespace pinwell;

namespace {

// The notes file's bytes are read without first becoming a string: each character
// of the text as one Latin-1 byte must decode the same.
void compareWithBytesRead(const QString& text, const QByteArray& bytes) {
    const QByteArray latin1 = text.toLatin1();
    bool whole = false;
    QByteArray read("left from before");
    base64DecodeInto(QByteArrayView(latin1), read, &whole);
    QCOMPARE(read, bytes);
    QCOMPARE(whole, base64IsWhole(text));
}

} // namespace

class TestBase64 : public QObject {
    Q_OBJECT

private slots:
    void rfcVectorsBothWays_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("f") << QByteArray("f") << "Zg==";
        QTest::newRow("fo") << QByteArray("fo") << "Zm8=";
        QTest::newRow("foo") << QByteArray("foo") << "Zm9v";
        QTest::newRow("foob") << QByteArray("foob") << "Zm9vYg==";
        QTest::newRow("fooba") << QByteArray("fooba") << "Zm9vYmE=";
        QTest::newRow("foobar") << QByteArray("foobar") << "Zm9vYmFy";
        QTest::newRow("high bits") << QByteArray("\xFB\xFF\xBF") << "+/+/";
        QTest::newRow("crlf text") << QByteArray("a\r\nb") << "YQ0KYg==";
    }
    void rfcVectorsBothWays() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(base64Encode(bytes), text);
        QCOMPARE(base64Decode(text), bytes);
        QVERIFY(base64IsWhole(text));
        compareWithBytesRead(text, bytes);
    }

    void everyByteRoundTrips() {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        for (int cut = 0; cut < 3; ++cut) {
            const QByteArray bytes = all.left(all.size() - cut);
            const QString text = base64Encode(bytes);
            QCOMPARE(text.size(), 4 * ((bytes.size() + 2) / 3));
            QCOMPARE(text, QString::fromLatin1(bytes.toBase64()));
            QCOMPARE(base64Decode(text), bytes);
            compareWithBytesRead(text, bytes);
        }
    }

    // Long texts are read many characters at a time: random texts of every length,
    // some with characters outside the alphabet or padding inside, read from bytes
    // as the plain loop reads them from a string.
    void longTextsReadAsTheirCharacters() {
        const QByteArray alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const QByteArray strays = "=*-_ .@[`{\x7F\x80\xC3\xFF";
        QRandomGenerator random(64);
        for (int round = 0; round < 4000; ++round) {
            QByteArray text;
            const int length = random.bounded(120);
            const bool stray = round % 3 == 0;
            for (int i = 0; i < length; ++i)
                text += stray && random.bounded(40) == 0
                            ? strays[random.bounded(int(strays.size()))]
                            : alphabet[random.bounded(int(alphabet.size()))];
            compareWithBytesRead(QString::fromLatin1(text),
                                 base64Decode(QString::fromLatin1(text)));
        }
        const QByteArray bytes = QByteArray::fromHex("00ff10e0"
                                                     "fbefbe7f80")
                                     .repeated(30);
        compareWithBytesRead(base64Encode(bytes), bytes);
    }

    void lenientDecoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // A text cut short keeps every byte that decodes.
        QTest::newRow("cut to 3") << "dHd" << QByteArray("tw");
        QTest::newRow("cut to 2") << "Zm9vYg" << QByteArray("foob");
        QTest::newRow("a fifth character alone adds nothing") << "Zm9vY" << QByteArray("foo");
        QTest::newRow("cut short by hand") << "Zm9vYmF" << QByteArray("fooba");
        QTest::newRow("one character") << "Z" << QByteArray();
        // Outside the alphabet counts as 63, like "/".
        QTest::newRow("star is 63") << "A*A*" << QByteArray("\x03\xF0\x3F");
        QTest::newRow("slash is 63") << "A/A/" << QByteArray("\x03\xF0\x3F");
        QTest::newRow("cyrillic is 63") << QString::fromUtf8("AЖA/") << QByteArray("\x03\xF0\x3F");
        QTest::newRow("latin-1 letter is 63") << QString::fromUtf8("AéA/Zm8=")
                                              << QByteArray("\x03\xF0\x3F"
                                                            "fo");
        // "=" is padding only in the last group's third or fourth place.
        QTest::newRow("= inside is 63") << "Zm==Zm9v"
                                        << QByteArray("fo\xFF"
                                                      "foo");
        QTest::newRow("third = ignores fourth") << "Zg=A" << QByteArray("f");
        QTest::newRow("third = with fourth =") << "Zg==" << QByteArray("f");
        QTest::newRow("fourth = gives two") << "Zm8=" << QByteArray("fo");
        QTest::newRow("first = counts 63") << "=Zm9" << QByteArray("\xFD\x99\xBD");
        // Unused low bits of the last character are not checked.
        QTest::newRow("loose low bits") << "Zh==" << QByteArray("f");
        QTest::newRow("loose low bits of two") << "Zm9=" << QByteArray("fo");
        QTest::newRow("whole") << "Zm8=" << QByteArray("fo");
    }
    void lenientDecoding() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(base64Decode(text), bytes);
        // Whole exactly where nothing was forgiven: encoding gives the text back.
        QCOMPARE(base64IsWhole(text), base64Encode(bytes) == text);
        compareWithBytesRead(text, bytes);
    }
};

QTEST_APPLESS_MAIN(TestBase64)
#include "test_base64.moc"
