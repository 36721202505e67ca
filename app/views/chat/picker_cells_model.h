#pragma once

#include "korvel_app_export.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The cells of a picker grid as the grid shows them: one map per cell, its keys the roles
// (emoji, key, name, pictureUrl, ...). A picker's data set changes as a whole (a category, a
// search), so a change is one reset.
class KORVEL_APP_EXPORT PickerCellsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<QVariantMap> rows);
    const QVariantMap &row(int index) const { return m_rows.at(index); }
    Q_INVOKABLE QVariantMap get(int index) const { return index >= 0 && index < m_rows.size() ? m_rows.at(index) : QVariantMap(); }

signals:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};
