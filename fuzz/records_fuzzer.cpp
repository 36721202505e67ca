// Feeds arbitrary bytes through every decoder of outside input: the JSON of each record, the
// socket envelope, attachment records, and the inline grammars of message content (emoji tags, shortcodes,
// reaction identities, sticker codes, voice invites, social links).
#include "models/academy.h"
#include "models/academy_event.h"
#include "models/academy_group.h"
#include "models/academy_category.h"
#include "models/attachment_record.h"
#include "models/audit_log.h"
#include "models/category.h"
#include "models/channel.h"
#include "models/channel_group.h"
#include "models/content_tokens.h"
#include "models/custom_emoji.h"
#include "models/dm_conversation.h"
#include "models/forum_post.h"
#include "models/forum_tag.h"
#include "models/friendship.h"
#include "models/invite.h"
#include "models/klipy_gif.h"
#include "models/member.h"
#include "models/message.h"
#include "models/message_reaction.h"
#include "models/notification_settings.h"
#include "models/queue_participant.h"
#include "models/queue_state.h"
#include "models/role.h"
#include "models/social_link.h"
#include "models/social_platform.h"
#include "models/sticker.h"
#include "models/system_notification.h"
#include "models/timestamp.h"
#include "models/user.h"
#include "models/voice_channel_invite.h"
#include "models/voice_channel_participant.h"
#include "models/ws_event.h"

#include <QJsonDocument>

namespace {
// Parsing and writing back must both survive any object.
template<typename Record>
void roundTrip(const QJsonObject &json)
{
    const Record r = Record::fromJson(json);
    (void)r.toJson().toJson();
}

template<typename Record>
void parseOnly(const QJsonObject &json)
{
    (void)Record::fromJson(json);
}

void fuzzObject(const QJsonObject &json)
{
    roundTrip<User>(json);
    (void)User::fromJson(json).mergeJson(json);
    roundTrip<SocialLink>(json);
    roundTrip<NotificationSettings>(json);
    roundTrip<SystemNotificationItem>(json);
    roundTrip<Academy>(json);
    roundTrip<AcademyCategory>(json);
    roundTrip<Role>(json);
    parseOnly<Member>(json);
    roundTrip<Channel>(json);
    roundTrip<Category>(json);
    parseOnly<ChannelGroup>(json);
    parseOnly<ForumTag>(json);
    roundTrip<Message>(json);
    parseOnly<MessageReaction>(json);
    roundTrip<CustomEmoji>(json);
    roundTrip<Sticker>(json);
    (void)KlipyGif::fromJson(json).toAttachmentMap().toJson();
    roundTrip<VoiceChannelParticipant>(json);
    (void)VoiceChannelParticipant::fromJson(json).mergeWith(json);
    roundTrip<QueueParticipant>(json);
    roundTrip<QueueState>(json);
    roundTrip<Friendship>(json);
    roundTrip<DmConversation>(json);
    roundTrip<Invite>(json);
    roundTrip<AuditLog>(json);
    (void)AcademyGroup::fromJson(AcademyGroup::fromJson(json).toJson());
    try {
        (void)AcademyEvent::fromJson(json).isCompleted(QDateTime::currentDateTimeUtc());
    } catch (const std::invalid_argument &) {
        // An event without an id is refused by design.
    }
    parseOnly<EventFeedbackBoard>(json);
    parseOnly<ForumPost>(json);
    if (const auto attachment = AttachmentRecord::tryFromRaw(json)) {
        (void)attachment->category();
        (void)attachment->extensionLabel();
    }
    if (const auto event = WsEvent::fromJson(json))
        (void)event->encode();
}

void fuzzText(const QString &text)
{
    (void)Timestamp::parseIso(text);
    (void)Timestamp::fromJson(QJsonValue(text));
    (void)WsEvent::decode(text);
    (void)CustomEmoji::displayText(text);
    (void)CustomEmoji::reactionKey(text);
    (void)CustomEmoji::canonicalizeMessageContent(text, [](const QString &) { return std::optional<CustomEmoji>(); });
    ContentTokenizer tokens(text);
    while (const auto token = tokens.next())
        (void)tokens.text(*token);
    (void)Sticker::tryParse(text);
    (void)Sticker::suggestedName(text, QStringLiteral("sticker"));
    (void)VoiceChannelInvite::tryParse(text);
    (void)SocialPlatform::tryDetectPlatform(text);
    (void)NotificationSettings::decode(text.toUtf8());
    (void)AttachmentRecord::nameFromUrl(text);
    (void)AttachmentRecord::parseInt(QJsonValue(text));
    (void)AttachmentRecord::parseDouble(QJsonValue(text));
    for (const SocialPlatform &platform : SocialPlatform::all())
        (void)SocialLink::parse(text, platform, QStringLiteral("id"));
}
// Every object of the document, nested ones too (pages, maps keyed by id), is tried as each record.
void walk(const QJsonValue &value, int depth)
{
    if (depth > 4)
        return;
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        fuzzObject(o);
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.value().isObject() || it.value().isArray())
                walk(it.value(), depth + 1);
        }
    } else if (value.isArray()) {
        // An attachment list: every entry, objects, texts and anything else, read as a record.
        for (const QJsonValue &v : value.toArray()) {
            (void)AttachmentRecord::tryFromRaw(v);
            walk(v, depth + 1);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)WsEvent::decode(QByteArrayView(bytes));
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject())
        walk(doc.object(), 0);
    else if (doc.isArray())
        walk(doc.array(), 0);
    fuzzText(QString::fromUtf8(bytes));
    return 0;
}
