#pragma once

#include <QColor>
#include <QString>

// A colour as #AARRGGBB, so a failed comparison reads like the palette's source.
inline QString hex(const QColor &c)
{
    return c.name(QColor::HexArgb).toUpper();
}
