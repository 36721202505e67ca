#pragma once

#include "korvel_app_export.h"
#include "views/chat/channel_pane_rules.h"

#include "providers/academy_provider.h"
#include "providers/auth_provider.h"
#include "providers/channel_provider.h"
#include "providers/member_provider.h"
#include "providers/message_provider.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The channel pane's view of the stores: what fills the pane and its message area, the selected
// channel, what the signed-in user may do there, and who else is typing. It recomputes when a
// store notifies and reports a change only when a value it shows changed. Ids are text. A store
// input that is not the store it names reads as none.
class KORVEL_APP_EXPORT ChannelPaneState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *academyProvider READ academyProviderObject WRITE setAcademyProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *channelProvider READ channelProviderObject WRITE setChannelProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *messageProvider READ messageProviderObject WRITE setMessageProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *memberProvider READ memberProviderObject WRITE setMemberProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *authProvider READ authProviderObject WRITE setAuthProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY inputsChanged)
    Q_PROPERTY(bool searchOpen READ searchOpen WRITE setSearchOpen NOTIFY inputsChanged)

    // "loading", "noAcademy", "noneSelected", "voiceSearch", "stage", "queue", "voice", "column".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString contentIdentity READ contentIdentity NOTIFY changed)
    // "loading", "empty", "messages" (the channel column's message area).
    Q_PROPERTY(QString listState READ listState NOTIFY changed)
    Q_PROPERTY(QString listIdentity READ listIdentity NOTIFY changed)
    Q_PROPERTY(QVariant channel READ channel NOTIFY changed)
    Q_PROPERTY(QString channelId READ channelId NOTIFY changed)
    Q_PROPERTY(QString channelName READ channelName NOTIFY changed)
    Q_PROPERTY(QString channelType READ channelType NOTIFY changed)
    Q_PROPERTY(QString academyId READ academyId NOTIFY changed)
    Q_PROPERTY(QString conversationKey READ conversationKey NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(bool canAttach READ canAttach NOTIFY changed)
    Q_PROPERTY(bool canManageMessages READ canManageMessages NOTIFY changed)
    Q_PROPERTY(bool isRestricted READ isRestricted NOTIFY changed)
    Q_PROPERTY(int slowmodeSeconds READ slowmodeSeconds NOTIFY changed)
    // The academy owner, and anyone who administers, manages channels or manages messages.
    Q_PROPERTY(bool canBypassSlowmode READ canBypassSlowmode NOTIFY changed)
    Q_PROPERTY(bool isAcademyOwnerSelf READ isAcademyOwnerSelf NOTIFY changed)
    Q_PROPERTY(QString academyOwnerId READ academyOwnerId NOTIFY changed)
    Q_PROPERTY(bool dropEnabled READ dropEnabled NOTIFY changed)
    Q_PROPERTY(QString selfId READ selfId NOTIFY changed)
    // Others typing: each {id, name (empty when unknown), user (or undefined)}.
    Q_PROPERTY(QVariantList typingEntries READ typingEntries NOTIFY typingChanged)
    // "idle", "one", "two", "several".
    Q_PROPERTY(QString typingForm READ typingForm NOTIFY typingChanged)

public:
    explicit ChannelPaneState(QObject *parent = nullptr);

    AcademyProvider *academyProvider() const { return m_academies; }
    void setAcademyProvider(AcademyProvider *provider);
    QObject *academyProviderObject() const { return academyProvider(); }
    void setAcademyProviderObject(QObject *object) { setAcademyProvider(qobject_cast<AcademyProvider *>(object)); }
    ChannelProvider *channelProvider() const { return m_channels; }
    void setChannelProvider(ChannelProvider *provider);
    QObject *channelProviderObject() const { return channelProvider(); }
    void setChannelProviderObject(QObject *object) { setChannelProvider(qobject_cast<ChannelProvider *>(object)); }
    MessageProvider *messageProvider() const { return m_messages; }
    void setMessageProvider(MessageProvider *provider);
    QObject *messageProviderObject() const { return messageProvider(); }
    void setMessageProviderObject(QObject *object) { setMessageProvider(qobject_cast<MessageProvider *>(object)); }
    MemberProvider *memberProvider() const { return m_members; }
    void setMemberProvider(MemberProvider *provider);
    QObject *memberProviderObject() const { return memberProvider(); }
    void setMemberProviderObject(QObject *object) { setMemberProvider(qobject_cast<MemberProvider *>(object)); }
    AuthProvider *authProvider() const { return m_auth; }
    void setAuthProvider(AuthProvider *provider);
    QObject *authProviderObject() const { return authProvider(); }
    void setAuthProviderObject(QObject *object) { setAuthProvider(qobject_cast<AuthProvider *>(object)); }
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    bool searchOpen() const { return m_searchOpen; }
    void setSearchOpen(bool open);

    QString content() const { return m_view.content; }
    QString contentIdentity() const { return m_view.contentIdentity; }
    QString listState() const { return m_view.listState; }
    QString listIdentity() const { return m_view.listIdentity; }
    QVariant channel() const { return m_view.channel; }
    QString channelId() const { return m_view.channelId; }
    QString channelName() const { return m_view.channelName; }
    QString channelType() const { return m_view.channelType; }
    QString academyId() const { return m_view.academyId; }
    QString conversationKey() const { return m_view.conversationKey; }
    bool canSend() const { return m_view.canSend; }
    bool canAttach() const { return m_view.canAttach; }
    bool canManageMessages() const { return m_view.canManageMessages; }
    bool isRestricted() const { return m_view.isRestricted; }
    bool isAcademyOwnerSelf() const { return m_view.isOwner; }
    int slowmodeSeconds() const { return m_view.slowmodeSeconds; }
    bool canBypassSlowmode() const { return m_view.canBypassSlowmode; }
    QString academyOwnerId() const { return m_view.academyOwnerId; }
    bool dropEnabled() const { return m_view.canSend && m_view.canAttach && !m_view.isRestricted; }
    QString selfId() const { return m_view.selfId; }
    QVariantList typingEntries() const { return m_typingEntries; }
    QString typingForm() const { return m_typingForm; }

    // The message a loaded message replies to, as {id, authorName, content}: the quoted copy the
    // server sent, else the loaded message with that id; undefined when neither is at hand.
    Q_INVOKABLE QVariant repliedMessageFor(const QString &messageId) const;
    // The name the reply bar shows for a loaded message's author: their member name in the
    // channel's academy, else the signed-in user's name for their own message, else the name the
    // message carries; empty when none is known.
    Q_INVOKABLE QString replyNameFor(const QString &messageId) const;
    // The desktop search panel's height in a window of height H with a bottom inset I.
    Q_INVOKABLE static double desktopSearchHeight(double windowHeight, double bottomInset)
    {
        return ChannelPaneRules::desktopSearchHeight(windowHeight, bottomInset);
    }

    // Recomputes from the stores now.
    Q_INVOKABLE void refresh();

signals:
    void inputsChanged();
    void changed();
    void typingChanged();

private:
    struct View {
        QString content, contentIdentity, listState, listIdentity;
        QVariant channel;
        QString channelId, channelName, channelType, academyId, conversationKey, selfId, academyOwnerId;
        bool canSend = false, canAttach = false, canManageMessages = false, isRestricted = false, isOwner = false;
        int slowmodeSeconds = 0;
        bool canBypassSlowmode = false;
        // The channel record itself has no equality; what the pane shows of it is compared.
        bool sameAs(const View &o) const
        {
            return content == o.content && contentIdentity == o.contentIdentity && listState == o.listState
                && listIdentity == o.listIdentity && channelId == o.channelId && channelName == o.channelName
                && channelType == o.channelType && academyId == o.academyId && conversationKey == o.conversationKey
                && selfId == o.selfId && academyOwnerId == o.academyOwnerId && canSend == o.canSend && canAttach == o.canAttach
                && canManageMessages == o.canManageMessages && isRestricted == o.isRestricted && isOwner == o.isOwner
                && slowmodeSeconds == o.slowmodeSeconds && canBypassSlowmode == o.canBypassSlowmode;
        }
    };
    template <typename T> void watch(QPointer<T> &field, T *provider);
    void refreshTyping();

    QPointer<AcademyProvider> m_academies;
    QPointer<ChannelProvider> m_channels;
    QPointer<MessageProvider> m_messages;
    QPointer<MemberProvider> m_members;
    QPointer<AuthProvider> m_auth;
    QMetaObject::Connection m_typingConnection;
    bool m_embedded = false;
    bool m_searchOpen = false;
    View m_view;
    QVariantList m_typingEntries;
    QStringList m_typingSignature;
    QString m_typingForm = QStringLiteral("idle");
};
