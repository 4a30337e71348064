#include "platform/reminder_sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QResource>
#include <QThreadPool>

#include <canberra.h>
#include <sys/mman.h>
#include <unistd.h>

namespace pinwell {

namespace {

// Every reminder sound carries this id, so that one cancel ends whichever plays.
constexpr uint32_t ReminderSoundId = 1;

// The library's calls wait on the sound server (connecting, opening a stream).
// They run on a thread of their own, one at a time and in order, so that no window
// waits for the server and a stop never overtakes the play before it.
struct SoundContext {
    SoundContext() {
        calls.setMaxThreadCount(1);
        ca_context_create(&context);
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME,
                                qPrintable(QCoreApplication::applicationName()), nullptr);
    }
    ~SoundContext() {
        calls.waitForDone();
        ca_context_destroy(context); // cuts off a sound still playing
    }
    QThreadPool calls;
    ca_context* context = nullptr;
};

SoundContext& soundContext() {
    static SoundContext sound;
    return sound;
}

// The library plays files only. The chime is written once into a file that lives
// in memory, named through its descriptor, so nothing is left on disk.
QByteArray chimeFile() {
    static const QByteArray path = [] {
        const QByteArray wave = builtInWave();
        const int fd = memfd_create("WAVE_1", MFD_CLOEXEC);
        if (fd < 0)
            return QByteArray();
        if (write(fd, wave.constData(), size_t(wave.size())) != wave.size()) {
            close(fd);
            return QByteArray();
        }
        return "/proc/self/fd/" + QByteArray::number(fd);
    }();
    return path;
}

// Starts one sound; false when it cannot play: a missing file, one the library
// cannot read, or no sound output.
bool play(ca_context* context, const char* property, const QByteArray& value,
          const char* name = nullptr) {
    return ca_context_play(context, ReminderSoundId, property, value.constData(),
                           name ? CA_PROP_MEDIA_NAME : nullptr, name, nullptr) == CA_SUCCESS;
}

} // namespace

QByteArray builtInWave() {
    // Stored uncompressed, so this refers to the resource's own bytes.
    return QResource(QStringLiteral(":/sound/WAVE_1")).uncompressedData();
}

void playReminderSound(const QString& sound) {
    SoundContext& sounds = soundContext();
    sounds.calls.start([context = sounds.context, sound] {
        ca_context_cancel(context, ReminderSoundId);
        const auto chime = [context] {
            return play(context, CA_PROP_MEDIA_FILENAME, chimeFile(), "WAVE_1");
        };
        const auto bell = [context] { return play(context, CA_PROP_EVENT_ID, "bell"); };
        if (sound.isEmpty())
            chime() || bell();
        else
            play(context, CA_PROP_MEDIA_FILENAME, QFile::encodeName(sound)) || bell() || chime();
    });
}

void stopReminderSound() {
    SoundContext& sounds = soundContext();
    sounds.calls.start([context = sounds.context] { ca_context_cancel(context, ReminderSoundId); });
}

bool isReminderSoundPlaying() {
    SoundContext& sounds = soundContext();
    sounds.calls.waitForDone();
    int playing = 0;
    ca_context_playing(sounds.context, ReminderSoundId, &playing);
    return playing != 0;
}

} // namespace pinwell
