#pragma once

#include "models/forum_post_link.h"
#include "models/group_link.h"
#include "models/message_link.h"
#include "models/teaching_link.h"
#include "models/voice_channel_invite.h"

#include <QString>

// What a link is, by the first kind that accepts it, and what that kind carries: `code` for
// the invite and gift kinds, `id` for academies, channels and events, and the record of the
// other kinds. A sign-in callback is recognised so that it is refused, never opened.
struct ParsedLink {
    enum class Kind {
        none,
        signInCallback,
        forumPost,
        message,
        voiceInvite,
        teaching,
        group,
        gift,
        event,
        academyInvite,
        academy,
        channel,
        userInvite,
    };
    Kind kind = Kind::none;
    QString code;
    qint64 id = 0;
    GroupLink group;
    MessageLink message;
    ForumPostLink forumPost;
    TeachingLink teaching;
    VoiceChannelInvite voiceInvite;

    bool operator==(const ParsedLink &) const = default;
};
