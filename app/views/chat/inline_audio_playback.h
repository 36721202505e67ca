#pragma once

#include "korvel_app_export.h"
#include "services/audio_player.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The audio card's playback of its downloaded copy: a player made at the first start and
// released with the card, its state, running time and position (moves under 100 ms are not
// shown, a reset to 0 always is), and the loading bracket of a start. A paused file resumes
// where it paused; a finished or stopped one starts anew. A copy deleted from disk since is
// downloaded again before it plays.
class KORVEL_APP_EXPORT InlineAudioPlayback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString fileName MEMBER m_fileName NOTIFY inputsChanged)
    Q_PROPERTY(qint64 fileSize MEMBER m_fileSize NOTIFY inputsChanged)
    Q_PROPERTY(int playerState READ playerState NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasDuration READ hasDuration NOTIFY changed)
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY changed)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY changed)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)

public:
    static constexpr qint64 positionStepMs = 100;

    explicit InlineAudioPlayback(QObject *parent = nullptr);
    ~InlineAudioPlayback() override;

    QString url() const { return m_url; }
    // A new url stops playback (the player stays) and clears state, time and the seek bar.
    void setUrl(const QString &url);
    int playerState() const { return int(m_state); }
    bool playing() const { return m_state == AudioPlayer::State::playing; }
    bool loading() const { return m_loading; }
    bool hasDuration() const { return m_hasDuration; }
    bool hasPlayer() const { return m_player != nullptr; }
    qint64 durationMs() const { return m_durationMs; }
    qint64 positionMs() const { return m_positionMs; }
    QString timeText() const;

    // Pauses while playing; otherwise starts the file at `path` (resuming a paused one).
    Q_INVOKABLE void togglePlay(const QString &path);
    // Each step of a drag: the shown position and the player follow.
    Q_INVOKABLE void seek(double positionMs);
    AudioPlayer *player() const { return m_player.get(); }
    QCoro::Task<void> start(QString path);

signals:
    void urlChanged();
    void inputsChanged();
    void changed();

private:
    AudioPlayer *ensurePlayer();
    void onPosition(qint64 positionMs);

    std::unique_ptr<AudioPlayer> m_player;
    QString m_url;
    QString m_fileName;
    qint64 m_fileSize = 0;
    AudioPlayer::State m_state = AudioPlayer::State::stopped;
    qint64 m_durationMs = 0;
    qint64 m_positionMs = 0;
    bool m_loading = false;
    bool m_hasDuration = false;
    quint64 m_generation = 0;
};
