#include "providers/friendship_list_model.h"

#include "providers/presence_provider.h"
#include "utils/keyed_rows.h"

FriendshipListModel::FriendshipListModel(QObject *parent) : QAbstractListModel(parent) {}

int FriendshipListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

std::optional<User> FriendshipListModel::otherPerson(const Friendship &f) const
{
    if (m_currentUserId > 0 && f.userId == m_currentUserId)
        return f.friendUser;
    if (m_currentUserId > 0 && f.friendId == m_currentUserId)
        return f.user;
    return f.friendUser ? f.friendUser : f.user;
}

QVariant FriendshipListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Friendship &f = m_rows.at(index.row());
    const std::optional<User> other = otherPerson(f);
    switch (role) {
    case FriendshipIdRole: return f.idText();
    case UserIdRole:
        if (other)
            return other->idText();
        return QString::number(m_currentUserId > 0 && f.userId == m_currentUserId ? f.friendId : f.userId);
    case Qt::DisplayRole:
    case NameRole: return other ? (other->displayName.isEmpty() ? other->username : other->displayName) : QString();
    case UsernameRole: return other ? other->username : QString();
    case PresenceRole: {
        const QString fallback = other ? other->status : QString();
        return other && m_presence ? m_presence->getStatus(other->id, fallback) : fallback;
    }
    case RelationRole: return f.status;
    case FriendshipRole: return QVariant::fromValue(f);
    default: return {};
    }
}

QHash<int, QByteArray> FriendshipListModel::roleNames() const
{
    return {{FriendshipIdRole, "friendshipId"}, {UserIdRole, "userId"},     {NameRole, "name"},
            {UsernameRole, "username"},         {PresenceRole, "presence"}, {RelationRole, "relation"},
            {FriendshipRole, "friendship"}};
}

void FriendshipListModel::assign(const QList<Friendship> &rows, qint64 currentUserId)
{
    const bool sideChanged = std::exchange(m_currentUserId, currentUserId) != currentUserId;
    const qsizetype before = m_rows.size();
    KeyedRows::sync(
        *this, m_rows, rows, [](const Friendship &f) { return f.id; },
        [sideChanged](const Friendship &a, const Friendship &b) {
            return !sideChanged && a.updatedAt == b.updatedAt && a.toJson().toJsonValue() == b.toJson().toJsonValue();
        });
    if (m_rows.size() != before)
        emit countChanged();
}

void FriendshipListModel::setPresence(PresenceProvider *presence)
{
    QObject::disconnect(m_presenceConnection);
    m_presence = presence;
    if (!presence)
        return;
    m_presenceConnection = connect(presence, &PresenceProvider::changed, this, [this] {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {PresenceRole});
    });
}
