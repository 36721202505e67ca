#pragma once

#include "config/app_icon_data.h"
#include "l10n/app_localizations.h"
#include "utils/group_channel_role.h"

#include <QString>
#include <optional>

// One channel looks the same everywhere: its icon by type, rules flag, group role and the
// display state the calling view decides.
struct ChannelIconOptions {
    std::optional<GroupChannelRole> groupRole;
    bool isActive = false;
    bool isEmphasized = false;
    bool isRulesChannel = false;
};

AppIconData resolveChannelIconByType(const QString &type, const ChannelIconOptions &options = {});

// Any channel record with a `type` field or `type()` getter; nothing else is read.
template <typename Channel>
AppIconData resolveChannelIcon(const Channel &channel, const ChannelIconOptions &options = {})
{
    if constexpr (requires { channel.type(); })
        return resolveChannelIconByType(channel.type(), options);
    else
        return resolveChannelIconByType(channel.type, options);
}

AppIconData groupChannelRoleIcon(GroupChannelRole role, bool isActive = false, bool duotoneWhenIdle = true);
QString groupChannelRoleLabel(const AppLocalizations &l10n, GroupChannelRole role);
