#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <optional>

// A text style: attributes left unset keep whatever the style is merged over. Sizes are
// logical pixels and may be fractional.
struct AppTextStyle {
    QStringList families;
    std::optional<double> size;
    std::optional<int> weight;
    std::optional<double> letterSpacing;
    std::optional<double> height;
    bool italic = false;
    QColor color;

    // The style as a QFont; fractional pixel sizes go through the point size of the screen's
    // logical resolution, which QFont keeps as a real number.
    QFont toFont() const;
    // Pixel size of a font whichever way its size was set; 0 when it carries none.
    static double pixelSizeOf(const QFont &font);
    static void setPixelSizeF(QFont &font, double pixels);
};
