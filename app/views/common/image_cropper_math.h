#pragma once

#include "views/common/crop_shape.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

// The cropper's arithmetic: frame times, the kept window, framing geometry and how a window
// becomes GIF frames. Pure, so every rule is tested on its own.
namespace ImageCropperMath {

inline constexpr int kMaxDecodedFrames = 160;
inline constexpr int kMaxGifFrames = 110;
inline constexpr double kMaxWindowSeconds = 10.0;
inline constexpr double kMinWindowSeconds = 0.2;
inline constexpr double kExportCutSeconds = 10.05;
inline constexpr double kMinZoom = 1.0;
inline constexpr double kMaxZoom = 4.0;
inline constexpr double kWheelStep = 0.15;
inline constexpr double kMaxStageWidth = 350.0;

// A codec duration in ms to the frame's display time: 15 or less is 66, above 1000 is 1000.
int displayMs(int codecMs);
// The preview holds a frame 30..500 ms.
int previewMs(int displayMs);
// Hundredths of a second, halves away from zero, held to 4..100.
int delayCentiseconds(double displayMs);

struct Timeline {
    QList<int> durationsMs;
    QList<double> startSeconds;
    double totalSeconds = 0.1;

    static Timeline fromDurations(const QList<int> &displayDurationsMs);
    int count() const { return int(durationsMs.size()); }
};

struct Window {
    int startIndex = 0;
    int endIndex = 0;
    int coverIndex = 0;
    int previewIndex = 0;
};

// The window's frame indices for its times, with the cover and preview frames held inside it.
Window windowIndices(const Timeline &timeline, double trimStart, double trimEnd, bool coverFromStart, int coverIndex, int previewIndex);

// A move of the trim range to (a, b): at least 0.2 s, at most 10 s, the moved end leading.
QPair<double, double> moveTrim(double a, double b, double oldStart, double oldEnd, double total);

// The crop frame for a stage width.
QSizeF cropSize(CropShape shape, double stageWidth);
double stageHeight(CropShape shape);
// The picture's extent after the turns (width and height swap on odd turns).
QSizeF turnedSize(QSizeF source, int quarterTurns);
double coveringScale(QSizeF crop, QSizeF source, int quarterTurns);
// Keeps the picture covering the crop frame.
QPointF clampOffset(QPointF offset, QSizeF crop, QSizeF source, int quarterTurns, double zoom);
// A quarter turn clockwise moves the offset (x, y) to (-y, x).
inline QPointF turnOffset(QPointF offset) { return {-offset.y(), offset.x()}; }
double wheelZoom(double zoom, double verticalDelta);

// Where the source is drawn: on a canvas of `canvas` size, with the crop frame centred, scaled
// by k (output pixels per stage pixel; 1 on the stage).
QTransform pictureTransform(QSizeF canvas, QSizeF crop, QSizeF source, QPointF offset, double zoom, int quarterTurns, double k);

// Frames of the window that go into a GIF, cover frame first and wrapping round the window.
QList<int> exportSelection(const Timeline &timeline, const Window &window);

struct GifFrameChoice {
    int frameIndex = 0;
    int delayCentiseconds = 10;
};
// At most 110 frames: longer selections are thinned into groups with summed delays.
QList<GifFrameChoice> groupForGif(const Timeline &timeline, const QList<int> &selection);

} // namespace ImageCropperMath
