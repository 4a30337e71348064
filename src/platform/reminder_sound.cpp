#include "platform/reminder_sound.h"

#include "platform/sound_player.h"

#include <QCoreApplication>
#include <QResource>

namespace pinwell {

QByteArray BuiltInWave() {
    // Stored uncompressed, so this refers to the resource's own bytes.
    return QResource(QStringLiteral(":/sound/WAVE_1")).uncompressedData();
}

SoundPlayer& ReminderSoundPlayer() {
    // Parented to the application so that it goes before the audio back end does.
    static SoundPlayer* player = new SoundPlayer(BuiltInWave(), QCoreApplication::instance());
    return *player;
}

void PlayReminderSound(const QString& sound) {
    if (sound.isEmpty())
        ReminderSoundPlayer().playImage(BuiltInWave());
    else
        ReminderSoundPlayer().playFile(sound);
}

void StopReminderSound() {
    ReminderSoundPlayer().stop();
}

} // namespace pinwell
