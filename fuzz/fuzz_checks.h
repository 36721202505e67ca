#pragma once

#include <QString>

#include <cstdlib>

// A broken property ends the run at once, so libFuzzer keeps the input that broke it.
inline void fuzzRequire(bool condition)
{
    if (!condition)
        std::abort();
}

// A high surrogate without its low half, or a low half alone.
inline bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}
