#include "views/common/swipe_back_item_ids.h"

namespace {
QString withId(const char *prefix, const QString &idText)
{
    bool ok = false;
    const qint64 id = idText.trimmed().toLongLong(&ok, 10);
    return ok ? QLatin1String(prefix) + QString::number(id) : QString();
}
} // namespace

QString SwipeBackItemIds::dm(qint64 userId)
{
    return QStringLiteral("mobile_dm_") + QString::number(userId);
}

QString SwipeBackItemIds::channel(qint64 channelId)
{
    return QStringLiteral("mobile_channel_") + QString::number(channelId);
}

QString SwipeBackItemIds::dm(const QString &userId)
{
    return withId("mobile_dm_", userId);
}

QString SwipeBackItemIds::channel(const QString &channelId)
{
    return withId("mobile_channel_", channelId);
}

QString SwipeBackItemIds::profileSection(const QString &key)
{
    return QStringLiteral("mobile_profile_") + key;
}

QString SwipeBackItemIds::academySetting(const QString &key)
{
    return QStringLiteral("mobile_academy_setting_") + key;
}

QString SwipeBackItemIds::userSetting(const QString &key)
{
    return QStringLiteral("mobile_user_setting_") + key;
}
