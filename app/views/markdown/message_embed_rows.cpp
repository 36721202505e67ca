#include "views/markdown/message_embed_rows.h"

#include "utils/markup/embed_links.h"
#include "utils/markup/in_app_link.h"

#include <QVariantMap>

namespace {

const QString kEmbedAppScheme = QStringLiteral("korvel://");

QString embedIdText(qint64 id)
{
    return QStringLiteral("#") + QString::number(id);
}

MessageEmbedRows::Row embedRowOf(const EmbedCard &card, const AppLocalizations &l10n)
{
    // Codes are letters, digits, "_" and "-" (the extractors keep nothing else), so they go into
    // targets as they are.
    switch (card.kind) {
    case EmbedCard::Kind::AcademyInvite:
        return {QStringLiteral("academyInvite"), QStringLiteral("\U0001F3EB ") + l10n.embedAcademyInvite() + QStringLiteral(" \u00B7 ") + card.inviteCode,
                kEmbedAppScheme + QStringLiteral("invite/") + card.inviteCode};
    case EmbedCard::Kind::Academy:
        return {QStringLiteral("academy"), QStringLiteral("\U0001F3EB ") + l10n.embedAcademy() + u' ' + embedIdText(card.academyId),
                kEmbedAppScheme + QStringLiteral("academy/") + QString::number(card.academyId)};
    case EmbedCard::Kind::Event: {
        QString target = kEmbedAppScheme + QStringLiteral("events/") + QString::number(card.event.eventId);
        if (card.event.isFeedback) {
            target += QStringLiteral("/feedback");
            if (card.event.sessionId)
                target += QStringLiteral("?session=") + QString::number(*card.event.sessionId);
        }
        return {QStringLiteral("event"), QStringLiteral("\U0001F4C5 ") + l10n.markupEventWord() + u' ' + embedIdText(card.event.eventId), target};
    }
    case EmbedCard::Kind::Group:
        if (card.group.groupId <= 0) {
            return {QStringLiteral("group"), QStringLiteral("\U0001F465 ") + l10n.embedGroupInvite() + QStringLiteral(" \u00B7 ") + card.group.inviteCode,
                    kEmbedAppScheme + QStringLiteral("group-invite/") + card.group.inviteCode};
        } else {
            QString target = kEmbedAppScheme + QStringLiteral("groups/") + QString::number(card.group.groupId);
            if (!card.group.inviteCode.isEmpty())
                target += QStringLiteral("?invite=") + card.group.inviteCode;
            return {QStringLiteral("group"), QStringLiteral("\U0001F465 ") + l10n.embedGroup() + u' ' + embedIdText(card.group.groupId), target};
        }
    case EmbedCard::Kind::VoiceInvite:
        return {QStringLiteral("voiceInvite"), QStringLiteral("\U0001F50A ") + l10n.embedVoiceInvite(), card.voiceInvite.toUrl()};
    case EmbedCard::Kind::ForumPost:
        return {QStringLiteral("forumPost"), QStringLiteral("\U0001F4AC ") + l10n.forumPostLinkLabel(card.forumPost.postId),
                InAppLink::forumPost(card.forumPost.channelId, card.forumPost.postId, card.forumPost.replyId)};
    }
    return {};
}

} // namespace

QList<MessageEmbedRows::Row> MessageEmbedRows::build(const QString &content, const AppLocalizations &l10n)
{
    QList<Row> rows;
    for (const EmbedCard &card : EmbedLinks::buildEmbedCards(content))
        rows.append(embedRowOf(card, l10n));
    return rows;
}

QVariantList MessageEmbedRows::variants(const QList<Row> &rows)
{
    QVariantList out;
    out.reserve(rows.size());
    for (const Row &row : rows) {
        out.append(QVariantMap{{QStringLiteral("kind"), row.kind},
                               {QStringLiteral("label"), row.label},
                               {QStringLiteral("target"), row.target}});
    }
    return out;
}

namespace {
QVariantMap cardInputsOf(const EmbedCard &card)
{
    const auto idText = [](qint64 id) { return QString::number(id); };
    switch (card.kind) {
    case EmbedCard::Kind::AcademyInvite:
        return {{QStringLiteral("code"), card.inviteCode}};
    case EmbedCard::Kind::Academy:
        return {{QStringLiteral("academyId"), idText(card.academyId)}};
    case EmbedCard::Kind::Event:
        return {{QStringLiteral("eventId"), idText(card.event.eventId)},
                {QStringLiteral("isFeedback"), card.event.isFeedback},
                {QStringLiteral("sessionId"), card.event.sessionId ? idText(*card.event.sessionId) : QString()}};
    case EmbedCard::Kind::Group:
        return {{QStringLiteral("groupId"), idText(card.group.groupId)}, {QStringLiteral("inviteCode"), card.group.inviteCode}};
    case EmbedCard::Kind::VoiceInvite:
        return {{QStringLiteral("invite"), card.voiceInvite.toTag()}};
    case EmbedCard::Kind::ForumPost:
        return {{QStringLiteral("channelId"), idText(card.forumPost.channelId)},
                {QStringLiteral("postId"), idText(card.forumPost.postId)},
                {QStringLiteral("replyId"), card.forumPost.replyId ? idText(*card.forumPost.replyId) : QString()}};
    }
    return {};
}
} // namespace

QVariantList MessageEmbedRows::cardVariants(const QString &content, const AppLocalizations &l10n)
{
    QVariantList out;
    for (const EmbedCard &card : EmbedLinks::buildEmbedCards(content)) {
        const Row row = embedRowOf(card, l10n);
        QVariantMap map = cardInputsOf(card);
        map.insert(QStringLiteral("kind"), row.kind);
        map.insert(QStringLiteral("label"), row.label);
        map.insert(QStringLiteral("target"), row.target);
        out.append(map);
    }
    return out;
}
