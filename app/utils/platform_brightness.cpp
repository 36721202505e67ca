#include "utils/platform_brightness.h"

#include <QPointer>

namespace {

QPointer<PlatformBrightness> &brightnessOverride()
{
    static QPointer<PlatformBrightness> source;
    return source;
}

} // namespace

PlatformBrightness &PlatformBrightness::current()
{
    if (PlatformBrightness *source = brightnessOverride())
        return *source;
    static const std::unique_ptr<PlatformBrightness> system = makeSystemPlatformBrightness();
    return *system;
}

void PlatformBrightness::setOverride(PlatformBrightness *source)
{
    brightnessOverride() = source;
}

void PlatformBrightness::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit changed();
}
