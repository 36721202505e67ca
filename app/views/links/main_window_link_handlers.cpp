#include "views/links/main_window_link_handlers.h"

#include "services/deep_link_service.h"

void MainWindowLinkHandlers::registerLinkHandlers(DeepLinkService &service)
{
    using Kind = ParsedLink::Kind;
    service.registerHandler(Kind::academyInvite, this, [this](const ParsedLink &l) { onDeepLinkInviteReceived(l.code); });
    service.registerHandler(Kind::userInvite, this, [this](const ParsedLink &l) { onDeepLinkUserInviteReceived(l.code); });
    service.registerHandler(Kind::gift, this, [this](const ParsedLink &l) { onDeepLinkGiftReceived(l.code); });
    service.registerHandler(Kind::academy, this, [this](const ParsedLink &l) { onDeepLinkAcademyReceived(l.id); });
    service.registerHandler(Kind::event, this, [this](const ParsedLink &l) { onDeepLinkEventReceived(l.id); });
    service.registerHandler(Kind::voiceInvite, this, [this](const ParsedLink &l) { onDeepLinkVoiceInviteReceived(l.voiceInvite); });
    service.registerHandler(Kind::group, this, [this](const ParsedLink &l) {
        const QString code = l.group.inviteCode;
        onDeepLinkGroupInviteReceived(l.group.groupId, code.isEmpty() ? std::nullopt : std::optional<QString>(code));
    });
    service.registerHandler(Kind::channel, this, [this](const ParsedLink &l) { onDeepLinkChannelReceived(l.id); });
    service.registerHandler(Kind::message, this,
                            [this](const ParsedLink &l) { onDeepLinkMessageReceived(l.message.channelId, l.message.messageId); });
    service.registerHandler(Kind::forumPost, this, [this](const ParsedLink &l) {
        onDeepLinkForumPostReceived(l.forumPost.channelId, l.forumPost.postId, l.forumPost.replyId);
    });
    service.registerHandler(Kind::teaching, this, [this](const ParsedLink &l) {
        const TeachingLink &t = l.teaching;
        onDeepLinkTeachingReceived(t.academyId, t.groupId, t.tab, t.feedback, t.eventId, t.sessionId);
    });
}

void MainWindowLinkHandlers::unregisterLinkHandlers(DeepLinkService &service)
{
    using Kind = ParsedLink::Kind;
    for (Kind kind : {Kind::academyInvite, Kind::userInvite, Kind::gift, Kind::academy, Kind::event, Kind::voiceInvite,
                      Kind::group, Kind::channel, Kind::message, Kind::forumPost, Kind::teaching})
        service.unregisterHandler(kind, this);
}
