#pragma once

#include "korvel_app_export.h"
#include "providers/channel_provider.h"
#include "providers/message_provider.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The channel and message stores of the live main window for views outside it, with a plain
// readout of both (the selected channel's newest messages, unread counts, who is typing); null
// while no main window is shown. Choosing a channel or an academy here goes through the main
// window, which owns the stores.
class KORVEL_APP_EXPORT ChannelMessageSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ChannelProvider *channels READ channels NOTIFY storesChanged)
    Q_PROPERTY(MessageProvider *messages READ messages NOTIFY storesChanged)
    Q_PROPERTY(MessageListModel *activeMessages READ activeMessages NOTIFY activeChanged)
    Q_PROPERTY(QString unreadSummary READ unreadSummary NOTIFY readoutChanged)
    Q_PROPERTY(QString typingSummary READ typingSummary NOTIFY readoutChanged)

public:
    static ChannelMessageSession &instance();
    static ChannelMessageSession *create(QQmlEngine *, QJSEngine *);

    ChannelProvider *channels() const;
    MessageProvider *messages() const;
    MessageListModel *activeMessages() const;
    QString unreadSummary() const;
    QString typingSummary() const;

    Q_INVOKABLE void selectChannel(const QString &channelId);

signals:
    void storesChanged();
    void activeChanged();
    void readoutChanged();

private slots:
    void followCurrentWindow();

private:
    explicit ChannelMessageSession(QObject *parent = nullptr);
    void followStores();
    void onChannelsChanged();
    void openAcademyChosenElsewhere();
    qint64 selectedChannelId() const;

    QList<QMetaObject::Connection> m_connections;
    qint64 m_followedChannel = 0;
};
