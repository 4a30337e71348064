// The built-in chime "WAVE_1" must keep the exact image layout the program
// was made with: the sizes, the format fields and the order of the chunks.
#include "platform/reminder_sound.h"

#include <QFile>
#include <QResource>
#include <QtEndian>
#include <QtTest>

using namespace pinwell;

namespace {

quint32 U32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 U16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

class TestBuiltinWave : public QObject {
    Q_OBJECT

private slots:
    void layoutIsExact() {
        const QByteArray image = builtInWave();
        QCOMPARE(image.size(), 15798);
        QCOMPARE(image.left(4), QByteArray("RIFF"));
        QCOMPARE(U32(image, 4), quint32(15798 - 8));
        QCOMPARE(image.mid(8, 4), QByteArray("WAVE"));

        // Chunks in order: fmt, data, LIST, and nothing after.
        QCOMPARE(image.mid(12, 4), QByteArray("fmt "));
        QCOMPARE(U32(image, 16), quint32(16));
        QCOMPARE(U16(image, 20), quint16(1));     // PCM
        QCOMPARE(U16(image, 22), quint16(1));     // mono
        QCOMPARE(U32(image, 24), quint32(22050)); // samples per second
        QCOMPARE(U32(image, 28), quint32(22050)); // bytes per second
        QCOMPARE(U16(image, 32), quint16(1));     // block align
        QCOMPARE(U16(image, 34), quint16(8));     // bits per sample

        QCOMPARE(image.mid(36, 4), QByteArray("data"));
        QCOMPARE(U32(image, 40), quint32(15680));

        const int list = 44 + 15680;
        QCOMPARE(image.mid(list, 4), QByteArray("LIST"));
        QCOMPARE(U32(image, list + 4), quint32(66));
        QCOMPARE(image.mid(list + 8, 4), QByteArray("INFO"));
        QCOMPARE(list + 8 + 66, image.size());
    }

    void samplesAreAudible() {
        const QByteArray samples = builtInWave().mid(44, 15680);
        const auto [low, high] = std::minmax_element(
            samples.begin(), samples.end(), [](char a, char b) { return quint8(a) < quint8(b); });
        QVERIFY2(quint8(*high) - quint8(*low) > 128, "the chime is nearly silent");
        // It starts and ends at the 8-bit midpoint, so it neither clicks in nor out.
        QVERIFY(qAbs(int(quint8(samples.front())) - 128) <= 2);
        QVERIFY(qAbs(int(quint8(samples.back())) - 128) <= 2);
    }

    void resourceIsTheCommittedFileUncopied() {
        QFile source(QStringLiteral(WAVE_1_SOURCE));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(builtInWave(), source.readAll());
        // The resource's own bytes: no copy is made.
        QCOMPARE(builtInWave().constData(),
                 reinterpret_cast<const char*>(QResource(QStringLiteral(":/sound/WAVE_1")).data()));
    }
};

QTEST_GUILESS_MAIN(TestBuiltinWave)
#include "test_builtin_wave.moc"
