#pragma once

#include "korvel_app_export.h"
#include "providers/message_page_merge.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// One channel's cached messages, newest first (row 0 is the newest). The message store owns
// the list and changes it only through these operations, each reported as the row signals it
// implies, so a view scrolled into history keeps its place while new messages arrive.
class KORVEL_APP_EXPORT MessageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The message store owns the channel lists")
    Q_PROPERTY(QString channelId READ channelIdText CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool atEnd READ atEnd NOTIFY atEndChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        MessageIdRole = Qt::UserRole + 1, // text
        AuthorIdRole,                     // text
        AuthorNameRole,                   // display name, else username; empty without a record
        ContentRole,
        CreatedAtRole,                    // QDateTime (UTC)
        IsEditedRole,
        ReplyToIdRole,                    // text, empty when none
        ReactionCountRole,
        MessageRole,                      // the whole record (a QML value type)
    };
    Q_ENUM(Role)

    explicit MessageListModel(qint64 channelId, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    qint64 channelId() const { return m_channelId; }
    const QList<MessagePtr> &messages() const { return m_messages; }
    int count() const { return int(m_messages.size()); }
    bool loading() const { return m_loading; }
    bool atEnd() const { return m_atEnd; }
    // Row of the first message with the id; -1 when none.
    int indexOf(qint64 messageId) const;
    bool contains(qint64 messageId) const { return m_ids.contains(messageId); }

    void prepend(const MessagePtr &message);
    // Older messages after the last row.
    void append(const QList<MessagePtr> &older);
    void replaceAt(int row, const MessagePtr &message);
    void removeAt(int row);
    // Keeps the first `count` rows.
    void truncate(int count);
    // A whole new list: unchanged rows at both ends stay, the middle is removed and inserted,
    // and kept rows whose record changed report it.
    void assign(const QList<MessagePtr> &messages);
    void setLoading(bool loading);
    void setAtEnd(bool atEnd);

signals:
    void loadingChanged();
    void atEndChanged();
    void countChanged();

private:
    QString channelIdText() const { return QString::number(m_channelId); }
    void countId(qint64 id, int delta);

    qint64 m_channelId = 0;
    QList<MessagePtr> m_messages;
    QHash<qint64, int> m_ids; // id -> rows holding it, so a membership test costs no scan
    bool m_loading = false;
    bool m_atEnd = false;
};
