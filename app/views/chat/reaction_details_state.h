#pragma once

#include "korvel_app_export.h"
#include "models/member.h"
#include "models/message_reaction.h"
#include "models/user.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One tab of the sheet: every record with one reaction identity, in list order.
struct KORVEL_APP_EXPORT ReactionTabGroup {
    QString key;
    QString emoji;
    QList<MessageReaction> reactions;
};

// One person of the "All" tab: the identities they used in order of first use.
struct KORVEL_APP_EXPORT ReactionUserSummary {
    qint64 userId = 0;
    User user;
    std::optional<Member> member;
    QStringList keys;
    QStringList emojis;
};

// Who reacted to a message: the groups per reaction, the people of the "All" tab, the selected
// tab, and the sheet's own copy of the reactions, changed at once when the user reacts from
// the sheet (the store sends the change in the background).
class KORVEL_APP_EXPORT ReactionDetailsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QVariantList members READ memberList WRITE setMembers NOTIFY messageChanged)
    Q_PROPERTY(QString currentUserId READ currentUserIdText WRITE setCurrentUserIdText NOTIFY changed)
    Q_PROPERTY(QVariant currentUser READ currentUserValue WRITE setCurrentUserValue NOTIFY changed)
    Q_PROPERTY(QString initialEmoji MEMBER m_initialEmoji NOTIFY changed)
    // Whether the owner can add or remove reactions (it gave a toggle action).
    Q_PROPERTY(bool canReact MEMBER m_canReact NOTIFY changed)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString selectedKey READ selectedKeyText NOTIFY changed)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QVariantList allRows READ allRows NOTIFY changed)
    Q_PROPERTY(QVariantMap groupCard READ groupCard NOTIFY changed)
    Q_PROPERTY(QVariantList groupRows READ groupRows NOTIFY changed)

public:
    explicit ReactionDetailsState(QObject *parent = nullptr) : QObject(parent) {}

    // A new record of the same message keeps the selected tab while it still exists.
    void setReactions(qint64 messageId, const QList<MessageReaction> &reactions);
    void setMemberRecords(const QList<Member> &members);
    void setCurrentUser(std::optional<qint64> id, std::optional<User> user);
    void setInitialEmoji(const QString &emoji) { m_initialEmoji = emoji; }
    void setCanReact(bool on) { m_canReact = on; }

    const QList<MessageReaction> &reactions() const { return m_reactions; }
    const QList<ReactionTabGroup> &groups() const;
    const QList<ReactionUserSummary> &summaries() const;
    std::optional<QString> selected() const { return m_selectedKey; }
    User resolveUser(qint64 userId, const std::shared_ptr<const User> &recordUser, const std::optional<Member> &member) const;

    QVariant message() const { return m_message; }
    void setMessage(const QVariant &message);
    QVariantList memberList() const { return m_memberList; }
    void setMembers(const QVariantList &members);
    QString currentUserIdText() const { return m_currentUserId ? QString::number(*m_currentUserId) : QString(); }
    void setCurrentUserIdText(const QString &id);
    QVariant currentUserValue() const { return m_currentUser ? QVariant::fromValue(*m_currentUser) : QVariant(); }
    void setCurrentUserValue(const QVariant &user);

    int totalCount() const { return int(m_reactions.size()); }
    bool hasSelection() const { return m_selectedKey.has_value(); }
    QString selectedKeyText() const { return m_selectedKey.value_or(QString()); }
    QVariantList tabs() const;
    QVariantList allRows() const;
    QVariantMap groupCard() const;
    QVariantList groupRows() const;

    // A tab: the group's key, or "All".
    Q_INVOKABLE void selectKey(const QString &key);
    Q_INVOKABLE void selectAll();
    // The user's own reaction from the sheet: asks the owner, then changes the local copy.
    Q_INVOKABLE void toggleReaction(const QString &emoji, bool add);
    // The record of a reactor, for the owner's profile opener.
    Q_INVOKABLE QVariant userFor(const QString &userId) const;

signals:
    void messageChanged();
    void changed();
    void toggleRequested(const QString &emoji, bool add);

private:
    void sync(bool resetSelection);
    bool hasKey(const QString &key) const;
    QVariantMap personRow(const User &user, const std::optional<Member> &member) const;
    const ReactionTabGroup *selectedGroup() const;

    QVariant m_message;
    QVariantList m_memberList;
    qint64 m_messageId = 0;
    bool m_hasMessage = false;
    QList<MessageReaction> m_sourceReactions;
    QList<MessageReaction> m_reactions;
    QHash<qint64, Member> m_membersByUserId;
    std::optional<qint64> m_currentUserId;
    std::optional<User> m_currentUser;
    QString m_initialEmoji;
    bool m_canReact = false;
    std::optional<QString> m_selectedKey;
    mutable std::optional<QList<ReactionTabGroup>> m_groups;
    mutable std::optional<QList<ReactionUserSummary>> m_summaries;
};
