#pragma once

#include "korvel_app_export.h"
#include "models/dm_conversation.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The signed-in user's direct conversations in conversation order (row 0 the most recent).
// The direct-message store hands it each new list; the model reports the difference as row
// removals, moves, insertions and changes, so a view keeps its place and its delegates.
class KORVEL_APP_EXPORT DmConversationListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The direct-message store owns the conversation list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        PartnerIdRole = Qt::UserRole + 1, // text
        NameRole,                         // display name, else username; empty without a record
        UsernameRole,
        AvatarUrlRole,
        StatusRole,                       // the partner record's status text
        LastMessageRole,                  // content of the last message; empty when none
        LastMessageAtRole,                // QDateTime (UTC); invalid when unknown
        LastMessageMineRole,              // the signed-in user wrote the last message
        UnreadCountRole,                  // 0 when the signed-in user wrote the last message
        ConversationRole,                 // the whole record
    };
    Q_ENUM(Role)

    explicit DmConversationListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<DmConversation> &conversations() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    int indexOf(qint64 partnerId) const;

    // The unread counts read 0 for conversations this user wrote last in.
    void setCurrentUserId(qint64 userId);
    // Takes a whole new list (partner ids unique) and reports the difference row by row.
    void assign(const QList<DmConversation> &next);

signals:
    void countChanged();

private:
    QList<DmConversation> m_rows;
    qint64 m_currentUserId = 0;
};
