#include "providers/dm_conversation_list_model.h"

#include "providers/dm_conversation_merge.h"

#include <QSet>

namespace {

// Whether a row shows the same thing for both records (every role reads only these fields).
bool dmRowLooksSame(const DmConversation &a, const DmConversation &b)
{
    if (a.unreadCount != b.unreadCount || a.lastMessageAt != b.lastMessageAt || a.recipient.has_value() != b.recipient.has_value()
        || a.lastMessage.has_value() != b.lastMessage.has_value())
        return false;
    if (a.recipient
        && (a.recipient->displayName != b.recipient->displayName || a.recipient->username != b.recipient->username
            || a.recipient->avatarUrl != b.recipient->avatarUrl || a.recipient->status != b.recipient->status))
        return false;
    if (a.lastMessage
        && (a.lastMessage->id != b.lastMessage->id || a.lastMessage->content != b.lastMessage->content
            || a.lastMessage->updatedAt != b.lastMessage->updatedAt || a.lastMessage->userId != b.lastMessage->userId))
        return false;
    return true;
}

} // namespace

DmConversationListModel::DmConversationListModel(QObject *parent) : QAbstractListModel(parent) {}

int DmConversationListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DmConversationListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DmConversation &c = m_rows.at(index.row());
    const bool mine = c.lastMessage && DmConversationMerge::sentBy(*c.lastMessage, m_currentUserId);
    switch (role) {
    case PartnerIdRole:
        return c.partnerIdText();
    case Qt::DisplayRole:
    case NameRole:
        if (!c.recipient)
            return QString();
        return c.recipient->displayName.isEmpty() ? c.recipient->username : c.recipient->displayName;
    case UsernameRole:
        return c.recipient ? c.recipient->username : QString();
    case AvatarUrlRole:
        return c.recipient ? c.recipient->avatarUrl : QString();
    case StatusRole:
        return c.recipient ? c.recipient->status : QString();
    case LastMessageRole:
        return c.lastMessage ? c.lastMessage->content : QString();
    case LastMessageAtRole: {
        const std::optional<Timestamp> at = DmConversationMerge::knownTime(c);
        return at ? at->toDateTime() : QDateTime();
    }
    case LastMessageMineRole:
        return mine;
    case UnreadCountRole:
        return mine ? 0 : c.unreadCountInt();
    case ConversationRole:
        return QVariant::fromValue(c);
    default:
        return {};
    }
}

QHash<int, QByteArray> DmConversationListModel::roleNames() const
{
    return {{PartnerIdRole, "partnerId"},         {NameRole, "name"},
            {UsernameRole, "username"},           {AvatarUrlRole, "avatarUrl"},
            {StatusRole, "status"},               {LastMessageRole, "lastMessage"},
            {LastMessageAtRole, "lastMessageAt"}, {LastMessageMineRole, "lastMessageMine"},
            {UnreadCountRole, "unreadCount"},     {ConversationRole, "conversation"}};
}

int DmConversationListModel::indexOf(qint64 partnerId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].partnerId == partnerId)
            return i;
    }
    return -1;
}

void DmConversationListModel::setCurrentUserId(qint64 userId)
{
    if (userId == m_currentUserId)
        return;
    m_currentUserId = userId;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {UnreadCountRole, LastMessageMineRole});
}

void DmConversationListModel::assign(const QList<DmConversation> &next)
{
    const qsizetype oldSize = m_rows.size();
    QSet<qint64> wanted;
    wanted.reserve(next.size());
    for (const DmConversation &c : next)
        wanted.insert(c.partnerId);

    // Rows that go, bottom up, a run at a time.
    for (qsizetype row = m_rows.size() - 1; row >= 0;) {
        if (wanted.contains(m_rows[row].partnerId)) {
            --row;
            continue;
        }
        qsizetype first = row;
        while (first > 0 && !wanted.contains(m_rows[first - 1].partnerId))
            --first;
        beginRemoveRows({}, int(first), int(row));
        m_rows.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }

    QSet<qint64> held;
    held.reserve(m_rows.size());
    for (const DmConversation &c : std::as_const(m_rows))
        held.insert(c.partnerId);

    // Every remaining row is wanted: walk the new order, moving held rows up and inserting new
    // ones in runs.
    for (qsizetype i = 0; i < next.size(); ++i) {
        const qint64 key = next[i].partnerId;
        if (!held.contains(key)) {
            qsizetype end = i + 1;
            while (end < next.size() && !held.contains(next[end].partnerId))
                ++end;
            beginInsertRows({}, int(i), int(end - 1));
            m_rows.insert(i, end - i, DmConversation());
            for (qsizetype k = i; k < end; ++k) {
                m_rows[k] = next[k];
                held.insert(next[k].partnerId);
            }
            endInsertRows();
            i = end - 1;
            continue;
        }
        if (i >= m_rows.size() || m_rows[i].partnerId != key) {
            qsizetype from = i + 1;
            while (from < m_rows.size() && m_rows[from].partnerId != key)
                ++from;
            if (from >= m_rows.size()) {
                // A partner listed twice: its second row is new.
                beginInsertRows({}, int(i), int(i));
                m_rows.insert(i, next[i]);
                endInsertRows();
                continue;
            }
            beginMoveRows({}, int(from), int(from), {}, int(i));
            m_rows.move(from, i);
            endMoveRows();
        }
        const bool same = dmRowLooksSame(m_rows[i], next[i]);
        m_rows[i] = next[i];
        if (!same)
            emit dataChanged(index(int(i)), index(int(i)));
    }
    if (m_rows.size() > next.size()) {
        beginRemoveRows({}, int(next.size()), int(m_rows.size()) - 1);
        m_rows.resize(next.size());
        endRemoveRows();
    }
    if (m_rows.size() != oldSize)
        emit countChanged();
}
