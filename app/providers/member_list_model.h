#pragma once

#include "korvel_app_export.h"
#include "models/member.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// One academy's members in the server's order. The member store owns it and changes it only
// through these operations, each reported as the row signals it implies.
class KORVEL_APP_EXPORT MemberListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The member store owns the member lists")
    Q_PROPERTY(QString academyId READ academyIdText CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        MemberIdRole = Qt::UserRole + 1, // text
        UserIdRole,                      // text
        NameRole,                        // nickname, else the user's shown name
        UsernameRole,
        AvatarUrlRole,
        InitialsRole,
        UserStatusRole,                  // the status on the user's record; presence overrides it
        MemberRole,                      // the whole record
    };
    Q_ENUM(Role)

    explicit MemberListModel(qint64 academyId, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    qint64 academyId() const { return m_academyId; }
    const QList<Member> &members() const { return m_members; }
    int count() const { return int(m_members.size()); }

    // A whole new list: unchanged keys at both ends stay (and report a data change), the middle
    // is removed and inserted.
    void assign(const QList<Member> &members);
    void append(const Member &member);
    void replaceAt(int row, const Member &member);
    void removeAt(int row);

signals:
    void countChanged();

private:
    QString academyIdText() const { return QString::number(m_academyId); }

    qint64 m_academyId = 0;
    QList<Member> m_members;
};
