#include "views/chat/message_grouping_proxy.h"

#include "providers/message_list_model.h"
#include "views/chat/message_list_rules.h"

MessageGroupingProxy::MessageGroupingProxy(QObject *parent) : QIdentityProxyModel(parent) {}

void MessageGroupingProxy::setMessages(MessageListModel *messages)
{
    if (messages == m_messages)
        return;
    if (m_messages)
        disconnect(m_messages, nullptr, this, nullptr);
    m_messages = messages;
    setSourceModel(messages);
    if (messages) {
        // Connected after the base class, so the rows have already moved in this model.
        connect(messages, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &parent, int first, int) { if (!parent.isValid()) touchRow(first - 1); });
        connect(messages, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &parent, int first, int) { if (!parent.isValid()) touchRow(first - 1); });
        connect(messages, &QAbstractItemModel::dataChanged, this, &MessageGroupingProxy::onSourceDataChanged);
        connect(messages, &MessageListModel::atEndChanged, this, [this] { touchRow(rowCount() - 1); });
    }
    emit messagesChanged();
}

void MessageGroupingProxy::onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                               const QList<int> &roles)
{
    // A change limited to other roles says nothing of ours for the changed rows themselves.
    if (!roles.isEmpty() && !roles.contains(MessageListModel::CreatedAtRole) && !roles.contains(MessageListModel::AuthorIdRole)
        && !roles.contains(MessageListModel::MessageRole))
        return;
    if (!roles.isEmpty())
        emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 0), {GroupStartRole, DateDividerRole});
    touchRow(topLeft.row() - 1);
}

void MessageGroupingProxy::touchRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {GroupStartRole, DateDividerRole});
}

QVariant MessageGroupingProxy::data(const QModelIndex &index, int role) const
{
    if (role != GroupStartRole && role != DateDividerRole)
        return QIdentityProxyModel::data(index, role);
    if (!m_messages || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QList<MessagePtr> &list = m_messages->messages();
    const int row = index.row();
    const Message *older = row + 1 < list.size() ? list[row + 1].get() : nullptr;
    if (role == GroupStartRole)
        return MessageListRules::startsGroup(*list[row], older);
    return MessageListRules::showsDateDivider(*list[row], older, !m_messages->atEnd());
}

QHash<int, QByteArray> MessageGroupingProxy::roleNames() const
{
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(GroupStartRole, "groupStart");
    names.insert(DateDividerRole, "showsDateDivider");
    return names;
}
