#include "services/media_audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {
AudioPlayer::Factory &audioPlayerFactory()
{
    static AudioPlayer::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::create()
{
    if (const Factory &factory = audioPlayerFactory())
        return factory();
    return std::make_unique<MediaAudioPlayer>();
}

void AudioPlayer::setFactory(Factory factory)
{
    audioPlayerFactory() = std::move(factory);
}

MediaAudioPlayer::MediaAudioPlayer(QObject *parent)
    : AudioPlayer(parent)
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PlayingState)
            emit stateChanged(State::playing);
        else if (state == QMediaPlayer::PausedState)
            emit stateChanged(State::paused);
        else
            emit stateChanged(m_player->mediaStatus() == QMediaPlayer::EndOfMedia ? State::completed : State::stopped);
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, &AudioPlayer::durationChanged);
    connect(m_player, &QMediaPlayer::positionChanged, this, &AudioPlayer::positionChanged);
}

void MediaAudioPlayer::playFile(const QString &path)
{
    m_source = path;
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->setPosition(0);
    m_player->play();
}

void MediaAudioPlayer::resume()
{
    m_player->play();
}

void MediaAudioPlayer::pause()
{
    m_player->pause();
}

void MediaAudioPlayer::seek(qint64 positionMs)
{
    m_player->setPosition(positionMs);
}

void MediaAudioPlayer::stop()
{
    m_player->stop();
}
