#pragma once

#include "korvel_app_export.h"
#include "views/academy/channel_tile_style.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The channel row's bridge for QML: its look from its inputs (ChannelTileStyle in the current
// theme), the facts the sidebar reads of the stores for one channel, its menu entries, and the
// two copies, written from the id as a 64-bit integer.
class KORVEL_APP_EXPORT ChannelTileHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Inputs: the keys of ChannelTileStyle::Inputs (type, topic, liveEventTitle, isPrivate,
    // groupId, groupName, userLimit, selected, unreadCount, hasEditAction,
    // voiceParticipantCount, inThisVoiceRoom, isMobile, categoryIsPrivate, categoryName,
    // onboardingTarget, rulesChannel, groupColor, inOwnGroupCategory, assignmentsChannel,
    // groupRole ("assignments", "announcements", "events"), pendingAssignments, hovered,
    // focused). `themeName` only makes a binding re-read on a theme change.
    Q_INVOKABLE QVariantMap look(const QVariantMap &inputs, const QString &themeName = QString()) const;
    static ChannelTileStyle::Inputs inputsFrom(const QVariantMap &inputs);
    // The look's map in the current theme and language.
    static QVariantMap lookOf(const ChannelTileStyle::Inputs &inputs);
    // "assignments", "announcements" or "events"; none for anything else.
    static std::optional<GroupChannelRole> roleFromText(const QString &text);
    // What the stores of a MainWindowController say of one channel (the row's data inputs).
    Q_INVOKABLE QVariantMap rowFacts(QObject *controller, const QString &channelId) const;
    // Menu maps for AppContextMenu: rights keys type, unreadCount, moveUp, moveDown,
    // moveToCategory, edit, remove.
    Q_INVOKABLE QVariantList menu(const QVariantMap &rights, const QString &channelName) const;
    // Marks the channel read in the controller's message store.
    Q_INVOKABLE void markRead(QObject *controller, const QString &channelId) const;
    Q_INVOKABLE QString inviteLabel(const QString &type) const;
    // Both refuse anything that is not a positive 64-bit id.
    Q_INVOKABLE bool copyId(const QString &channelId) const;
    Q_INVOKABLE bool copyMention(const QString &channelId) const;
};
