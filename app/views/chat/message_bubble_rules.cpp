#include "views/chat/message_bubble_rules.h"

#include "models/attachment_record.h"
#include "models/sticker.h"
#include "utils/call_format_helper.h"

QString MessageBubbleRules::bodyKindName(BodyKind kind)
{
    switch (kind) {
    case BodyKind::None: return QStringLiteral("none");
    case BodyKind::BigEmoji: return QStringLiteral("bigEmoji");
    case BodyKind::Sticker: return QStringLiteral("sticker");
    case BodyKind::Call: return QStringLiteral("call");
    case BodyKind::Plain: return QStringLiteral("plain");
    case BodyKind::Markdown: return QStringLiteral("markdown");
    }
    return QStringLiteral("none");
}

MessageBubbleRules::BodyKind MessageBubbleRules::bodyKind(const QString &rawContent, const MessageFormatter::ContentState &state)
{
    if (rawContent.isEmpty())
        return BodyKind::None;
    if (state.emojiOnly)
        return BodyKind::BigEmoji;
    if (Sticker::tryParse(rawContent))
        return BodyKind::Sticker;
    if (CallFormatHelper::isCallMessage(rawContent))
        return BodyKind::Call;
    return state.plain ? BodyKind::Plain : BodyKind::Markdown;
}

QString MessageBubbleRules::bodyText(BodyKind kind, const QString &rawContent, const MessageFormatter::ContentState &state)
{
    switch (kind) {
    case BodyKind::Plain: return state.sanitized;
    case BodyKind::Markdown:
        if (!state.formatted.isEmpty())
            return state.formatted;
        return state.sanitized.isEmpty() ? rawContent : state.sanitized;
    default: return QString();
    }
}

int MessageBubbleRules::bigEmojiSize(int count, bool phone)
{
    if (count <= 1)
        return phone ? 44 : 48;
    if (count == 2)
        return phone ? 36 : 38;
    if (count == 3)
        return phone ? 32 : 34;
    if (count <= 6)
        return phone ? 26 : 28;
    return phone ? 22 : 24;
}

QString MessageBubbleRules::effectiveAuthorName(const std::optional<Member> &authorMember, const std::optional<User> &author,
                                                const std::optional<User> &embeddedAuthor)
{
    if (authorMember && !authorMember->nickname.isEmpty())
        return authorMember->nickname;
    if (author && !author->effectiveName().isEmpty())
        return author->effectiveName();
    if (embeddedAuthor && !embeddedAuthor->effectiveName().isEmpty())
        return embeddedAuthor->effectiveName();
    return QStringLiteral("Unknown");
}

std::optional<User> MessageBubbleRules::effectiveAuthor(bool isOwn, const std::optional<User> &currentUser,
                                                        const std::optional<Member> &authorMember,
                                                        const std::optional<User> &authorUser, const Message &message)
{
    if (isOwn)
        return currentUser;
    if (authorMember && authorMember->user)
        return authorMember->user;
    if (authorUser)
        return authorUser;
    if (message.user)
        return *message.user;
    return std::nullopt;
}

MessageBubbleRules::ReplyPreview MessageBubbleRules::replyPreview(const Message &answered, qint64 currentUserId,
                                                                  const std::optional<User> &currentUser,
                                                                  const AppLocalizations &l10n)
{
    ReplyPreview preview;
    if (currentUser && currentUserId > 0 && answered.userId == currentUserId)
        preview.authorName = currentUser->effectiveName();
    else if (answered.user)
        preview.authorName = answered.user->effectiveName();

    if (CallFormatHelper::isCallMessage(answered.content)) {
        preview.text = CallFormatHelper::format(answered.content, answered.userId == currentUserId, l10n);
        return preview;
    }
    if (answered.content.trimmed().isEmpty() && answered.hasAttachments()) {
        const std::optional<AttachmentRecord> first = AttachmentRecord::tryFromRaw(answered.attachments.first());
        preview.icon = first && first->category() == AttachmentCategory::image ? QuoteIcon::Image : QuoteIcon::File;
        preview.italic = true;
        const qsizetype count = answered.attachments.size();
        if (count == 1)
            preview.text = first && !first->fileName.isEmpty() ? AttachmentRecord::displayName(first->fileName)
                                                               : l10n.attachmentFallbackName();
        else
            preview.text = l10n.attachmentCountLabel(count);
        return preview;
    }
    preview.text = answered.content;
    return preview;
}

QString MessageBubbleRules::accentName(Accent accent)
{
    switch (accent) {
    case Accent::JumpTarget: return QStringLiteral("jump");
    case Accent::Mention: return QStringLiteral("mention");
    case Accent::None: break;
    }
    return QString();
}

MessageBubbleRules::Accent MessageBubbleRules::accent(bool isHighlighted, bool isMentioned)
{
    if (isHighlighted)
        return Accent::JumpTarget;
    return isMentioned ? Accent::Mention : Accent::None;
}
