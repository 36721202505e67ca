#pragma once

#include "services/audio_player.h"

#include <QStringList>

// An audio player without a sound device: records the calls and reports what a test tells it.
class FakeAudioPlayer final : public AudioPlayer {
public:
    void playFile(const QString &path) override
    {
        calls.append("play " + path);
        m_source = path;
        emit stateChanged(State::playing);
    }
    void resume() override
    {
        calls.append("resume");
        emit stateChanged(State::playing);
    }
    void pause() override
    {
        calls.append("pause");
        emit stateChanged(State::paused);
    }
    void seek(qint64 positionMs) override { calls.append("seek " + QString::number(positionMs)); }
    void stop() override
    {
        calls.append("stop");
        emit stateChanged(State::stopped);
    }
    QString source() const override { return m_source; }

    // The last player the factory made, for tests that reach it through a view.
    static inline FakeAudioPlayer *last = nullptr;
    static void install()
    {
        AudioPlayer::setFactory([] {
            auto player = std::make_unique<FakeAudioPlayer>();
            last = player.get();
            return player;
        });
    }

    QStringList calls;

private:
    QString m_source;
};
