#include "views/chat/inline_audio_playback.h"

#include "services/file_download_service.h"
#include "views/chat/attachment_card_rules.h"

#include <QFileInfo>

InlineAudioPlayback::InlineAudioPlayback(QObject *parent) : QObject(parent) {}

InlineAudioPlayback::~InlineAudioPlayback()
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
}

void InlineAudioPlayback::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    const bool hadUrl = !m_url.isEmpty();
    m_url = url;
    emit urlChanged();
    if (!hadUrl)
        return;
    ++m_generation; // a start still on its way belongs to the old file
    if (m_player)
        m_player->stop();
    m_state = AudioPlayer::State::stopped;
    m_durationMs = 0;
    m_positionMs = 0;
    m_loading = false;
    m_hasDuration = false;
    emit changed();
}

QString InlineAudioPlayback::timeText() const
{
    return AttachmentCardRules::audioTimeText(m_positionMs, m_durationMs * 1000);
}

AudioPlayer *InlineAudioPlayback::ensurePlayer()
{
    if (m_player)
        return m_player.get();
    m_player = AudioPlayer::create();
    connect(m_player.get(), &AudioPlayer::stateChanged, this, [this](AudioPlayer::State state) {
        if (state == m_state)
            return;
        m_state = state;
        emit changed();
    });
    connect(m_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 durationMs) {
        if (durationMs == m_durationMs)
            return;
        m_durationMs = durationMs;
        if (durationMs > 0)
            m_hasDuration = true;
        emit changed();
    });
    connect(m_player.get(), &AudioPlayer::positionChanged, this, &InlineAudioPlayback::onPosition);
    emit changed();
    return m_player.get();
}

void InlineAudioPlayback::onPosition(qint64 positionMs)
{
    if (positionMs != 0 && std::abs(positionMs - m_positionMs) < positionStepMs)
        return;
    if (positionMs == m_positionMs)
        return;
    m_positionMs = positionMs;
    emit changed();
}

void InlineAudioPlayback::togglePlay(const QString &path)
{
    if (m_loading)
        return;
    start(path);
}

QCoro::Task<void> InlineAudioPlayback::start(QString path)
{
    AudioPlayer *player = ensurePlayer();
    if (m_state == AudioPlayer::State::playing) {
        player->pause();
        co_return;
    }
    const QPointer<InlineAudioPlayback> self(this);
    const quint64 generation = m_generation;
    m_loading = true;
    emit changed();
    QString file = path;
    if (!QFileInfo(file).isFile()) {
        // Removed from disk since: fetch it again (joining a download already running).
        const std::optional<qint64> expected = m_fileSize > 0 ? std::optional<qint64>(m_fileSize) : std::nullopt;
        const QString name = m_fileName;
        const QString address = m_url;
        const std::optional<QString> fresh = co_await FileDownloadService::instance().downloadFile(name, address, expected);
        if (!self || generation != m_generation)
            co_return;
        file = fresh && QFileInfo(*fresh).isFile() ? *fresh : QString();
    }
    if (!file.isEmpty()) {
        if (m_state == AudioPlayer::State::paused && player->source() == file)
            player->resume();
        else
            player->playFile(file);
    }
    m_loading = false;
    emit changed();
}

void InlineAudioPlayback::seek(double positionMs)
{
    const qint64 ms = std::clamp<qint64>(qint64(positionMs), 0, std::max<qint64>(0, m_durationMs));
    if (ms != m_positionMs) {
        m_positionMs = ms;
        emit changed();
    }
    if (m_player)
        m_player->seek(ms);
}
