#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// The move dialog's bridge: the snapshot the dialog shows (taken once, when it opens) and the
// move through the channel store, ending in a toast on the given item's window while that item
// is still shown.
class KORVEL_APP_EXPORT MoveChannelHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {channelName, channelType, showsInheritNotice, targets: [{catId ("" for none), name,
    // isPrivate, count, countLabel, isCurrent, hasGroup, groupName, groupColor}]}; empty when
    // the channel is unknown.
    Q_INVOKABLE QVariantMap snapshot(QObject *controller, const QString &channelId) const;
    // Moves the channel to catId ("" takes it out of every category); nothing for the current
    // category. The toast shows on `toastContext`'s window afterwards.
    Q_INVOKABLE void move(QObject *controller, const QString &channelId, const QString &catId, QQuickItem *toastContext) const;
};
