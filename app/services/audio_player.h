#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The platform's audio player as the inline audio card uses it: plays a local file, pauses,
// resumes where it paused, seeks and stops, and reports its state, running time and position.
// Tests install a fake through setFactory; this system has no sound device in CI.
class KORVEL_APP_EXPORT AudioPlayer : public QObject {
    Q_OBJECT

public:
    enum class State { stopped, playing, paused, completed };
    Q_ENUM(State)

    using QObject::QObject;

    // Hands the file to the player and starts it from the beginning.
    virtual void playFile(const QString &path) = 0;
    // Continues a paused file from where it stopped.
    virtual void resume() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual void stop() = 0;
    virtual QString source() const = 0;

    using Factory = std::function<std::unique_ptr<AudioPlayer>()>;
    // QMediaPlayer with an audio output unless a test set a factory; an empty one restores it.
    static std::unique_ptr<AudioPlayer> create();
    static void setFactory(Factory factory);

signals:
    void stateChanged(AudioPlayer::State state);
    void durationChanged(qint64 durationMs);
    void positionChanged(qint64 positionMs);
};
