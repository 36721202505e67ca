#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The ids that tie a swipe-back pane to the list item that opened it. QML hands record ids over
// as text (JavaScript numbers lose 64-bit ids); text that is no whole number gives an empty id,
// which highlights nothing.
class SwipeBackItemIds : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SwipeBackItemIds(QObject *parent = nullptr) : QObject(parent) {}

    static QString dm(qint64 userId);
    static QString channel(qint64 channelId);
    Q_INVOKABLE static QString dm(const QString &userId);
    Q_INVOKABLE static QString channel(const QString &channelId);
    // Section keys are used unchanged.
    Q_INVOKABLE static QString profileSection(const QString &key);
    Q_INVOKABLE static QString academySetting(const QString &key);
    Q_INVOKABLE static QString userSetting(const QString &key);
    // The main window's system-notification pane.
    Q_INVOKABLE static QString systemNotifications() { return QStringLiteral("mobile_sys_notif"); }
};
