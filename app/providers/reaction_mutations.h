#pragma once

#include "korvel_app_export.h"
#include "models/message.h"
#include "providers/reaction_queue_key.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The user's reactions shown at once and settled with the server in the background. Changes of
// one key (reaction identity, message, user) made while its request is out fold into one
// follow-up request carrying the latest wanted state; a refused change is rolled back to what
// the server is believed to hold. Every server copy of a message passes through overlay(), so
// pending changes stay visible until settled. clear() cuts off every loop begun before it.
class KORVEL_APP_EXPORT ReactionMutations : public QObject {
    Q_OBJECT

public:
    using Find = std::function<std::optional<Message>()>;
    using Write = std::function<void(const Message &)>;
    // Sends one request and answers status and body (status 0 when nothing came back).
    using Send = std::function<QCoro::Task<std::pair<int, QJsonObject>>(bool add, QString path, QString emoji)>;

    explicit ReactionMutations(QObject *parent = nullptr);
    // Requests go through `send` instead of the REST client.
    explicit ReactionMutations(Send send, QObject *parent = nullptr);
    ~ReactionMutations() override;

    // True when the request that carried this change got a 2xx answer.
    QCoro::Task<bool> set(bool wanted, QString emoji, qint64 messageId, QString path, Find find, qint64 userId, Write write);
    Message overlay(const Message &message, bool observe = false);
    void clear();

    int pendingCount() const { return int(m_order.size()); }

signals:
    void waitersSettled();

private:
    struct Waiter {
        std::optional<bool> result;
    };
    struct Pending {
        std::optional<MessageReaction> serverReaction;
        MessageReaction localReaction;
        QString emoji;
        bool wanted = false;
        bool draining = false;
        int version = 0;
        std::map<int, std::shared_ptr<Waiter>> waiters;
        QString path;
        Find find;
        Write write;
    };

    QCoro::Task<void> drain(ReactionQueueKey key, std::shared_ptr<Pending> entry, int epoch);
    static QCoro::Task<std::pair<int, QJsonObject>> sendThroughApi(bool add, QString path, QString emoji);

    Send m_send;
    QList<ReactionQueueKey> m_order; // insertion order of `m_pending`
    QHash<ReactionQueueKey, std::shared_ptr<Pending>> m_pending;
    int m_epoch = 0;
};
