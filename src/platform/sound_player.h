// Asynchronous sound for reminders: play a sound file, play a WAVE image held in
// memory, stop. One sound at a time: a new one cuts off the one playing.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QAudioDecoder;
class QAudioSink;
class QBuffer;

namespace pinwell {

class SoundPlayer : public QObject {
    Q_OBJECT
public:
    // lastResortImage: a WAVE image played when neither a file nor the
    // desktop's alert sound can be played.
    explicit SoundPlayer(QByteArray lastResortImage = {}, QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Plays a WAVE file; one that is missing or cannot be played gives the
    // desktop's alert sound instead. Returns at once.
    void playFile(const QString& path);

    // Plays a whole WAVE image straight from memory (the bytes are shared, not
    // copied). An image that cannot be played gives the alert sound. Returns at once.
    void playImage(const QByteArray& waveImage);

    // Ends whatever sound is playing.
    void stop();

    bool isPlaying() const;

    // Whether the desktop has any sound output at all; without one every play
    // call does nothing.
    static bool hasAudioOutput();

    // The freedesktop sound theme's "bell", or empty where no theme has one.
    static QString desktopAlertSound();

private:
    bool startImage(const QByteArray& waveImage);
    bool startSamples(const QByteArray& owner, qsizetype offset, qsizetype size,
                      const QAudioFormat& format);
    void playAlertSound();
    void decodeAlertSound(const QString& bell);
    void playLastResort();
    void releaseSink();
    void releaseDecoder();

    QByteArray lastResortImage_;
    QByteArray playingBytes_; // keeps the samples alive while the sink reads them
    std::unique_ptr<QBuffer> samples_;
    std::unique_ptr<QAudioSink> sink_;

    // The desktop's alert sound, decoded once.
    QString alertPath_;
    QByteArray alertSamples_;
    QAudioFormat alertFormat_;
    std::unique_ptr<QAudioDecoder> decoder_;
    bool alertPending_ = false;
    quint64 requests_ = 0; // counts stops, so that a deferred start knows it is stale
};

} // namespace pinwell
