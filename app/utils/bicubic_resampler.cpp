#include "utils/bicubic_resampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct BicubicTaps {
    int first = 0;
    std::vector<double> weights;
};

// For each output position along one axis: the first source index and the normalised weights.
std::vector<BicubicTaps> bicubicTapsFor(int sourceLength, int targetLength)
{
    const double scale = double(sourceLength) / double(targetLength);
    const double support = 2.0 * std::max(1.0, scale);
    const double stretch = std::max(1.0, scale);
    std::vector<BicubicTaps> taps(static_cast<size_t>(targetLength));
    for (int i = 0; i < targetLength; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = int(std::floor(centre - support)) + 1;
        const int last = int(std::floor(centre + support));
        BicubicTaps &t = taps[size_t(i)];
        t.first = std::clamp(first, 0, sourceLength - 1);
        const int end = std::clamp(last, 0, sourceLength - 1);
        t.weights.assign(size_t(end - t.first + 1), 0.0);
        double sum = 0;
        for (int s = first; s <= last; ++s) {
            const double w = BicubicResampler::kernel((s - centre) / stretch);
            const int clamped = std::clamp(s, 0, sourceLength - 1); // edge pixels repeat
            t.weights[size_t(clamped - t.first)] += w;
            sum += w;
        }
        if (sum != 0)
            for (double &w : t.weights)
                w /= sum;
    }
    return taps;
}

} // namespace

double BicubicResampler::kernel(double x)
{
    constexpr double a = -0.5;
    x = std::abs(x);
    if (x < 1)
        return ((a + 2) * x - (a + 3)) * x * x + 1;
    if (x < 2)
        return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a;
    return 0;
}

QImage BicubicResampler::resize(const QImage &source, const QSize &size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int sw = src.width();
    const int sh = src.height();
    const int tw = size.width();
    const int th = size.height();
    const auto horizontal = bicubicTapsFor(sw, tw);
    const auto vertical = bicubicTapsFor(sh, th);

    // Horizontal pass into a float buffer of sh x tw pixels, 4 channels.
    std::vector<float> middle(size_t(sh) * size_t(tw) * 4);
    for (int y = 0; y < sh; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < tw; ++x) {
            const BicubicTaps &t = horizontal[size_t(x)];
            double c[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const QRgb p = row[t.first + int(k)];
                const double w = t.weights[k];
                c[0] += w * qAlpha(p);
                c[1] += w * qRed(p);
                c[2] += w * qGreen(p);
                c[3] += w * qBlue(p);
            }
            float *out = &middle[(size_t(y) * size_t(tw) + size_t(x)) * 4];
            for (int ch = 0; ch < 4; ++ch)
                out[ch] = float(c[ch]);
        }
    }
    QImage result(tw, th, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < th; ++y) {
        const BicubicTaps &t = vertical[size_t(y)];
        auto *row = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < tw; ++x) {
            double c[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const float *in = &middle[(size_t(t.first + int(k)) * size_t(tw) + size_t(x)) * 4];
                for (int ch = 0; ch < 4; ++ch)
                    c[ch] += t.weights[k] * in[ch];
            }
            // The kernel's negative lobes overshoot: clamp, and keep colour within alpha.
            const int alpha = std::clamp(int(std::lround(c[0])), 0, 255);
            const auto channel = [alpha](double v) { return std::clamp(int(std::lround(v)), 0, alpha); };
            row[x] = qRgba(channel(c[1]), channel(c[2]), channel(c[3]), alpha);
        }
    }
    return result;
}
