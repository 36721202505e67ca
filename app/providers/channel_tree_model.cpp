#include "providers/channel_tree_model.h"

#include "providers/channel_provider.h"

int ChannelTreeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ChannelTreeModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return r.isCategory ? QStringLiteral("category") : QStringLiteral("channel");
    case RowIdRole:
        return QString::number(r.id);
    case Qt::DisplayRole:
    case NameRole:
        return r.name;
    case ChannelTypeRole:
        return r.type;
    case CategoryIdRole:
        return r.categoryId ? QString::number(r.categoryId) : QString();
    case IsPrivateRole:
        return r.isPrivate;
    case IsCollapsedRole:
        return r.collapsed;
    case IsSelectedRole:
        return r.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelTreeModel::roleNames() const
{
    return {{KindRole, "kind"},           {RowIdRole, "rowId"},           {NameRole, "name"},
            {ChannelTypeRole, "channelType"}, {CategoryIdRole, "categoryId"}, {IsPrivateRole, "isPrivate"},
            {IsCollapsedRole, "isCollapsed"}, {IsSelectedRole, "isSelected"}};
}

void ChannelTreeModel::sync(const ChannelProvider &store)
{
    QList<Row> next;
    const qint64 selected = store.selectedChannel() ? store.selectedChannel()->id : 0;
    for (const ChannelGroup &g : store.channelGroups()) {
        bool folded = false;
        if (g.category) {
            folded = store.isCategoryCollapsed(g.category->id);
            next.append(Row{true, g.category->id, g.category->name, QString(), 0, g.category->isPrivate, folded, false});
        }
        if (folded)
            continue;
        for (const Channel &c : g.channels)
            next.append(Row{false, c.id, c.name, c.type, c.categoryId.value_or(0), c.isPrivate, false, c.id == selected});
    }

    // The unchanged head and tail stay; the middle is removed and inserted, and rows kept in
    // place whose content changed report it.
    qsizetype head = 0;
    while (head < m_rows.size() && head < next.size() && m_rows[head].sameItem(next[head]))
        ++head;
    qsizetype tail = 0;
    while (tail < m_rows.size() - head && tail < next.size() - head
           && m_rows[m_rows.size() - 1 - tail].sameItem(next[next.size() - 1 - tail]))
        ++tail;
    const qsizetype oldMiddle = m_rows.size() - head - tail;
    const qsizetype newMiddle = next.size() - head - tail;
    if (oldMiddle > 0) {
        beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
        m_rows.remove(head, oldMiddle);
        endRemoveRows();
    }
    if (newMiddle > 0) {
        beginInsertRows({}, int(head), int(head + newMiddle - 1));
        for (qsizetype i = 0; i < newMiddle; ++i)
            m_rows.insert(head + i, next[head + i]);
        endInsertRows();
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] == next[i])
            continue;
        m_rows[i] = next[i];
        const QModelIndex at = index(int(i));
        emit dataChanged(at, at);
    }
}
