#include "views/links/invite_embed_card_stand_in.h"

QStringList &InviteEmbedCardStandIn::calls()
{
    static QStringList recorded;
    return recorded;
}

QHash<QString, QVariantMap> &InviteEmbedCardStandIn::cache()
{
    static QHash<QString, QVariantMap> previews;
    return previews;
}

InviteEmbedCardStandIn::Callback &InviteEmbedCardStandIn::lastJoined()
{
    static Callback callback;
    return callback;
}

InviteEmbedCardStandIn::Callback &InviteEmbedCardStandIn::lastOpen()
{
    static Callback callback;
    return callback;
}

void InviteEmbedCardStandIn::show(QObject *, std::optional<qint64> academyId, const QString &code, Callback onJoined, Callback onOpen)
{
    calls().append(QStringLiteral("preview ") + (academyId ? QString::number(*academyId) : code));
    lastJoined() = std::move(onJoined);
    lastOpen() = std::move(onOpen);
}

std::optional<QVariantMap> InviteEmbedCardStandIn::getCached(const QString &code)
{
    const auto it = cache().constFind(code);
    return it == cache().cend() ? std::nullopt : std::optional<QVariantMap>(*it);
}

void InviteEmbedCardStandIn::showRefusal(const QString &message)
{
    calls().append(QStringLiteral("refused ") + message);
}
