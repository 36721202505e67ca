#pragma once

#include "korvel_app_export.h"
#include "models/forum_post_link.h"
#include "models/message_link.h"

#include <QString>
#include <optional>

// The message view's readers of message and forum post links: the forms its formatting
// rewrites (web links on the public web hosts, bare "channels/" paths anywhere, "msg://" and
// "post://"). The link handler's wider readers are DeepLinkService's.
class KORVEL_APP_EXPORT MessageViewLinks {
public:
    // The first message link in the text.
    static std::optional<MessageLink> readMessageLink(const QString &text);
    // The first forum post link in the text; a reply id below 1 is none.
    static std::optional<ForumPostLink> readForumPostLink(const QString &text);
};
