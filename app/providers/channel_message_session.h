#pragma once

#include "korvel_app_export.h"
#include "providers/channel_provider.h"
#include "providers/message_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AuthProvider;
class QJSEngine;
class QQmlEngine;

// The channel and message stores of the signed-in session: made when a user is signed in,
// bound to the session's socket, cleared and released at sign-out. Opens the academy the
// academy store selects and follows the selected channel with the message store, and gives views a plain
// readout of both (channels, newest messages, unread counts, who is typing).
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

    // Follows the session store's sign-in and sign-out; a second call with the same store does nothing.
    void bind(AuthProvider *auth);

    ChannelProvider *channels() const { return m_channels.get(); }
    MessageProvider *messages() const { return m_messages.get(); }
    MessageListModel *activeMessages() const;
    QString unreadSummary() const;
    QString typingSummary() const;

    Q_INVOKABLE void selectChannel(const QString &channelId);

signals:
    void storesChanged();
    void activeChanged();
    void readoutChanged();

private:
    explicit ChannelMessageSession(QObject *parent = nullptr);
    void onSessionChanged();
    void start();
    void stop();
    void followSelection();
    void followAcademyStore();
    void openSelectedAcademy();

    QPointer<AuthProvider> m_auth;
    std::unique_ptr<ChannelProvider> m_channels;
    std::unique_ptr<MessageProvider> m_messages;
    qint64 m_userId = 0;
    qint64 m_followedChannel = 0;
    QMetaObject::Connection m_academyConnection;
};
