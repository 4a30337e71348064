// With no sound server at all, every sound call returns at once, nothing
// plays and nothing asks the user anything.
#include "platform/reminder_sound.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <canberra.h>

using namespace pinwell;

namespace {

// Whether the desktop's event-sound library, which plays the reminders, finds
// any sound output.
bool soundLibraryFindsOutput() {
    ca_context* probe = nullptr;
    ca_context_create(&probe);
    const bool found = ca_context_open(probe) == CA_SUCCESS;
    ca_context_destroy(probe);
    return found;
}

} // namespace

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
        QVERIFY(!soundLibraryFindsOutput());
        QElapsedTimer elapsed;
        elapsed.start();
        playReminderSound(sound);
        // Far beyond any real call; only a hang waiting for a server exceeds it.
        QVERIFY(elapsed.elapsed() < 2000);
        // It waits for the tries made in the background (file, alert sound, chime),
        // which end as quickly.
        QVERIFY(!isReminderSoundPlaying());
        QVERIFY(elapsed.elapsed() < 2000);
        QTest::qWait(200);
        QVERIFY(!isReminderSoundPlaying());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        stopReminderSound();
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
