#pragma once

#include "korvel_app_export.h"

#include <QImage>
#include <QSize>

// Cubic resampling (the Keys kernel, a = -0.5), separable, in premultiplied ARGB. When
// shrinking, the kernel is widened by the scale factor so every source pixel counts (no
// aliasing); when enlarging it interpolates between the four neighbours. Qt's own smooth
// scaling is bilinear, hence this.
class KORVEL_APP_EXPORT BicubicResampler {
public:
    // The Keys cubic kernel at distance x.
    static double kernel(double x);
    // A null image or an empty size gives a null image.
    static QImage resize(const QImage &source, const QSize &size);
};
