#pragma once

#include "korvel_app_export.h"
#include "models/academy.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The joined academies in server order, with the selected one marked. The academy store owns
// the list and hands it whole lists; rows that stay keep their place and only changed rows,
// inserted runs and removed runs are reported.
class KORVEL_APP_EXPORT AcademyListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The academy store owns the academy list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        AcademyIdRole = Qt::UserRole + 1, // text
        NameRole,
        DescriptionRole,
        CategoryRole,
        MemberCountRole,
        IsPublicRole,
        IsSelectedRole,
        AcademyRole, // the whole record
    };
    Q_ENUM(Role)

    explicit AcademyListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Academy> &academies() const { return m_academies; }
    int count() const { return int(m_academies.size()); }

    void assign(const QList<Academy> &academies, qint64 selectedId);

signals:
    void countChanged();

private:
    friend struct KeyedRows;
    QList<Academy> m_academies;
    qint64 m_selectedId = 0;
};
