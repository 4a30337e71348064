// The sound of a firing reminder, shared by all notes: a later firing cuts off
// an earlier one, and acknowledging any note's reminder stops it. The desktop's
// event-sound library (libcanberra) plays it.
#pragma once

#include <QByteArray>
#include <QString>

namespace pinwell {

// The built-in "WAVE_1" chime: the whole WAVE image, straight from the
// program's resources (no copy).
QByteArray builtInWave();

// Plays the note's sound file, or the built-in chime when sound is empty. A file
// that is missing or cannot be played gives the desktop's alert sound ("bell" of
// the sound theme) instead, and failing that the chime. Returns at once; with no
// sound output at all nothing plays.
void playReminderSound(const QString& sound);

// Stops whatever reminder sound is playing. Returns at once.
void stopReminderSound();

// Whether a reminder sound is playing, once the play and stop calls made before
// this one have reached the sound server (it waits for them).
bool isReminderSoundPlaying();

} // namespace pinwell
