#include "providers/academy_list_model.h"

#include "utils/keyed_rows.h"

AcademyListModel::AcademyListModel(QObject *parent) : QAbstractListModel(parent) {}

int AcademyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_academies.size());
}

QVariant AcademyListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Academy &a = m_academies.at(index.row());
    switch (role) {
    case AcademyIdRole: return a.idText();
    case Qt::DisplayRole:
    case NameRole: return a.name;
    case DescriptionRole: return a.description;
    case CategoryRole: return a.category;
    case MemberCountRole: return a.memberCount;
    case IsPublicRole: return a.isPublic;
    case IsSelectedRole: return a.id == m_selectedId;
    case AcademyRole: return QVariant::fromValue(a);
    default: return {};
    }
}

QHash<int, QByteArray> AcademyListModel::roleNames() const
{
    return {{AcademyIdRole, "academyId"},     {NameRole, "name"},         {DescriptionRole, "description"},
            {CategoryRole, "category"},       {MemberCountRole, "memberCount"}, {IsPublicRole, "isPublic"},
            {IsSelectedRole, "isSelected"},   {AcademyRole, "academy"}};
}

void AcademyListModel::assign(const QList<Academy> &academies, qint64 selectedId)
{
    const qint64 oldSelected = std::exchange(m_selectedId, selectedId);
    const qsizetype before = m_academies.size();
    KeyedRows::sync(
        *this, m_academies, academies, [](const Academy &a) { return a.id; },
        [oldSelected, selectedId](const Academy &a, const Academy &b) {
            const bool selectionMoved = (a.id == oldSelected) != (b.id == selectedId);
            return !selectionMoved && a.toJson().toJsonValue() == b.toJson().toJsonValue();
        });
    if (m_academies.size() != before)
        emit countChanged();
}
