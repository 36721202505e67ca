#include "services/media_sound_player.h"

#include <QAudioOutput>
#include <QDebug>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

MediaSoundPlayer::MediaSoundPlayer(bool looping)
{
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    m_player->setLoops(looping ? QMediaPlayer::Infinite : 1);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [](QMediaPlayer::Error, const QString &message) {
        qDebug().noquote() << "[MediaSoundPlayer] Playback error:" << message;
    });
}

MediaSoundPlayer::~MediaSoundPlayer()
{
    m_player->stop();
}

void MediaSoundPlayer::play(const QByteArray &wav, double volume)
{
    m_player->stop();
    m_player->setSourceDevice(nullptr);
    m_buffer.close();
    m_buffer.setData(wav);
    m_buffer.open(QIODevice::ReadOnly);
    m_output->setVolume(float(volume));
    // The URL only names the format; the bytes come from the buffer.
    m_player->setSourceDevice(&m_buffer, QUrl(QStringLiteral("sound.wav")));
    m_player->play();
}

void MediaSoundPlayer::stop()
{
    m_player->stop();
}

namespace {
class SilentSoundPlayer final : public SoundPlayer {
public:
    void play(const QByteArray &, double) override {}
    void stop() override {}
};
} // namespace

SoundPlayer::Factory SoundPlayer::mediaFactory()
{
    return [](bool looping) -> std::unique_ptr<SoundPlayer> {
        // No audio output: nothing to play on. It also keeps us clear of a media backend that lacks
        // its elements, which can fail hard while it makes a player.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            qDebug().noquote() << "[MediaSoundPlayer] No audio output; sounds are off";
            return std::make_unique<SilentSoundPlayer>();
        }
        return std::make_unique<MediaSoundPlayer>(looping);
    };
}
