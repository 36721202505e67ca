#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <optional>

// The channel header's decisions that are more than a binding.
class KORVEL_APP_EXPORT ChannelHeaderRules {
public:
    // What a voice, stage or queue channel's subtitle is made from.
    struct VoiceSubtitleInput {
        bool hasCallEngine = false;
        bool connectedHere = false; // the user is in this channel's room
        int participantCount = 0;
        bool isQueue = false;
        QString queueTopic;
        QString roomTopic; // the topic of the room the user is in, when it is this channel
        QString channelTopic;
        std::optional<QString> liveEventTitle;
    };

    // Empty for no subtitle.
    static QString voiceSubtitle(const VoiceSubtitleInput &input);
    // The side chat's unread badge: empty for none, "99+" from 100.
    static QString unreadBadge(int count);
    // The bar's side spacing: 10 on a phone narrower than 420, else 14.
    static int sidePadding(bool isMobile, double width);
};
