#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <vector>

// The client's five sounds, synthesised rather than shipped: 16-bit mono WAV images at
// 22,050 Hz, made in memory. Pure functions; the service runs them once, off the UI thread.
namespace SoundSynthesis {
constexpr int kSampleRate = 22050;

struct Images {
    QByteArray ringtone;
    QByteArray dialTone;
    QByteArray callConnected;
    QByteArray callEnded;
    QByteArray messagePop;
};

KORVEL_APP_EXPORT std::vector<double> messagePop();
KORVEL_APP_EXPORT std::vector<double> callConnected();
KORVEL_APP_EXPORT std::vector<double> callEnded();
KORVEL_APP_EXPORT std::vector<double> ringtone();
KORVEL_APP_EXPORT std::vector<double> dialTone();

// A canonical 44-byte RIFF header and the samples, each clamped to [-1, 1], scaled by 32,767
// and rounded half away from zero.
KORVEL_APP_EXPORT QByteArray encodeWav(const std::vector<double> &samples);

KORVEL_APP_EXPORT Images synthesizeAll();
} // namespace SoundSynthesis
