#include "views/chat/message_bubble_controller.h"

#include "utils/markup/message_mentions.h"
#include "views/chat/channel_markup_context.h"
#include "utils/app_date_time.h"
#include "utils/call_format_helper.h"
#include "views/chat/message_action_entries.h"
#include "views/chat/attachment_clipboard.h"
#include "views/chat/message_bubble_rules.h"
#include "views/common/menu_entry.h"
#include "views/common/toast.h"
#include "config/app_haptics.h"
#include "utils/app_settings.h"
#include "services/emoji_descriptor.h"
#include "services/recent_emojis_service.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include "views/chat/message_reaction_rules.h"

#include <QJSValue>
#include <QJsonArray>
#include <QVariantMap>

namespace {

template <typename T> std::optional<T> fromVariant(const QVariant &value)
{
    if (value.canConvert<T>() && value.metaType() == QMetaType::fromType<T>())
        return value.value<T>();
    return std::nullopt;
}

template <typename T> QVariant toVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Stores hand the answered message to views as a map.
Message messageFromMap(const QVariantMap &map)
{
    Message message;
    message.id = map.value(QStringLiteral("id")).toLongLong();
    message.userId = map.value(QStringLiteral("userId")).toLongLong();
    message.content = map.value(QStringLiteral("content")).toString();
    message.attachments = QJsonArray::fromVariantList(map.value(QStringLiteral("attachments")).toList());
    const QString authorName = map.value(QStringLiteral("authorName")).toString();
    if (!authorName.isEmpty()) {
        User author;
        author.id = message.userId;
        author.displayName = authorName;
        message.user = std::make_shared<const User>(author);
    }
    return message;
}

QString iconName(MessageBubbleRules::QuoteIcon icon)
{
    switch (icon) {
    case MessageBubbleRules::QuoteIcon::Image: return QStringLiteral("image");
    case MessageBubbleRules::QuoteIcon::File: return QStringLiteral("file");
    case MessageBubbleRules::QuoteIcon::None: break;
    }
    return QString();
}

} // namespace

MessageBubbleController::MessageBubbleController(QObject *parent)
    : QObject(parent)
{
}

MessageBubbleController::~MessageBubbleController() = default;

QVariant MessageBubbleController::message() const { return toVariant(m_message); }
void MessageBubbleController::setMessage(const QVariant &value)
{
    std::optional<Message> next = fromVariant<Message>(value);
    const bool hadReactions = m_message && !m_message->reactions.isEmpty();
    const bool hasReactions = next && !next->reactions.isEmpty();
    const bool sameMessage = m_message && next && m_message->id == next->id;
    m_showsReactions = sameMessage ? m_showsReactions || hadReactions || hasReactions : hasReactions;
    m_message = std::move(next);
    inputChanged();
}

QObject *MessageBubbleController::markupContextObject() const { return m_markupContext; }
void MessageBubbleController::setMarkupContextObject(QObject *object)
{
    auto *context = qobject_cast<ChannelMarkupContext *>(object);
    if (context == m_markupContext)
        return;
    if (m_markupContext)
        disconnect(m_markupContext, nullptr, this, nullptr);
    m_markupContext = context;
    if (context)
        connect(context, &ChannelMarkupContext::changed, this, &MessageBubbleController::inputChanged);
    inputChanged();
}

QVariant MessageBubbleController::currentUser() const { return toVariant(m_currentUser); }
void MessageBubbleController::setCurrentUser(const QVariant &value)
{
    m_currentUser = fromVariant<User>(value);
    inputChanged();
}

void MessageBubbleController::setCurrentUserId(const QString &id)
{
    const qint64 value = id.toLongLong();
    if (value == m_currentUserId)
        return;
    m_currentUserId = value;
    inputChanged();
}

QVariant MessageBubbleController::authorMember() const { return toVariant(m_authorMember); }
void MessageBubbleController::setAuthorMember(const QVariant &value)
{
    m_authorMember = fromVariant<Member>(value);
    inputChanged();
}

QVariant MessageBubbleController::authorUser() const { return toVariant(m_authorUser); }
void MessageBubbleController::setAuthorUser(const QVariant &value)
{
    m_authorUser = fromVariant<User>(value);
    inputChanged();
}

QVariant MessageBubbleController::replyToMessage() const { return toVariant(m_replyToMessage); }
void MessageBubbleController::setReplyToMessage(const QVariant &value)
{
    m_replyToMessage = fromVariant<Message>(value);
    if (!m_replyToMessage && value.metaType() == QMetaType::fromType<QJSValue>())
        m_replyToMessage = messageFromMap(value.value<QJSValue>().toVariant().toMap());
    else if (!m_replyToMessage && value.metaType() == QMetaType::fromType<QVariantMap>())
        m_replyToMessage = messageFromMap(value.toMap());
    inputChanged();
}

void MessageBubbleController::setIsOwn(bool value)
{
    if (m_isOwn == value)
        return;
    m_isOwn = value;
    inputChanged();
}

void MessageBubbleController::setIsHighlighted(bool value)
{
    if (m_isHighlighted == value)
        return;
    m_isHighlighted = value;
    inputChanged();
}

void MessageBubbleController::setMobile(bool value)
{
    if (m_mobile == value)
        return;
    m_mobile = value;
    inputChanged();
}

QVariantList MessageBubbleController::menuEntries(bool canReply, bool canEdit, bool canDelete, bool sheet) const
{
    const Message message = m_message.value_or(Message());
    MessageActionEntries::Message input;
    input.isOwn = m_isOwn;
    input.rights = {canReply, canEdit, canDelete};
    input.content = message.content;
    input.attachments = message.attachments;
    input.reactionCount = int(m_reactionChips.size());
    input.authorKnown = m_author.has_value();
    const auto entries = sheet ? MessageActionEntries::sheetEntries(input) : MessageActionEntries::menuEntries(input);
    QVariantList out;
    for (const MessageActionEntries::Entry &entry : entries) {
        if (entry.value == QLatin1String("divider")) {
            out.append(AppMenuEntry::divider().toVariant());
            continue;
        }
        if (entry.value == QLatin1String("quick_reactions")) {
            // The view puts its quick reaction row in.
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("custom")}, {QStringLiteral("value"), entry.value}});
            continue;
        }
        AppMenuEntry item = AppMenuEntry::item(entry.value, entry.label)
                                .withIcon(AppIconData::fromCodePoint(MessageActionEntries::iconFor(entry.value, message.attachments)))
                                .asDestructive(entry.destructive);
        if (!entry.subtitle.isEmpty())
            item = item.withSubtitle(entry.subtitle);
        out.append(item.toVariant());
    }
    return out;
}

namespace {

QQuickWindow *shownWindow(const QPointer<QQuickItem> &context)
{
    return context && context->window() && context->isVisible() ? context->window() : nullptr;
}

void copyAndConfirm(QQuickItem *context, const QString &text, const QString &confirmation, bool success)
{
    AppHaptics::selection();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(text);
    if (QQuickWindow *window = shownWindow(context))
        success ? AppToast::success(window, confirmation) : AppToast::info(window, confirmation);
}

} // namespace

void MessageBubbleController::copyText(QQuickItem *context) const
{
    copyAndConfirm(context, m_message ? m_message->content : QString(), AppLocalizations::current().copiedText(), false);
}

void MessageBubbleController::copyId(QQuickItem *context) const
{
    if (m_message)
        copyAndConfirm(context, QString::number(m_message->id), AppLocalizations::current().copiedId(), false);
}

void MessageBubbleController::copyLink(QQuickItem *context) const
{
    if (!m_message)
        return;
    const QString link = MessageActionEntries::messageLink(AppSettings::publicWebOrigin().toString(), m_message->channelId,
                                                           m_message->id);
    copyAndConfirm(context, link, AppLocalizations::current().messageLinkCopied(), true);
}

void MessageBubbleController::copyAttachments(QQuickItem *context) const
{
    if (!m_message || m_message->attachments.isEmpty())
        return;
    auto task = AttachmentClipboard::copyAllAttachmentsToClipboard(QPointer<QQuickItem>(context), m_message->attachments);
    Q_UNUSED(task);
}

QStringList MessageBubbleController::quickReactions()
{
    return RecentEmojisService::quickReactions();
}

QString MessageBubbleController::shortcodeFor(const QString &emoji)
{
    return EmojiDescriptor::shortcodeFor(emoji);
}

QString MessageBubbleController::timestampText(const QDateTime &time)
{
    return time.isValid() ? AppDateTime::formatMessageTimestamp(time) : QString();
}

void MessageBubbleController::classBegin() { m_complete = false; }

void MessageBubbleController::componentComplete()
{
    m_complete = true;
    recompute();
}

void MessageBubbleController::inputChanged()
{
    emit inputsChanged();
    if (m_complete)
        recompute();
}

void MessageBubbleController::recompute()
{
    using Rules = MessageBubbleRules;
    const Message message = m_message.value_or(Message());
    MessageFormatContext context = m_markupContext ? m_markupContext->context() : MessageFormatContext();
    context.messageId = message.id;

    const MessageFormatter::ContentState state = MessageFormatter::contentState(message.content, context);
    const Rules::BodyKind kind = Rules::bodyKind(message.content, state);
    m_bodyKind = Rules::bodyKindName(kind);
    m_bodyText = Rules::bodyText(kind, message.content, state);
    m_bigEmoji = kind == Rules::BodyKind::BigEmoji ? *state.emojiOnly : QStringList();
    m_bigEmojiSize = kind == Rules::BodyKind::BigEmoji ? Rules::bigEmojiSize(int(m_bigEmoji.size()), m_mobile) : 0;

    const std::optional<User> author = Rules::effectiveAuthor(m_isOwn, m_currentUser, m_authorMember, m_authorUser, message);
    const std::optional<User> embedded = message.user ? std::optional<User>(*message.user) : std::nullopt;
    m_authorName = Rules::effectiveAuthorName(m_authorMember, author, embedded);
    m_author = author ? author : embedded;
    if (kind == Rules::BodyKind::Call)
        m_bodyText = CallFormatHelper::format(message.content, m_isOwn);

    const qint64 selfId = this->selfId().value_or(0);
    const Message *answered = m_replyToMessage ? &*m_replyToMessage : message.replyTo.get();
    if (answered) {
        const Rules::ReplyPreview preview = Rules::replyPreview(*answered, selfId, m_currentUser);
        m_replyQuote = QStringLiteral("full");
        m_replyAuthorName = preview.authorName;
        m_replyPreview = preview.text;
        m_replyIcon = iconName(preview.icon);
        m_replyItalic = preview.italic;
    } else {
        m_replyQuote = message.replyToId ? QStringLiteral("placeholder") : QStringLiteral("none");
        m_replyAuthorName.clear();
        m_replyPreview.clear();
        m_replyIcon.clear();
        m_replyItalic = false;
    }

    m_mentioned = false;
    if (m_currentUser && message.content.contains(u'@')) {
        MessageMentions::Reader reader;
        reader.userId = m_currentUser->id;
        reader.username = m_currentUser->username;
        reader.displayName = m_currentUser->displayName;
        for (const Member &member : context.members) {
            if (member.userId == reader.userId) {
                reader.nickname = member.nickname;
                break;
            }
        }
        reader.groups = context.groups;
        m_mentioned = MessageMentions::isMentioned(message.id, message.content, reader);
    }
    m_accent = Rules::accentName(Rules::accent(m_isHighlighted, m_mentioned));
    recomputeReactions(message, context.members);
    emit changed();
}

std::optional<qint64> MessageBubbleController::selfId() const
{
    if (m_currentUserId > 0)
        return m_currentUserId;
    return m_currentUser && m_currentUser->id > 0 ? std::optional<qint64>(m_currentUser->id) : std::nullopt;
}

bool MessageBubbleController::hasReaction(const QString &emoji) const
{
    return m_message && MessageReactionRules::hasReaction(m_message->reactions, selfId(), emoji);
}

void MessageBubbleController::recomputeReactions(const Message &message, const QList<Member> &members)
{
    m_reactionChips.clear();
    m_reactorFaces.clear();
    m_reactorCount = 0;
    if (message.reactions.isEmpty())
        return;
    const std::optional<qint64> self = selfId();
    for (const MessageReactionRules::Group &group : MessageReactionRules::groups(message.reactions)) {
        m_reactionChips.append(QVariantMap{
            {QStringLiteral("key"), group.key},
            {QStringLiteral("emoji"), group.emoji},
            {QStringLiteral("count"), int(group.reactions.size())},
            {QStringLiteral("mine"), MessageReactionRules::hasReaction(message.reactions, self, group.emoji)},
            {QStringLiteral("description"), MessageReactionRules::chipDescription(group, self, m_currentUser, members)},
        });
    }
    if (m_reactionChips.isEmpty())
        return;
    const QList<User> users = MessageReactionRules::reactors(message.reactions, self, m_currentUser, members);
    m_reactorCount = int(users.size());
    for (const User &user : users.mid(0, 3))
        m_reactorFaces.append(QVariant::fromValue(user));
}
