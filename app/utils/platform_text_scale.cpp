#include "utils/platform_text_scale.h"

#include <QPointer>
#include <cmath>

namespace {

QPointer<PlatformTextScale> &textScaleOverride()
{
    static QPointer<PlatformTextScale> source;
    return source;
}

constexpr double kLowestTextScale = 0.5;
constexpr double kHighestTextScale = 3.0;

} // namespace

PlatformTextScale &PlatformTextScale::current()
{
    if (PlatformTextScale *source = textScaleOverride())
        return *source;
    static const std::unique_ptr<PlatformTextScale> system = makeSystemPlatformTextScale();
    return *system;
}

void PlatformTextScale::setOverride(PlatformTextScale *source)
{
    textScaleOverride() = source;
}

double PlatformTextScale::factorFromSetting(const QVariant &value, bool percent)
{
    bool ok = false;
    double factor = value.toDouble(&ok);
    if (!ok || !std::isfinite(factor))
        return 1.0;
    if (percent)
        factor /= 100.0;
    // A broken or hostile setting must not make the interface unusable.
    if (factor < kLowestTextScale || factor > kHighestTextScale)
        return 1.0;
    return factor;
}

void PlatformTextScale::setFactor(double factor)
{
    if (qFuzzyCompare(m_factor, factor))
        return;
    m_factor = factor;
    emit changed();
}
