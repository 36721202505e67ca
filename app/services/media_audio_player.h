#pragma once

#include "services/audio_player.h"

class QAudioOutput;
class QMediaPlayer;

// AudioPlayer over QMediaPlayer and QAudioOutput.
class MediaAudioPlayer final : public AudioPlayer {
    Q_OBJECT

public:
    explicit MediaAudioPlayer(QObject *parent = nullptr);

    void playFile(const QString &path) override;
    void resume() override;
    void pause() override;
    void seek(qint64 positionMs) override;
    void stop() override;
    QString source() const override { return m_source; }

private:
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QString m_source;
};
