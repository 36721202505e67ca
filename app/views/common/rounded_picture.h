#pragma once

#include "korvel_app_export.h"

#include <QImage>
#include <QRectF>

class QPainter;

// A picture drawn into a round or rounded shape by filling the shape with the picture as its
// brush: the edge is anti-aliased by the painter itself, so it looks the same in the software
// scene graph and under OpenGL, and needs no mask effect or shader.
class KORVEL_APP_EXPORT RoundedPicture {
public:
    // Any radius at or above half the box's shorter side gives a circle (an ellipse in a
    // non-square box); 0 or less a plain rectangle.
    static constexpr double kCircle = -1;

    // Paints `image` scaled to cover `box` (the overflow cropped, centred), clipped to the box
    // with corners of `radius` (kCircle: the inscribed ellipse).
    static void paint(QPainter &painter, const QImage &image, const QRectF &box, double radius);
    // The rectangle `image` covers when scaled to cover `box`, centred.
    static QRectF coverRect(const QSizeF &image, const QRectF &box);
};
