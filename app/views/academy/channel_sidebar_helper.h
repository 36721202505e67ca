#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The channel sidebar's bridge for QML: the header's geometry, the academy menu and the
// category menu as menu entries, the member counts line and the rows under voice channels.
class KORVEL_APP_EXPORT ChannelSidebarHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE double titleBarHeight(double textScale, bool isMobile) const;
    Q_INVOKABLE double bannerHeight(bool isShortScreen) const;
    // {maxExtent, minExtent, bannerTop, bannerPictureHeight, bannerAnimates, shadowStrength,
    // shadowAlpha, shadowBlur, shadowOffset}.
    Q_INVOKABLE QVariantMap headerGeometry(double shrinkOffset, double bannerHeight, double titleBarHeight, bool hasBanner,
                                           bool overlapsContent, bool dark) const;

    // options: {isMobile, hasOnboarding, hasCreateChannel, hasCreateCategory, liveEventCount,
    // pendingGroupStep, pendingEventStep}. Answers {entries (popup entries, trailing kinds in
    // `trailing`: "", "progress", "dot", "events"), rows (sheet rows: value, label, icon,
    // tone, accent, trailing, divider)}.
    Q_INVOKABLE QVariantMap academyMenu(QObject *controller, const QVariantMap &options) const;
    // {min, max}.
    Q_INVOKABLE QVariantMap popupWidth(double overlayWidth, double blockWidth) const;
    // {online, total, visible, onlineText, totalText}.
    Q_INVOKABLE QVariantMap memberCounts(QObject *controller) const;

    // snapshot: the keys of CategoryMenuRules::Snapshot plus `groupName`. Answers popup entries
    // or, with `sheet`, sheet rows ({value, label, destructive, divider}).
    Q_INVOKABLE QVariantList categoryMenu(const QVariantMap &snapshot, bool sheet) const;
    Q_INVOKABLE bool copyCategoryId(const QString &categoryId) const;
    Q_INVOKABLE QString unreadBadgeText(int count) const;
    // Channel id to unread count over the selected academy's channels (absent for none).
    Q_INVOKABLE QVariantMap unreadCounts(QObject *controller) const;

    // {rows: [{key, userId, name, placeholder}], showsInvite, freePlaces (-1 for none)}.
    Q_INVOKABLE QVariantMap voiceRows(QObject *controller, const QString &channelId, const QStringList &names,
                                      int userLimit) const;
};
