#include "utils/channel_icons.h"

namespace {
AppIconData icon(char32_t glyph, AppIconStyle style)
{
    return AppIconData::fromCodePoints(glyph, glyph, glyph).withStyle(style);
}

char32_t roleGlyph(GroupChannelRole role)
{
    switch (role) {
    case GroupChannelRole::assignments:
        return 0xE17E;
    case GroupChannelRole::announcements:
        return 0xE324;
    case GroupChannelRole::events:
        break;
    }
    return 0xE7B4;
}
} // namespace

AppIconData resolveChannelIconByType(const QString &type, const ChannelIconOptions &options)
{
    if (options.isRulesChannel)
        return icon(0xE40C, AppIconStyle::bold);
    if (options.groupRole)
        return groupChannelRoleIcon(*options.groupRole, options.isActive, true);

    char32_t glyph = 0;
    if (type == QLatin1String("voice"))
        glyph = 0xE44A;
    else if (type == QLatin1String("stage"))
        glyph = 0xE0F2;
    else if (type == QLatin1String("queue"))
        glyph = 0xE2B8;
    else if (type == QLatin1String("announcement"))
        glyph = 0xE324;
    else if (type == QLatin1String("forum"))
        glyph = 0xE17E;
    else if (type == QLatin1String("video"))
        return icon(0xE4DA, AppIconStyle::bold);
    else
        return icon(0xE2A2, AppIconStyle::bold);

    const AppIconStyle style = options.isActive ? AppIconStyle::fill
        : options.isEmphasized                  ? AppIconStyle::duotone
                                                : AppIconStyle::bold;
    return icon(glyph, style);
}

AppIconData groupChannelRoleIcon(GroupChannelRole role, bool isActive, bool duotoneWhenIdle)
{
    const AppIconStyle style = isActive ? AppIconStyle::fill : duotoneWhenIdle ? AppIconStyle::duotone : AppIconStyle::regular;
    return icon(roleGlyph(role), style);
}

QString groupChannelRoleLabel(const AppLocalizations &l10n, GroupChannelRole role)
{
    switch (role) {
    case GroupChannelRole::assignments:
        return l10n.teachingTabHomework();
    case GroupChannelRole::announcements:
        return l10n.groupChannelRoleAnnouncements();
    case GroupChannelRole::events:
        break;
    }
    return l10n.groupEventsTab();
}
