#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <functional>
#include <memory>

// One audio player of the sound service: plays a WAV image held in memory at a volume,
// either looping until stopped or once. Errors are the player's to log; play and stop never fail.
class KORVEL_APP_EXPORT SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QByteArray &wav, double volume) = 0;
    virtual void stop() = 0;

    // Makes a player; `looping` players repeat until stopped.
    using Factory = std::function<std::unique_ptr<SoundPlayer>(bool looping)>;
    // Players on the platform's audio output.
    static Factory mediaFactory();
};
