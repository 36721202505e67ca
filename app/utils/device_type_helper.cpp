#include "utils/device_type_helper.h"

#include "l10n/app_localizations.h"

QCoro::Task<QString> DeviceTypeHelper::init()
{
    co_return QStringLiteral("pc");
}

QString DeviceTypeHelper::normalize(const QString &text)
{
    const QString kind = text.trimmed().toLower();
    if (kind == QLatin1String("phone") || kind == QLatin1String("mobile") || kind == QLatin1String("smartphone"))
        return QStringLiteral("phone");
    if (kind == QLatin1String("tablet") || kind == QLatin1String("ipad"))
        return QStringLiteral("tablet");
    if (kind == QLatin1String("pc") || kind == QLatin1String("desktop") || kind == QLatin1String("laptop")
        || kind == QLatin1String("computer"))
        return QStringLiteral("pc");
    return QString();
}

AppIconData DeviceTypeHelper::icon(const QString &text)
{
    const QString kind = normalize(text);
    // The icon set's device-mobile, device-tablet and desktop glyphs.
    const uint code = kind == QLatin1String("phone") ? 0xE1E0 : kind == QLatin1String("tablet") ? 0xE1E6 : 0xE560;
    return AppIconData::fromCodePoint(code).withStyle(AppIconStyle::bold);
}

QString DeviceTypeHelper::tooltip(const QString &text, const AppLocalizations &l10n)
{
    const QString kind = normalize(text);
    if (kind == QLatin1String("phone"))
        return l10n.devicePhone();
    if (kind == QLatin1String("tablet"))
        return l10n.deviceTablet();
    if (kind == QLatin1String("pc"))
        return l10n.devicePc();
    return l10n.deviceUnknown();
}

QString DeviceTypeHelper::getTooltip(const QString &text) const
{
    return tooltip(text, AppLocalizations::current());
}
