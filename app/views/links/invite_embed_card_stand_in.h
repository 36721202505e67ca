#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// Stands in for the academy invite card shown as the links' academy preview until the embed
// cards land. Each preview is recorded as one line, in memory only (codes must not reach a
// log); its Join and open callbacks are kept for the caller's tests to press.
class KORVEL_APP_EXPORT InviteEmbedCardStandIn {
public:
    using Callback = std::function<void()>;
    static void show(QObject *context, std::optional<qint64> academyId, const QString &code, Callback onJoined, Callback onOpen);
    // The card's cached preview of an invite code ("academy_id", or "academy" with its "id").
    static std::optional<QVariantMap> getCached(const QString &code);

    static QStringList &calls();
    static QHash<QString, QVariantMap> &cache();
    static Callback &lastJoined();
    static Callback &lastOpen();
    // The server's refusal of the Join, shown on the card (recorded as "refused <message>").
    static void showRefusal(const QString &message);
};
