#pragma once

#include "korvel_app_export.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChannelProvider;

// The open academy's channel sidebar as one flat list: a row per category, followed by its
// channels unless the category is folded; loose channels first, as the server orders them.
// Each change of the store is applied as the row moves it implies (inserts, removals, changed
// rows), so a view keeps its scroll position and delegates.
class KORVEL_APP_EXPORT ChannelTreeModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The channel store owns its tree")

public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "category" or "channel"
        RowIdRole,                   // the category's or channel's id, as text
        NameRole,
        ChannelTypeRole,             // empty for a category
        CategoryIdRole,              // the channel's category id, as text; empty when none
        IsPrivateRole,
        IsCollapsedRole,             // categories only
        IsSelectedRole,              // channels only
    };
    Q_ENUM(Role)

    explicit ChannelTreeModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void sync(const ChannelProvider &store);

private:
    struct Row {
        bool isCategory = false;
        qint64 id = 0;
        QString name;
        QString type;
        qint64 categoryId = 0;
        bool isPrivate = false;
        bool collapsed = false;
        bool selected = false;
        bool sameItem(const Row &o) const { return isCategory == o.isCategory && id == o.id; }
        bool operator==(const Row &) const = default;
    };
    QList<Row> m_rows;
};
