#include "views/common/image_cropper_math.h"

#include <algorithm>
#include <cmath>

namespace ImageCropperMath {

int displayMs(int codecMs)
{
    if (codecMs <= 15)
        return 66;
    return std::min(codecMs, 1000);
}

int previewMs(int displayMs)
{
    return std::clamp(displayMs, 30, 500);
}

int delayCentiseconds(double displayMs)
{
    return std::clamp(int(std::round(displayMs / 10.0)), 4, 100);
}

Timeline Timeline::fromDurations(const QList<int> &displayDurationsMs)
{
    Timeline t;
    double running = 0;
    for (int ms : displayDurationsMs) {
        t.durationsMs.append(ms);
        t.startSeconds.append(running);
        running += ms / 1000.0;
    }
    t.totalSeconds = std::max(running, 0.1);
    return t;
}

Window windowIndices(const Timeline &timeline, double trimStart, double trimEnd, bool coverFromStart, int coverIndex, int previewIndex)
{
    Window w;
    const int n = timeline.count();
    if (n <= 1) {
        w.coverIndex = coverFromStart ? 0 : std::clamp(coverIndex, 0, 0);
        return w;
    }
    for (int i = 0; i < n; ++i) {
        if (timeline.startSeconds[i] <= trimStart + 0.001)
            w.startIndex = i;
    }
    int end = -1;
    for (int i = 0; i < n; ++i) {
        if (timeline.startSeconds[i] + timeline.durationsMs[i] / 1000.0 <= trimEnd + 0.05)
            end = i;
    }
    w.endIndex = end < 0 ? n - 1 : end;
    if (w.endIndex < w.startIndex)
        w.endIndex = w.startIndex;
    w.coverIndex = coverFromStart ? w.startIndex : std::clamp(coverIndex, w.startIndex, w.endIndex);
    w.previewIndex = std::clamp(previewIndex, w.startIndex, w.endIndex);
    return w;
}

QPair<double, double> moveTrim(double a, double b, double oldStart, double oldEnd, double total)
{
    a = std::clamp(a, 0.0, total);
    b = std::clamp(b, 0.0, total);
    if (b - a < kMinWindowSeconds)
        b = std::min(total, a + kMinWindowSeconds);
    if (b - a > kMaxWindowSeconds) {
        if (std::abs(a - oldStart) > std::abs(b - oldEnd))
            b = std::min(total, a + kMaxWindowSeconds);
        else
            a = std::max(0.0, b - kMaxWindowSeconds);
    }
    return {a, b};
}

QSizeF cropSize(CropShape shape, double stageWidth)
{
    if (shape == CropShapes::Banner) {
        const double w = std::min(stageWidth - 16, 300.0);
        return {w, w / 3};
    }
    const double side = std::min(stageWidth - 32, 240.0);
    return {side, side};
}

double stageHeight(CropShape shape)
{
    return shape == CropShapes::Banner ? 210 : 280;
}

QSizeF turnedSize(QSizeF source, int quarterTurns)
{
    return (quarterTurns % 2) ? source.transposed() : source;
}

double coveringScale(QSizeF crop, QSizeF source, int quarterTurns)
{
    const QSizeF s = turnedSize(source, quarterTurns);
    if (s.width() <= 0 || s.height() <= 0)
        return 1.0;
    return std::max(crop.width() / s.width(), crop.height() / s.height());
}

QPointF clampOffset(QPointF offset, QSizeF crop, QSizeF source, int quarterTurns, double zoom)
{
    if (source.isEmpty())
        return offset;
    const QSizeF s = turnedSize(source, quarterTurns);
    const double scale = coveringScale(crop, source, quarterTurns) * zoom;
    const double mx = std::max(0.0, (s.width() * scale - crop.width()) / 2);
    const double my = std::max(0.0, (s.height() * scale - crop.height()) / 2);
    return {std::clamp(offset.x(), -mx, mx), std::clamp(offset.y(), -my, my)};
}

double wheelZoom(double zoom, double verticalDelta)
{
    return std::clamp(verticalDelta > 0 ? zoom - kWheelStep : zoom + kWheelStep, kMinZoom, kMaxZoom);
}

QTransform pictureTransform(QSizeF canvas, QSizeF crop, QSizeF source, QPointF offset, double zoom, int quarterTurns, double k)
{
    const double s = coveringScale(crop, source, quarterTurns) * zoom * k;
    QTransform t;
    t.translate(canvas.width() / 2 + k * offset.x(), canvas.height() / 2 + k * offset.y());
    t.rotate(90.0 * quarterTurns);
    t.scale(s, s);
    t.translate(-source.width() / 2, -source.height() / 2);
    return t;
}

QList<int> exportSelection(const Timeline &timeline, const Window &window)
{
    QList<int> selected;
    double sum = 0;
    for (int i = window.startIndex; i <= window.endIndex && i < timeline.count(); ++i) {
        sum += timeline.durationsMs[i] / 1000.0;
        if (sum > kExportCutSeconds && !selected.isEmpty())
            break;
        selected.append(i);
    }
    if (selected.isEmpty())
        selected.append(std::clamp(window.coverIndex, 0, std::max(timeline.count() - 1, 0)));
    const qsizetype j = selected.indexOf(window.coverIndex);
    if (j > 0)
        selected = selected.mid(j) + selected.mid(0, j);
    return selected;
}

QList<GifFrameChoice> groupForGif(const Timeline &timeline, const QList<int> &selection)
{
    QList<GifFrameChoice> out;
    const int n = int(selection.size());
    if (n <= kMaxGifFrames) {
        for (int index : selection)
            out.append({index, delayCentiseconds(timeline.durationsMs[index])});
        return out;
    }
    const double e = double(n) / kMaxGifFrames;
    for (int i = 0; i < kMaxGifFrames; ++i) {
        const int from = int(std::floor(i * e));
        const int to = std::max(from + 1, std::min(n, int(std::floor((i + 1) * e))));
        double ms = 0;
        for (int p = from; p < to; ++p)
            ms += timeline.durationsMs[selection[p]];
        out.append({selection[from], delayCentiseconds(ms)});
    }
    return out;
}

} // namespace ImageCropperMath
