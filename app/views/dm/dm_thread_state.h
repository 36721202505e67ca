#pragma once

#include "korvel_app_export.h"
#include "models/message.h"
#include "models/user.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AuthProvider;
class DmProvider;
class FriendshipProvider;

// What the open direct conversation shows, from the stores: the partner, whether the first page
// is still loading, whether the user may write, the partner's typing and the replied messages.
// Ids reach QML as text.
class KORVEL_APP_EXPORT DmThreadState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *dmProvider READ dmProviderObject WRITE setDmProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *friendshipProvider READ friendshipProviderObject WRITE setFriendshipProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *authProvider READ authProviderObject WRITE setAuthProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QString partnerId READ partnerIdText WRITE setPartnerIdText NOTIFY inputsChanged)

    Q_PROPERTY(QString conversationKey READ conversationKey NOTIFY inputsChanged)
    Q_PROPERTY(QString selfId READ selfId NOTIFY changed)
    Q_PROPERTY(bool partnerPresent READ partnerPresent NOTIFY changed)
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY changed)
    Q_PROPERTY(QString listState READ listState NOTIFY changed)
    Q_PROPERTY(QString listIdentity READ listIdentity NOTIFY changed)
    Q_PROPERTY(bool interactionAllowed READ interactionAllowed NOTIFY changed)
    Q_PROPERTY(QString readOnlyNotice READ readOnlyNotice NOTIFY changed)
    Q_PROPERTY(bool partnerTyping READ partnerTyping NOTIFY typingChanged)

public:
    explicit DmThreadState(QObject *parent = nullptr);

    QObject *dmProviderObject() const;
    void setDmProviderObject(QObject *value);
    QObject *friendshipProviderObject() const;
    void setFriendshipProviderObject(QObject *value);
    QObject *authProviderObject() const;
    void setAuthProviderObject(QObject *value);
    QString partnerIdText() const { return m_partnerId > 0 ? QString::number(m_partnerId) : QString(); }
    void setPartnerIdText(const QString &value);

    QString conversationKey() const;
    QString selfId() const;
    // The conversation list's record of the partner, else the friend's; none when unknown.
    std::optional<User> partner() const;
    bool partnerPresent() const { return partner().has_value(); }
    QString partnerName() const;
    // "loading" while the first page loads with nothing cached, "empty", or "messages".
    QString listState() const;
    QString listIdentity() const;
    // Restricted users, deleted partners and blocked partners only read.
    bool interactionAllowed() const { return readOnlyNotice().isEmpty(); }
    QString readOnlyNotice() const;
    bool partnerTyping() const;

    // The message a bubble quotes: its embedded reply, else the loaded one it names.
    Q_INVOKABLE QVariant repliedMessageFor(const QString &messageId) const;
    // The replied author's name for the reply bar.
    Q_INVOKABLE QString replyNameFor(const QString &messageId) const;

    // Who is blocked; the moderation service unless a test says.
    std::function<bool(qint64 userId)> isBlocked;

signals:
    void inputsChanged();
    void changed();
    void typingChanged();

private:
    void connectStores();
    std::optional<Message> findMessage(qint64 id) const;
    QString authorNameOf(const Message &message) const;

    QPointer<DmProvider> m_dms;
    QPointer<FriendshipProvider> m_friendships;
    QPointer<AuthProvider> m_auth;
    qint64 m_partnerId = 0;
    QList<QMetaObject::Connection> m_connections;
};
