#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

// The painted switch as one picture: the track, the thumb's blurred shadow and the thumb. A
// list of switch rows then costs one image per row instead of three rounded shapes, and the
// few resting looks are drawn once per process.
namespace SwitchImage {
struct Look {
    QColor track;
    QColor thumb;
    QColor shadow;
    double thumbLeft = 0;
    double thumbWidth = 0;
    bool operator==(const Look &) const = default;
};

// Where the picture lies around the 44 by 26 switch whose top-left corner is at the origin:
// it reaches past it on every side for the shadow.
QRectF bounds();

// The picture at `dpr` device pixels per logical pixel. `keep` stores it for the next caller
// with the same look (resting looks); a look in mid-animation is drawn and not kept.
QImage of(const Look &look, double dpr, bool keep);
} // namespace SwitchImage
