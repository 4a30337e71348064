// What the program says in a terminal: a warning is one "pinwell: " line on standard
// error, and text is on its stream at once, not waiting in a buffer.
#include "files/standard_streams.h"

#include "captured_standard_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace pinwell;
using pinwell::test::CapturedStandardError;

class StandardStreamsTest : public QObject {
    Q_OBJECT
private slots:
    void warningsAreLinesOfTheirOwn() {
        QTemporaryDir dir;
        CapturedStandardError error(dir.filePath("stderr.txt"));
        printWarning(QStringLiteral("Не записано: /home/иванов"));
        printWarning(QStringLiteral("second"));
        QCOMPARE(error.text(), QByteArray("pinwell: Не записано: /home/иванов\npinwell: second\n"));
    }

    // Standard output into a pipe or file is fully buffered; help printed just before
    // the program ends, or a line before a kill, must already be there.
    void textIsOnTheStreamAtOnce() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        std::FILE* stream = std::fopen(QFile::encodeName(path).constData(), "w");
        QVERIFY(stream);
        static char buffer[1 << 16];
        std::setvbuf(stream, buffer, _IOFBF, sizeof buffer);
        printText(stream, QStringLiteral("Pinwell 1.4.6.1\nЗаписки\n"));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("Pinwell 1.4.6.1\nЗаписки\n"));
        std::fclose(stream);
    }
};

QTEST_GUILESS_MAIN(StandardStreamsTest)
#include "test_standard_streams.moc"
