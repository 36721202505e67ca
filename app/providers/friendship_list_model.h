#pragma once

#include "korvel_app_export.h"
#include "models/friendship.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PresenceProvider;

// One list of the friends store (accepted friends, requests received, requests sent), each row
// a friendship shown as the other person. The store hands it whole lists; rows that stay keep
// their place and only changed rows, inserted runs and removed runs are reported.
class KORVEL_APP_EXPORT FriendshipListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The friends store owns its lists")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        FriendshipIdRole = Qt::UserRole + 1, // text
        UserIdRole,                          // the other person's id, text
        NameRole,                            // display name, else username
        UsernameRole,
        PresenceRole,                        // the presence store's status, else the record's
        RelationRole,                        // "accepted", "pending", ...
        FriendshipRole,                      // the whole record
    };
    Q_ENUM(Role)

    explicit FriendshipListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Friendship> &friendships() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    // `currentUserId` decides which side of a friendship is the other person.
    void assign(const QList<Friendship> &rows, qint64 currentUserId);
    // Statuses are read from this store, and every row is reported changed when it changes.
    void setPresence(PresenceProvider *presence);

signals:
    void countChanged();

private:
    friend struct KeyedRows;
    std::optional<User> otherPerson(const Friendship &f) const;

    QList<Friendship> m_rows;
    qint64 m_currentUserId = 0;
    QMetaObject::Connection m_presenceConnection;
    QPointer<PresenceProvider> m_presence;
};
