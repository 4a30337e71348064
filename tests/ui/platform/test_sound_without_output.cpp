// With no sound server at all, every sound call returns at once, nothing
// plays and nothing asks the user anything.
#include "platform/reminder_sound.h"
#include "platform/sound_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace pinwell;

class TestSoundWithoutOutput : public QObject {
    Q_OBJECT

private slots:
    void playCallsReturnAndNothingPlays_data() {
        QTest::addColumn<QString>("sound");
        QTest::newRow("built-in chime") << QString();
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/ding.wav");
        QTest::newRow("not a sound") << QStringLiteral(__FILE__);
    }
    void playCallsReturnAndNothingPlays() {
        QFETCH(QString, sound);
        QVERIFY(!SoundPlayer::hasAudioOutput());
        QElapsedTimer elapsed;
        elapsed.start();
        PlayReminderSound(sound);
        // Far beyond any real call; only a hang waiting for a server exceeds it.
        QVERIFY(elapsed.elapsed() < 2000);
        QVERIFY(!ReminderSoundPlayer().isPlaying());
        QTest::qWait(200);
        QVERIFY(!ReminderSoundPlayer().isPlaying());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        StopReminderSound();
    }
};

int main(int argc, char** argv) {
    // A sound server of the developer's session must not be found, nor one started.
    QTemporaryDir runtime;
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    qputenv("PULSE_RUNTIME_PATH", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    TestSoundWithoutOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sound_without_output.moc"
