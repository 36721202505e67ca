#include "views/chat/link_tap_dispatcher.h"

#include "services/deep_link_service.h"
#include "utils/markup/embed_links.h"
#include "utils/markup/in_app_link.h"
#include "utils/strict_id.h"

#include <QStringDecoder>
#include <QUrl>
#include <cmath>

namespace {

bool linkTapStartsWith(const QString &text, QLatin1StringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

void linkTapChannel(qint64 channelId, const LinkTapHandlers &handlers)
{
    if (handlers.onChannelTap)
        handlers.onChannelTap(channelId);
    else if (handlers.onMentionTap)
        handlers.onMentionTap(QStringLiteral("#") + QString::number(channelId));
}

// A text that reads as a URI at all (relative references included).
bool linkTapParsesAsUri(const QString &text)
{
    return !text.isEmpty() && QUrl(text, QUrl::StrictMode).isValid();
}

std::optional<qint64> linkTapLeadingDigits(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    return StrictId::positive(text.first(end));
}

// Step "time://": the daily form when a value or the host holds ":", else Unix seconds.
bool linkTapTime(const QString &target, LinkTapActions &actions)
{
    const QString rest = target.sliced(7);
    const qsizetype q = rest.indexOf(u'?');
    const QString host = q < 0 ? rest : rest.first(q);
    QString style = QStringLiteral("f");
    std::optional<QString> value;
    if (q >= 0) {
        if (const auto query = EmbedLinks::decodeQuery(QStringView(rest).sliced(q + 1))) {
            if (query->contains(QStringLiteral("style")))
                style = query->value(QStringLiteral("style"));
            if (query->contains(QStringLiteral("val")))
                value = query->value(QStringLiteral("val"));
        }
    }
    if (value && value->contains(u':')) {
        actions.showRecurringTimeDetails(*value, style);
        return true;
    }
    // Read from the text itself: QUrl would take "09:05" for a host and a port.
    if (host.contains(u':')) {
        actions.showRecurringTimeDetails(host, style);
        return true;
    }
    bool ok = false;
    const qint64 seconds = host.toLongLong(&ok);
    if (!ok)
        return false;
    actions.showTimestampDetails(seconds, style);
    return true;
}

void linkTapGroup(const QString &target, const GroupLink &group, LinkTapActions &actions)
{
    const QString trimmed = target.trimmed();
    const QUrl uri(trimmed, QUrl::StrictMode);
    if (uri.isValid() && !uri.scheme().isEmpty()) {
        actions.handleUri(trimmed);
        return;
    }
    QString link;
    if (group.groupId < 1) {
        link = QStringLiteral("korvel://group-invites/") + InAppLink::safeEncodeComponent(group.inviteCode);
    } else {
        link = QStringLiteral("korvel://groups/") + QString::number(group.groupId);
        if (!group.inviteCode.isEmpty())
            link += QStringLiteral("?invite=") + InAppLink::safeEncodeComponent(group.inviteCode);
    }
    if (linkTapParsesAsUri(link))
        actions.handleUri(link);
}

} // namespace

std::optional<qint64> LinkTapDispatcher::academyIdOfInvite(const QVariantMap &invite)
{
    const auto read = [](const QVariant &value) -> std::optional<qint64> {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return value.toLongLong();
        case QMetaType::Double: {
            const double number = value.toDouble();
            if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
                return std::nullopt;
            return static_cast<qint64>(std::trunc(number));
        }
        case QMetaType::QString: {
            bool ok = false;
            const qint64 id = value.toString().trimmed().toLongLong(&ok);
            return ok ? std::optional<qint64>(id) : std::nullopt;
        }
        default:
            return std::nullopt;
        }
    };
    if (const auto id = read(invite.value(QStringLiteral("academy_id"))))
        return id;
    return read(invite.value(QStringLiteral("academy")).toMap().value(QStringLiteral("id")));
}

std::optional<QString> LinkTapDispatcher::decodeComponent(const QString &text)
{
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    const QByteArray utf8 = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8.at(i) != '%') {
            bytes.append(utf8.at(i));
            continue;
        }
        const int high = i + 1 < utf8.size() ? hex(utf8.at(i + 1)) : -1;
        const int low = i + 2 < utf8.size() ? hex(utf8.at(i + 2)) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

void LinkTapDispatcher::handleLinkTap(const QString &target, const LinkTapHandlers &handlers, LinkTapActions &actions)
{
    if (target.isEmpty())
        return;

    if (linkTapStartsWith(target, QLatin1StringView("channel://"))) {
        if (const auto id = StrictId::positive(QStringView(target).sliced(10))) {
            linkTapChannel(*id, handlers);
            return;
        }
    }

    // A voice invite opens the lobby with its Join button; joining stays the user's choice.
    if (const auto invite = VoiceChannelInvite::tryParse(target)) {
        actions.openVoiceInvite(*invite);
        return;
    }

    if (DeepLinkService::parseTeachingLinkFromString(target)) {
        actions.handleRawLink(target);
        return;
    }

    if (const auto post = DeepLinkService::parseForumPostLinkFromString(target)) {
        if (handlers.onForumPostTap) {
            handlers.onForumPostTap(post->channelId, post->postId, post->replyId);
            return;
        }
        const QString trimmed = target.trimmed();
        if (linkTapParsesAsUri(trimmed)) {
            actions.handleUri(trimmed);
            return;
        }
    }

    if (handlers.onMessageLinkTap) {
        if (const auto message = DeepLinkService::parseMessageLinkFromString(target)) {
            handlers.onMessageLinkTap(message->channelId, message->messageId);
            return;
        }
    }

    if (const auto channelId = DeepLinkService::parseChannelIdFromString(target); channelId && *channelId > 0) {
        linkTapChannel(*channelId, handlers);
        return;
    }

    if (linkTapStartsWith(target, QLatin1StringView("time://")) && linkTapTime(target, actions))
        return;

    if (linkTapStartsWith(target, QLatin1StringView("mention://"))) {
        const QString rest = target.sliced(10);
        if (handlers.onMentionTap)
            handlers.onMentionTap(decodeComponent(rest).value_or(rest));
        return;
    }

    if (const QList<QString> codes = EmbedLinks::extractInviteCodes(target); !codes.isEmpty()) {
        const QString &code = codes.first();
        const std::optional<QVariantMap> cached = actions.cachedInvite(code);
        const std::optional<qint64> academyId = cached ? academyIdOfInvite(*cached) : std::nullopt;
        if (academyId && *academyId > 0 && actions.isAcademyMember(*academyId))
            actions.openAcademy(*academyId);
        else
            actions.showInviteDialog(std::nullopt, code);
        return;
    }

    if (const auto academyId = DeepLinkService::parseAcademyIdFromString(target); academyId && *academyId > 0) {
        if (actions.isAcademyMember(*academyId))
            actions.openAcademy(*academyId);
        else
            actions.showInviteDialog(*academyId, QString());
        return;
    }

    // "event://" takes its leading digits only: no other character is dropped to form an id.
    std::optional<qint64> eventId;
    if (linkTapStartsWith(target, QLatin1StringView("event://")))
        eventId = linkTapLeadingDigits(QStringView(target).sliced(8));
    if (!eventId)
        eventId = DeepLinkService::parseEventIdFromString(target);
    if (eventId && *eventId > 0) {
        actions.showEventDetails(*eventId);
        return;
    }

    if (const auto group = DeepLinkService::parseGroupLinkFromString(target);
        group && (group->groupId > 0 || !group->inviteCode.isEmpty())) {
        linkTapGroup(target, *group, actions);
        return;
    }

    if (const auto code = DeepLinkService::parseUserInviteCodeFromString(target); code && !code->isEmpty()) {
        actions.handleUri(QStringLiteral("korvel://join/") + InAppLink::safeEncodeComponent(*code));
        return;
    }

    if (const auto code = DeepLinkService::parseGiftCodeFromString(target); code && !code->isEmpty()) {
        actions.handleUri(QStringLiteral("korvel://gift/") + InAppLink::safeEncodeComponent(*code));
        return;
    }

    actions.openExternal(target);
}
