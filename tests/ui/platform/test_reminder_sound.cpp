// The reminder sound through a real PulseAudio server (a null sink of its own):
// the server is handed the note's file, the sound theme's bell when the file
// cannot play, the built-in chime when the note has no file; a later firing and
// a stop each end the sound that plays.
#include "platform/reminder_sound.h"

#include <QDataStream>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace pinwell;

namespace {

// A WAVE file of silence, 16-bit mono: long enough to be playing still when the
// test looks.
bool writeLongWave(const QString& path) {
    constexpr quint32 Rate = 22050, Seconds = 10, DataSize = Rate * Seconds * 2;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + DataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << Rate << Rate * 2 << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << DataSize;
    return out.writeRawData(QByteArray(DataSize, '\0').constData(), DataSize) == DataSize;
}

} // namespace

class TestReminderSound : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QProcess server;
    QString serverLog; // the server's log so far: it names every stream it is handed
    QString longWave;

    // Takes in what the server has logged so far; returns the log's length.
    qsizetype logSoFar() {
        serverLog += QString::fromUtf8(server.readAllStandardError());
        return serverLog.size();
    }

    // The names of the streams the server was handed after the log reached `from`.
    QStringList streamsSince(qsizetype from) {
        logSoFar();
        static const QRegularExpression created(QStringLiteral("Created input \\d+ \"([^\"]*)\""));
        QStringList names;
        for (const auto& match : created.globalMatch(serverLog.mid(from)))
            names << match.captured(1);
        return names;
    }

    // The streams playing now, as pactl lists them.
    static QString playingNow() {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        pactl.waitForFinished();
        return QString::fromUtf8(pactl.readAllStandardOutput());
    }

    static bool serverAnswers() {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return pactl.waitForFinished() && pactl.exitStatus() == QProcess::NormalExit &&
               pactl.exitCode() == 0;
    }

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
            QSKIP("needs pulseaudio and pactl (scripts/packages.txt)");
        QVERIFY(root.isValid());
        // Only this server is found, and its files stay in the temporary folder.
        qputenv("HOME", root.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", root.path().toLocal8Bit());
        qputenv("PULSE_STATE_PATH", root.path().toLocal8Bit());
        qputenv("PULSE_SERVER", "unix:" + root.filePath(QStringLiteral("native")).toLocal8Bit());
        server.start(QStringLiteral("pulseaudio"),
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                      "--realtime=no", "--high-priority=no", "--log-target=stderr",
                      "--log-level=info", "-L", "module-null-sink sink_name=reminder_null", "-L",
                      "module-native-protocol-unix auth-anonymous=1 socket=" +
                          root.filePath(QStringLiteral("native"))});
        QVERIFY(server.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(serverAnswers(), 15000);
        longWave = root.filePath(QStringLiteral("long.wav"));
        QVERIFY(writeLongWave(longWave));
    }

    void cleanupTestCase() {
        stopReminderSound();
        QVERIFY(!isReminderSoundPlaying());
        server.terminate();
        server.waitForFinished();
    }

    void theServerIsHandedTheRightSound_data() {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("stream");
        QTest::newRow("built-in chime") << QString() << QStringLiteral("WAVE_1");
        QTest::newRow("the note's file") << longWave << longWave;
        QTest::newRow("missing file")
            << QStringLiteral("/nonexistent/ding.wav") << QStringLiteral("bell");
        QTest::newRow("not a sound") << QStringLiteral(__FILE__) << QStringLiteral("bell");
    }
    void theServerIsHandedTheRightSound() {
        QFETCH(QString, sound);
        QFETCH(QString, stream);
        const qsizetype mark = logSoFar();
        playReminderSound(sound);
        QVERIFY(isReminderSoundPlaying());
        QTRY_COMPARE(streamsSince(mark), QStringList{stream});
        stopReminderSound();
    }

    void laterFiringCutsOffTheEarlierSound() {
        playReminderSound(longWave);
        QVERIFY(isReminderSoundPlaying());
        QVERIFY(playingNow().contains(longWave));
        playReminderSound(QString());
        QVERIFY(isReminderSoundPlaying());
        QTRY_VERIFY(!playingNow().contains(longWave));
    }

    void stopEndsTheSound() {
        playReminderSound(longWave);
        QVERIFY(isReminderSoundPlaying());
        stopReminderSound();
        QVERIFY(!isReminderSoundPlaying());
        QTRY_VERIFY(!playingNow().contains(longWave));
    }
};

QTEST_GUILESS_MAIN(TestReminderSound)

#include "test_reminder_sound.moc"
