#include "utils/markup/message_view_links.h"

#include "utils/markup/markup_patterns.h"
#include "utils/strict_id.h"

std::optional<MessageLink> MessageViewLinks::readMessageLink(const QString &text)
{
    for (auto it = MarkupPatterns::messageLink().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool app = m.capturedStart(3) >= 0;
        const auto channel = StrictId::positive(m.capturedView(app ? 3 : 1));
        const auto message = StrictId::positive(m.capturedView(app ? 4 : 2));
        if (channel && message)
            return MessageLink{*channel, *message};
    }
    return std::nullopt;
}

std::optional<ForumPostLink> MessageViewLinks::readForumPostLink(const QString &text)
{
    for (auto it = MarkupPatterns::forumPostLink().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool app = m.capturedStart(4) >= 0;
        const auto channel = StrictId::positive(m.capturedView(app ? 4 : 1));
        const auto post = StrictId::positive(m.capturedView(app ? 5 : 2));
        if (channel && post)
            return ForumPostLink{*channel, *post, StrictId::positive(m.capturedView(app ? 6 : 3))};
    }
    return std::nullopt;
}
