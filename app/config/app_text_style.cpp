#include "config/app_text_style.h"

#include "config/app_fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
double logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}
} // namespace

double AppTextStyle::pixelSizeOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    if (font.pointSizeF() > 0)
        return font.pointSizeF() * logicalDpi() / 72.0;
    return 0;
}

void AppTextStyle::setPixelSizeF(QFont &font, double pixels)
{
    font.setPointSizeF(pixels * 72.0 / logicalDpi());
}

QFont AppTextStyle::toFont() const
{
    QFont font;
    if (!families.isEmpty())
        font.setFamilies(AppFonts::withFileFamilies(families));
    if (size)
        setPixelSizeF(font, *size);
    if (weight)
        font.setWeight(QFont::Weight(*weight));
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    font.setItalic(italic);
    return font;
}
