#include "views/academy/channel_tile_menu.h"

#include "l10n/app_localizations.h"

QList<ChannelTileMenu::Entry> ChannelTileMenu::entries(const Rights &r)
{
    QList<Entry> out;
    if (r.type == QLatin1String("voice") || r.type == QLatin1String("stage") || r.type == QLatin1String("queue"))
        out.append({QStringLiteral("invite_voice"), 58576, true, false});
    if (r.unreadCount >= 1)
        out.append({QStringLiteral("mark_read"), 57730, true, false});
    if (r.moveUp)
        out.append({QStringLiteral("move_up"), 57486, false, false});
    if (r.moveDown)
        out.append({QStringLiteral("move_down"), 57406, false, false});
    if (r.moveToCategory)
        out.append({QStringLiteral("move_to_cat"), 57930, false, false});
    if (r.edit)
        out.append({QStringLiteral("edit"), 57970, false, false});
    out.append({QStringLiteral("copy_id"), 57918, false, false});
    out.append({QStringLiteral("copy_mention"), 57516, false, false});
    if (r.remove) {
        out.append({QString(), 0, false, false});
        out.append({QStringLiteral("delete"), 58534, false, true});
    }
    return out;
}

QString ChannelTileMenu::label(const AppLocalizations &l10n, const QString &value, const QString &channelName)
{
    if (value == QLatin1String("invite_voice"))
        return l10n.inviteToChannelTitle(channelName);
    if (value == QLatin1String("mark_read"))
        return l10n.railMarkAsRead();
    if (value == QLatin1String("move_up"))
        return l10n.channelMoveUp();
    if (value == QLatin1String("move_down"))
        return l10n.channelMoveDown();
    if (value == QLatin1String("move_to_cat"))
        return l10n.channelMoveToCategory();
    if (value == QLatin1String("edit"))
        return l10n.channelEditAction();
    if (value == QLatin1String("copy_id"))
        return l10n.copyChannelId();
    if (value == QLatin1String("copy_mention"))
        return l10n.copyChannelMention();
    if (value == QLatin1String("delete"))
        return l10n.channelDeleteAction();
    return {};
}
