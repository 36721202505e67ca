#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"
#include "models/member.h"
#include "models/message.h"
#include "models/user.h"
#include "utils/markup/message_formatter.h"

#include <QString>
#include <QStringList>
#include <optional>

// What a message bubble shows, decided apart from its QML: which body, whose name, what the
// reply quote says and how the row is accented.
class KORVEL_APP_EXPORT MessageBubbleRules {
public:
    enum class BodyKind { None, BigEmoji, Sticker, Call, Plain, Markdown };
    static QString bodyKindName(BodyKind kind);
    // The raw content decides sticker and call; the pre-pass (state) big emoji and plain.
    static BodyKind bodyKind(const QString &rawContent, const MessageFormatter::ContentState &state);
    // The text the body shows: plain bodies the sanitized content, markdown the formatted one
    // (else sanitized, else raw).
    static QString bodyText(BodyKind kind, const QString &rawContent, const MessageFormatter::ContentState &state);
    // Pixel size of each big emoji by how many stand alone.
    static int bigEmojiSize(int count, bool phone);

    // The member's nickname, else the author's effective name, else the embedded author's,
    // else "Unknown" (the same in every language).
    static QString effectiveAuthorName(const std::optional<Member> &authorMember, const std::optional<User> &author,
                                       const std::optional<User> &embeddedAuthor);
    // For own messages the signed-in user; else the member's user, the given author user, the
    // embedded author, in that order.
    static std::optional<User> effectiveAuthor(bool isOwn, const std::optional<User> &currentUser,
                                               const std::optional<Member> &authorMember,
                                               const std::optional<User> &authorUser, const Message &message);

    enum class QuoteIcon { None, Image, File };
    struct ReplyPreview {
        QString authorName; // "" when the answered message has no author: the view says "Someone"
        QString text;
        QuoteIcon icon = QuoteIcon::None;
        bool italic = false;
        bool operator==(const ReplyPreview &) const = default;
    };
    // The one-line preview of an answered message: a call's summary, an attachment's name or
    // count, else the content.
    static ReplyPreview replyPreview(const Message &answered, qint64 currentUserId, const std::optional<User> &currentUser,
                                     const AppLocalizations &l10n = AppLocalizations::current());

    enum class Accent { None, JumpTarget, Mention };
    static QString accentName(Accent accent);
    // The jump target wins over a mention.
    static Accent accent(bool isHighlighted, bool isMentioned);
};
