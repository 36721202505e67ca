#include "views/chat/channel_header_rules.h"

QString ChannelHeaderRules::voiceSubtitle(const VoiceSubtitleInput &input)
{
    const QString eventTitle = input.liveEventTitle ? input.liveEventTitle->trimmed() : QString();
    if (!input.hasCallEngine || (!input.connectedHere && input.participantCount == 0))
        return eventTitle;
    QString topic;
    if (input.isQueue)
        topic = !input.queueTopic.trimmed().isEmpty() ? input.queueTopic : input.channelTopic;
    else
        topic = input.connectedHere && !input.roomTopic.trimmed().isEmpty() ? input.roomTopic : input.channelTopic;
    topic = topic.trimmed();
    return topic.isEmpty() ? eventTitle : topic;
}

QString ChannelHeaderRules::unreadBadge(int count)
{
    if (count <= 0)
        return QString();
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

int ChannelHeaderRules::sidePadding(bool isMobile, double width)
{
    return isMobile && width < 420 ? 10 : 14;
}
