// The sound of a firing reminder, shared by all notes: a later firing cuts off
// an earlier one, and acknowledging any note's reminder stops it.
#pragma once

#include <QByteArray>
#include <QString>

namespace pinwell {

class SoundPlayer;

// The built-in "WAVE_1" chime: the whole WAVE image, straight from the
// program's resources (no copy).
QByteArray BuiltInWave();

// The process-wide player; created on first use, with the built-in chime as
// its last resort.
SoundPlayer& ReminderSoundPlayer();

// Plays the note's sound file, or the built-in chime when sound is empty.
// Returns at once.
void PlayReminderSound(const QString& sound);

// Stops whatever reminder sound is playing.
void StopReminderSound();

} // namespace pinwell
