#pragma once

#include "korvel_app_export.h"

#include <QIdentityProxyModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MessageListModel;

// A channel's message list as the chat list shows it: every row of the store's model, plus
// whether the row starts an author group and whether a local-day divider stands above it.
// Both depend on the next older row, so when rows arrive, leave or change, the newer
// neighbour is reported changed as well; rows are never reset for it.
class KORVEL_APP_EXPORT MessageGroupingProxy : public QIdentityProxyModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MessageListModel *messages READ messages WRITE setMessages NOTIFY messagesChanged)

public:
    enum Role {
        GroupStartRole = Qt::UserRole + 200,
        DateDividerRole,
    };
    Q_ENUM(Role)

    explicit MessageGroupingProxy(QObject *parent = nullptr);

    MessageListModel *messages() const { return m_messages; }
    void setMessages(MessageListModel *messages);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void messagesChanged();

private:
    void touchRow(int row);
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

    QPointer<MessageListModel> m_messages;
};
