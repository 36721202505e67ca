#include "views/chat/channel_pane_rules.h"

#include <algorithm>

ChannelPaneRules::Content ChannelPaneRules::content(const ContentInputs &in)
{
    if (!in.hasChannel) {
        const bool academiesPending = !in.academiesFetched || in.academiesLoading;
        const bool channelsPending = in.hasAcademy && (in.channelsLoading || !in.academyChannelsLoaded);
        if (academiesPending || channelsPending)
            return Content::Loading;
        return in.hasAcademy ? Content::NoneSelected : Content::NoAcademy;
    }
    const bool voiceLike = in.channelType == u"voice" || in.channelType == u"stage" || in.channelType == u"queue";
    if (voiceLike && in.embedded && in.searchOpen)
        return Content::VoiceSearch;
    if (in.channelType == u"stage")
        return Content::Stage;
    if (in.channelType == u"queue")
        return Content::Queue;
    if (in.channelType == u"voice")
        return Content::Voice;
    return Content::Column;
}

QString ChannelPaneRules::contentIdentity(Content content, qint64 channelId)
{
    const QString id = QString::number(channelId);
    switch (content) {
    case Content::Loading: return QStringLiteral("channel_chat_loading");
    case Content::NoAcademy: return QStringLiteral("channel_no_academy_empty");
    case Content::NoneSelected: return QStringLiteral("channel_none_selected_empty");
    case Content::VoiceSearch: return QStringLiteral("voice_mobile_search");
    case Content::Stage: return QStringLiteral("stage_view_") + id;
    case Content::Queue: return QStringLiteral("queue_view_") + id;
    case Content::Voice: return QStringLiteral("voice_view_") + id;
    case Content::Column: break;
    }
    return QString();
}

ChannelPaneRules::List ChannelPaneRules::list(bool storeLoading, bool loaded, bool fetched, int messageCount)
{
    if (messageCount > 0)
        return List::Messages;
    // A page of older messages loading above a list never blanks it; only an empty one waits.
    if (storeLoading || (!loaded && !fetched))
        return List::Loading;
    return List::Empty;
}

QString ChannelPaneRules::listIdentity(List list, qint64 channelId)
{
    const QString prefix = QStringLiteral("channel_chat_") + QString::number(channelId);
    switch (list) {
    case List::Loading: return QStringLiteral("channel_chat_loading");
    case List::Empty: return prefix + QStringLiteral("_empty");
    case List::Messages: return prefix + QStringLiteral("_messages");
    }
    return QString();
}

QList<qint64> ChannelPaneRules::otherTypists(const QList<qint64> &typing, qint64 selfId)
{
    QList<qint64> others;
    for (const qint64 id : typing) {
        if (id != selfId && !others.contains(id))
            others.append(id);
    }
    return others;
}

ChannelPaneRules::Typing ChannelPaneRules::typing(int others)
{
    if (others <= 0)
        return Typing::Idle;
    if (others == 1)
        return Typing::One;
    return others == 2 ? Typing::Two : Typing::Several;
}

double ChannelPaneRules::desktopSearchHeight(double windowHeight, double bottomInset)
{
    const double available = std::clamp(windowHeight - bottomInset - 156, 0.0, 480.0);
    const double height = std::min(0.62 * windowHeight, available);
    return std::max(height, std::min(available, 260.0));
}
