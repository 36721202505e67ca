#include "utils/app_clock.h"

namespace {
std::function<QDateTime()> &overrideFn()
{
    static std::function<QDateTime()> fn;
    return fn;
}
} // namespace

QDateTime AppClock::nowUtc()
{
    if (const auto &fn = overrideFn())
        return fn().toUTC();
    return QDateTime::currentDateTimeUtc();
}

void AppClock::setOverride(std::function<QDateTime()> now)
{
    overrideFn() = std::move(now);
}
