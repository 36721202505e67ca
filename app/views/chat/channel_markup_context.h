#pragma once

#include "korvel_app_export.h"
#include "utils/markup/message_format_context.h"

#include "providers/auth_provider.h"
#include "providers/channel_provider.h"
#include "providers/member_provider.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The names a channel's messages and composer resolve markup with: the selected academy's
// members and channels and the signed-in user, taken from the stores. The lists are the stores'
// own (shared), so the formatting caches recognise them between calls. `revision` rises when
// any of them changed, for bindings that format text.
class KORVEL_APP_EXPORT ChannelMarkupContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *channelProvider READ channelProviderObject WRITE setChannelProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *memberProvider READ memberProviderObject WRITE setMemberProviderObject NOTIFY inputsChanged)
    Q_PROPERTY(QObject *authProvider READ authProviderObject WRITE setAuthProviderObject NOTIFY inputsChanged)
    // Member and Channel records, as the composer's controller takes them.
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    Q_PROPERTY(QVariantList channels READ channels NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit ChannelMarkupContext(QObject *parent = nullptr);

    QObject *channelProviderObject() const { return m_channels; }
    void setChannelProviderObject(QObject *object);
    QObject *memberProviderObject() const { return m_members; }
    void setMemberProviderObject(QObject *object);
    QObject *authProviderObject() const { return m_auth; }
    void setAuthProviderObject(QObject *object);

    QVariantList members() const;
    QVariantList channels() const;
    int revision() const { return m_revision; }

    const MessageFormatContext &context() const { return m_context; }

    // The message body after the formatting pre-pass, ready for MessageMarkdown.
    Q_INVOKABLE QString formatted(const QString &messageId, const QString &content) const;

    // Takes the lists from the stores again; reports a change only when one differs.
    Q_INVOKABLE void refresh();

signals:
    void inputsChanged();
    void changed();

private:
    template <typename T> void watch(QPointer<T> &field, T *provider);

    QPointer<ChannelProvider> m_channels;
    QPointer<MemberProvider> m_members;
    QPointer<AuthProvider> m_auth;
    MessageFormatContext m_context;
    int m_revision = 0;
};
