#pragma once

#include "services/sound_player.h"

#include <QBuffer>
#include <QObject>

class QAudioOutput;
class QMediaPlayer;

// A SoundPlayer on Qt Multimedia: the image is read from a buffer, never from a file.
class MediaSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit MediaSoundPlayer(bool looping);
    ~MediaSoundPlayer() override;

    void play(const QByteArray &wav, double volume) override;
    void stop() override;

private:
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QBuffer m_buffer;
};
