#include "platform/sound_player.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <optional>

namespace pinwell {

namespace {

// A reminder sound is short; a file far beyond this is not one, and reading it
// whole would stall the event loop.
constexpr qint64 MaxWaveFileSize = 64 * 1024 * 1024;

// The null sink and real desktops alike play some way behind the samples the
// sink has taken; the stream stays open this long after the last of them so
// that the end of the sound is heard.
constexpr int DrainMs = 2000;

struct WaveLayout {
    QAudioFormat format;
    qsizetype dataOffset = 0;
    qsizetype dataSize = 0;
};

quint16 ReadU16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 ReadU32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QAudioFormat::SampleFormat SampleFormatOf(quint16 tag, quint16 bits) {
    constexpr quint16 Pcm = 1, IeeeFloat = 3;
    if (tag == Pcm && bits == 8)
        return QAudioFormat::UInt8;
    if (tag == Pcm && bits == 16)
        return QAudioFormat::Int16;
    if (tag == Pcm && bits == 32)
        return QAudioFormat::Int32;
    if (tag == IeeeFloat && bits == 32)
        return QAudioFormat::Float;
    return QAudioFormat::Unknown;
}

// Finds the format and the samples of a RIFF WAVE image. Only uncompressed
// sample formats that the sound server takes as they are count as playable.
std::optional<WaveLayout> ParseWave(const QByteArray& image) {
    if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<QAudioFormat> format;
    qsizetype at = 12;
    while (at + 8 <= image.size()) {
        const QByteArray id = image.mid(at, 4);
        const qsizetype size = ReadU32(image, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + size <= image.size()) {
            quint16 tag = ReadU16(image, body);
            const quint16 channels = ReadU16(image, body + 2);
            const quint32 rate = ReadU32(image, body + 4);
            const quint16 bits = ReadU16(image, body + 14);
            constexpr quint16 Extensible = 0xFFFE;
            if (tag == Extensible && size >= 40)
                tag = ReadU16(image, body + 24); // the sub-format GUID starts with the real tag
            QAudioFormat parsed;
            parsed.setSampleFormat(SampleFormatOf(tag, bits));
            parsed.setChannelCount(channels);
            parsed.setSampleRate(int(rate));
            if (channels < 1 || channels > 8 || rate == 0 || rate > 384000 ||
                parsed.sampleFormat() == QAudioFormat::Unknown)
                return std::nullopt;
            format = parsed;
        } else if (id == "data") {
            if (!format)
                return std::nullopt;
            // Cut-off files are common; play the samples that are there.
            const qsizetype available = std::min<qsizetype>(size, image.size() - body);
            const int frame = format->bytesPerFrame();
            return WaveLayout{*format, body, available - available % frame};
        }
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

} // namespace

SoundPlayer::SoundPlayer(QByteArray lastResortImage, QObject* parent)
    : QObject(parent), lastResortImage_(std::move(lastResortImage)) {}

SoundPlayer::~SoundPlayer() {
    stop();
}

bool SoundPlayer::hasAudioOutput() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

QString SoundPlayer::desktopAlertSound() {
    for (const char* name : {"bell.oga", "bell.ogg", "bell.wav"}) {
        const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("sounds/freedesktop/stereo/") +
                                                        QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void SoundPlayer::playFile(const QString& path) {
    stop();
    if (!hasAudioOutput())
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= MaxWaveFileSize &&
        startImage(file.readAll()))
        return;
    playAlertSound();
}

void SoundPlayer::playImage(const QByteArray& waveImage) {
    stop();
    if (!hasAudioOutput())
        return;
    if (!startImage(waveImage))
        playAlertSound();
}

bool SoundPlayer::startImage(const QByteArray& waveImage) {
    const std::optional<WaveLayout> layout = ParseWave(waveImage);
    return layout && startSamples(waveImage, layout->dataOffset, layout->dataSize, layout->format);
}

bool SoundPlayer::startSamples(const QByteArray& owner, qsizetype offset, qsizetype size,
                               const QAudioFormat& format) {
    if (size <= 0 || !format.isValid())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;

    playingBytes_ = owner;
    samples_ = std::make_unique<QBuffer>();
    samples_->setData(QByteArray::fromRawData(playingBytes_.constData() + offset, size));
    samples_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    QAudioSink* sink = sink_.get();
    // Queued: the sink is released from here, never inside its own signal.
    connect(
        sink, &QAudioSink::stateChanged, this,
        [this, sink](QAudio::State state) {
            if (sink != sink_.get() || state != QAudio::IdleState || !samples_->atEnd())
                return;
            QTimer::singleShot(DrainMs, this, [this, sink] {
                if (sink == sink_.get())
                    releaseSink();
            });
        },
        Qt::QueuedConnection);
    sink_->start(samples_.get());
    if (sink_->error() != QAudio::NoError) {
        releaseSink();
        return false;
    }
    return true;
}

void SoundPlayer::playAlertSound() {
    const QString bell = desktopAlertSound();
    if (bell.isEmpty()) {
        playLastResort();
        return;
    }
    if (bell == alertPath_ && !alertSamples_.isEmpty()) {
        if (!startSamples(alertSamples_, 0, alertSamples_.size(), alertFormat_))
            playLastResort();
        return;
    }
    // The theme's sound is compressed (Ogg Vorbis). It is decoded once into
    // memory and then played like any other samples: the media player's own
    // output drops the end of a sound this short when its stream finishes.
    // Bringing up the decoder takes tens of milliseconds; the play call does
    // not wait for it.
    const quint64 request = requests_;
    alertPending_ = true;
    QTimer::singleShot(0, this, [this, request, bell] {
        if (request != requests_)
            return;
        alertPending_ = false;
        decodeAlertSound(bell);
    });
}

void SoundPlayer::decodeAlertSound(const QString& bell) {
    alertPath_ = bell;
    alertSamples_.clear();
    alertFormat_ = {};
    decoder_ = std::make_unique<QAudioDecoder>();
    QAudioDecoder* decoder = decoder_.get();
    connect(decoder, &QAudioDecoder::bufferReady, this, [this, decoder] {
        if (decoder != decoder_.get())
            return;
        const QAudioBuffer buffer = decoder->read();
        if (!alertFormat_.isValid())
            alertFormat_ = buffer.format();
        if (buffer.format() == alertFormat_)
            alertSamples_.append(buffer.constData<char>(), buffer.byteCount());
    });
    connect(
        decoder, &QAudioDecoder::finished, this,
        [this, decoder] {
            if (decoder != decoder_.get())
                return;
            releaseDecoder();
            if (!startSamples(alertSamples_, 0, alertSamples_.size(), alertFormat_))
                playLastResort();
        },
        Qt::QueuedConnection);
    connect(
        decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
        [this, decoder] {
            if (decoder != decoder_.get())
                return;
            releaseDecoder();
            alertSamples_.clear();
            playLastResort();
        },
        Qt::QueuedConnection);
    decoder->setSource(QUrl::fromLocalFile(bell));
    decoder->start();
}

void SoundPlayer::playLastResort() {
    // Never back to the alert sound from here: that is what just failed.
    if (!lastResortImage_.isEmpty())
        startImage(lastResortImage_);
}

void SoundPlayer::stop() {
    ++requests_;
    alertPending_ = false;
    releaseSink();
    releaseDecoder();
}

bool SoundPlayer::isPlaying() const {
    return alertPending_ || decoder_ || (sink_ && sink_->state() != QAudio::StoppedState);
}

void SoundPlayer::releaseSink() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_.reset();
    }
    samples_.reset();
    playingBytes_.clear();
}

void SoundPlayer::releaseDecoder() {
    if (!decoder_)
        return;
    decoder_->disconnect(this);
    decoder_->stop();
    // Its signals may still be on their way; let it go once they have passed.
    decoder_.release()->deleteLater();
}

} // namespace pinwell
