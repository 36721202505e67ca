#include "views/chat/picker_cells_model.h"

namespace {
const QList<QByteArray> &roleKeys()
{
    static const QList<QByteArray> keys{"key",       "emoji",       "name",     "shortcode", "pictureUrl",
                                        "isCustom",  "isAnimated",  "academyName", "itemId", "description"};
    return keys;
}
} // namespace

QVariant PickerCellsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const int key = role - Qt::UserRole - 1;
    if (key < 0 || key >= roleKeys().size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(roleKeys().at(key)));
}

QHash<int, QByteArray> PickerCellsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < roleKeys().size(); ++i)
        names.insert(Qt::UserRole + 1 + i, roleKeys().at(i));
    return names;
}

void PickerCellsModel::setRows(QList<QVariantMap> rows)
{
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}
