#include "providers/member_list_model.h"

namespace {
// Rows are the same member when their membership ids match, or, without ids, their users do.
bool sameMemberRow(const Member &a, const Member &b)
{
    if (a.id > 0 || b.id > 0)
        return a.id == b.id;
    return a.userId == b.userId;
}
} // namespace

MemberListModel::MemberListModel(qint64 academyId, QObject *parent) : QAbstractListModel(parent), m_academyId(academyId) {}

int MemberListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_members.size());
}

QVariant MemberListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Member &m = m_members.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return m.effectiveName();
    case MemberIdRole:
        return m.idText();
    case UserIdRole:
        return m.userIdText();
    case UsernameRole:
        return m.user ? m.user->username : QString();
    case AvatarUrlRole:
        return m.avatarUrl();
    case InitialsRole:
        return m.initials();
    case UserStatusRole:
        return m.user ? m.user->status : QString();
    case MemberRole:
        return QVariant::fromValue(m);
    default:
        return {};
    }
}

QHash<int, QByteArray> MemberListModel::roleNames() const
{
    return {
        {MemberIdRole, "memberId"}, {UserIdRole, "userId"},         {NameRole, "name"},
        {UsernameRole, "username"}, {AvatarUrlRole, "avatarUrl"},   {InitialsRole, "initials"},
        {UserStatusRole, "userStatus"}, {MemberRole, "member"},
    };
}

void MemberListModel::assign(const QList<Member> &next)
{
    const qsizetype oldSize = m_members.size();
    if (oldSize == 0) {
        if (next.isEmpty())
            return;
        beginInsertRows({}, 0, int(next.size() - 1));
        m_members = next;
        endInsertRows();
        emit countChanged();
        return;
    }
    qsizetype head = 0;
    while (head < oldSize && head < next.size() && sameMemberRow(m_members[head], next[head]))
        ++head;
    qsizetype tail = 0;
    while (tail < oldSize - head && tail < next.size() - head
           && sameMemberRow(m_members[oldSize - 1 - tail], next[next.size() - 1 - tail]))
        ++tail;
    const qsizetype oldMiddle = oldSize - head - tail;
    const qsizetype newMiddle = next.size() - head - tail;
    if (oldMiddle > 0) {
        beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
        m_members.remove(head, oldMiddle);
        endRemoveRows();
    }
    if (newMiddle > 0) {
        beginInsertRows({}, int(head), int(head + newMiddle - 1));
        m_members.insert(head, newMiddle, Member());
        for (qsizetype i = 0; i < newMiddle; ++i)
            m_members[head + i] = next[head + i];
        endInsertRows();
    }
    // Kept rows may carry new fields: replace them and report both runs.
    for (qsizetype i = 0; i < head; ++i)
        m_members[i] = next[i];
    for (qsizetype i = 0; i < tail; ++i)
        m_members[m_members.size() - 1 - i] = next[next.size() - 1 - i];
    if (head > 0)
        emit dataChanged(index(0), index(int(head - 1)));
    if (tail > 0)
        emit dataChanged(index(int(m_members.size() - tail)), index(int(m_members.size() - 1)));
    if (m_members.size() != oldSize)
        emit countChanged();
}

void MemberListModel::append(const Member &member)
{
    const int row = int(m_members.size());
    beginInsertRows({}, row, row);
    m_members.append(member);
    endInsertRows();
    emit countChanged();
}

void MemberListModel::replaceAt(int row, const Member &member)
{
    if (row < 0 || row >= m_members.size())
        return;
    m_members[row] = member;
    emit dataChanged(index(row), index(row));
}

void MemberListModel::removeAt(int row)
{
    if (row < 0 || row >= m_members.size())
        return;
    beginRemoveRows({}, row, row);
    m_members.removeAt(row);
    endRemoveRows();
    emit countChanged();
}
