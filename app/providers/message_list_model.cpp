#include "providers/message_list_model.h"

MessageListModel::MessageListModel(qint64 channelId, QObject *parent) : QAbstractListModel(parent), m_channelId(channelId) {}

int MessageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Message &m = *m_messages.at(index.row());
    switch (role) {
    case MessageIdRole:
        return m.idText();
    case AuthorIdRole:
        return m.userIdText();
    case AuthorNameRole:
        if (!m.user)
            return QString();
        return m.user->displayName.isEmpty() ? m.user->username : m.user->displayName;
    case Qt::DisplayRole:
    case ContentRole:
        return m.content;
    case CreatedAtRole:
        return m.createdAt.toDateTime();
    case IsEditedRole:
        return m.isEdited;
    case ReplyToIdRole:
        return m.replyToIdText();
    case ReactionCountRole:
        return int(m.reactions.size());
    case MessageRole:
        return QVariant::fromValue(m);
    default:
        return {};
    }
}

QHash<int, QByteArray> MessageListModel::roleNames() const
{
    return {{MessageIdRole, "messageId"}, {AuthorIdRole, "authorId"}, {AuthorNameRole, "authorName"},
            {ContentRole, "content"},     {CreatedAtRole, "createdAt"}, {IsEditedRole, "isEdited"},
            {ReplyToIdRole, "replyToId"}, {ReactionCountRole, "reactionCount"}, {MessageRole, "message"}};
}

int MessageListModel::indexOf(qint64 messageId) const
{
    for (int i = 0; i < m_messages.size(); ++i) {
        if (m_messages[i]->id == messageId)
            return i;
    }
    return -1;
}

void MessageListModel::countId(qint64 id, int delta)
{
    const int n = m_ids.value(id) + delta;
    if (n > 0)
        m_ids.insert(id, n);
    else
        m_ids.remove(id);
}

void MessageListModel::prepend(const MessagePtr &message)
{
    countId(message->id, +1);
    beginInsertRows({}, 0, 0);
    m_messages.prepend(message);
    endInsertRows();
    emit countChanged();
}

void MessageListModel::append(const QList<MessagePtr> &older)
{
    if (older.isEmpty())
        return;
    const int first = int(m_messages.size());
    for (const MessagePtr &m : older)
        countId(m->id, +1);
    beginInsertRows({}, first, first + int(older.size()) - 1);
    m_messages += older;
    endInsertRows();
    emit countChanged();
}

void MessageListModel::replaceAt(int row, const MessagePtr &message)
{
    countId(m_messages[row]->id, -1);
    countId(message->id, +1);
    m_messages[row] = message;
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
}

void MessageListModel::removeAt(int row)
{
    countId(m_messages[row]->id, -1);
    beginRemoveRows({}, row, row);
    m_messages.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

void MessageListModel::truncate(int count)
{
    if (count >= m_messages.size())
        return;
    for (qsizetype i = count; i < m_messages.size(); ++i)
        countId(m_messages[i]->id, -1);
    beginRemoveRows({}, count, int(m_messages.size()) - 1);
    m_messages.resize(count);
    endRemoveRows();
    emit countChanged();
}

void MessageListModel::assign(const QList<MessagePtr> &next)
{
    m_ids.clear();
    for (const MessagePtr &m : next)
        countId(m->id, +1);
    const qsizetype oldSize = m_messages.size();
    qsizetype head = 0;
    while (head < m_messages.size() && head < next.size() && m_messages[head]->id == next[head]->id)
        ++head;
    qsizetype tail = 0;
    while (tail < m_messages.size() - head && tail < next.size() - head
           && m_messages[m_messages.size() - 1 - tail]->id == next[next.size() - 1 - tail]->id)
        ++tail;
    const qsizetype oldMiddle = m_messages.size() - head - tail;
    const qsizetype newMiddle = next.size() - head - tail;
    if (oldMiddle > 0) {
        beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
        m_messages.remove(head, oldMiddle);
        endRemoveRows();
    }
    if (newMiddle > 0) {
        beginInsertRows({}, int(head), int(head + newMiddle - 1));
        m_messages.insert(head, newMiddle, MessagePtr());
        for (qsizetype i = 0; i < newMiddle; ++i)
            m_messages[head + i] = next[head + i];
        endInsertRows();
    }
    // Kept rows whose record changed, reported as runs.
    qsizetype runStart = -1;
    for (qsizetype i = 0; i <= m_messages.size(); ++i) {
        const bool differs = i < m_messages.size() && m_messages[i] != next[i];
        if (differs) {
            m_messages[i] = next[i];
            if (runStart < 0)
                runStart = i;
        } else if (runStart >= 0) {
            emit dataChanged(index(int(runStart)), index(int(i - 1)));
            runStart = -1;
        }
    }
    if (m_messages.size() != oldSize)
        emit countChanged();
}

void MessageListModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void MessageListModel::setAtEnd(bool atEnd)
{
    if (m_atEnd == atEnd)
        return;
    m_atEnd = atEnd;
    emit atEndChanged();
}
