#include "services/sound_synthesis.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Samples = std::vector<double>;
constexpr double kTwoPi = 2 * std::numbers::pi;

struct Note {
    double frequency;
    double start;
    double duration;
};

int samplesFor(double seconds)
{
    return int(seconds * SoundSynthesis::kSampleRate);
}

// Adds each note to the buffer; `value` gives a note's sample j of n at frequency f.
template<typename Value>
void addNotes(Samples &buffer, std::initializer_list<Note> notes, Value value)
{
    const qsizetype size = qsizetype(buffer.size());
    for (const Note &note : notes) {
        const int s = samplesFor(note.start);
        const int n = samplesFor(note.duration);
        for (int j = 0; j < n && s + j < size; ++j)
            buffer[size_t(s + j)] += value(note.frequency, j, n, double(j) / SoundSynthesis::kSampleRate);
    }
}

void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

std::vector<double> SoundSynthesis::messagePop()
{
    constexpr int count = 2646;
    Samples out(count, 0.0);
    for (int i = 0; i < count; ++i) {
        const double p = double(i) / count;
        const double t = double(i) / kSampleRate;
        out[size_t(i)] = std::sin(kTwoPi * (950 - 500 * p) * t) * std::exp(-14 * p) * 0.6;
    }
    return out;
}

std::vector<double> SoundSynthesis::callConnected()
{
    Samples out(9922, 0.0);
    addNotes(out, {{523.25, 0, 0.16}, {659.25, 0.12, 0.18}, {783.99, 0.24, 0.21}},
             [](double f, int j, int n, double t) { return std::sin(kTwoPi * f * t) * std::exp(-7.0 * j / n) * 0.5; });
    return out;
}

std::vector<double> SoundSynthesis::callEnded()
{
    Samples out(8379, 0.0);
    addNotes(out, {{783.99, 0, 0.18}, {523.25, 0.14, 0.24}},
             [](double f, int j, int n, double t) { return std::sin(kTwoPi * f * t) * std::exp(-8.0 * j / n) * 0.45; });
    return out;
}

std::vector<double> SoundSynthesis::ringtone()
{
    Samples out(52920, 0.0);
    addNotes(out,
             {{523.25, 0, 0.28}, {659.25, 0.16, 0.32}, {783.99, 0.34, 0.38}, {1046.5, 0.54, 0.65}, {659.25, 1.1, 0.24},
              {1046.5, 1.25, 0.65}},
             [](double f, int j, int n, double t) {
                 return (0.75 * std::sin(kTwoPi * f * t) + 0.25 * std::sin(kTwoPi * 2 * f * t)) * std::exp(-6.0 * j / n)
                        * 0.45;
             });
    return out;
}

std::vector<double> SoundSynthesis::dialTone()
{
    Samples out(size_t(samplesFor(2.8)), 0.0);
    for (int i = 0; i < kSampleRate; ++i) {
        const double t = double(i) / kSampleRate;
        const double envelope = i < 200 ? i / 200.0 : i > kSampleRate - 200 ? (kSampleRate - i) / 200.0 : 1.0;
        out[size_t(i)] = (0.5 * std::sin(kTwoPi * 440 * t) + 0.5 * std::sin(kTwoPi * 480 * t)) * envelope * 0.32;
    }
    return out;
}

QByteArray SoundSynthesis::encodeWav(const std::vector<double> &samples)
{
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataSize));
    out.append("RIFF", 4);
    putLe32(out, dataSize + 36);
    out.append("WAVEfmt ", 8);
    putLe32(out, 16);
    putLe16(out, 1);
    putLe16(out, 1);
    putLe32(out, kSampleRate);
    putLe32(out, kSampleRate * 2);
    putLe16(out, 2);
    putLe16(out, 16);
    out.append("data", 4);
    putLe32(out, dataSize);
    for (double s : samples) {
        // std::round rounds halves away from zero.
        const auto v = qint16(std::round(std::clamp(s, -1.0, 1.0) * 32767));
        putLe16(out, quint16(v));
    }
    return out;
}

SoundSynthesis::Images SoundSynthesis::synthesizeAll()
{
    return Images{encodeWav(ringtone()), encodeWav(dialTone()), encodeWav(callConnected()), encodeWav(callEnded()),
                  encodeWav(messagePop())};
}
