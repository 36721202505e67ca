#pragma once

#include "korvel_app_export.h"
#include "models/voice_channel_invite.h"

#include <QString>
#include <optional>

class DeepLinkService;

// What the main window offers the link dispatch: one handler per kind of link. The main
// window registers all of them when it starts and unregisters them when it closes.
class KORVEL_APP_EXPORT MainWindowLinkHandlers {
public:
    virtual ~MainWindowLinkHandlers() = default;

    virtual void onDeepLinkInviteReceived(const QString &code) = 0;
    virtual void onDeepLinkUserInviteReceived(const QString &code) = 0;
    virtual void onDeepLinkGiftReceived(const QString &code) = 0;
    virtual void onDeepLinkAcademyReceived(qint64 academyId) = 0;
    virtual void onDeepLinkEventReceived(qint64 eventId) = 0;
    // Opens the channel's lobby with its Join button; never joins by itself, so the
    // microphone turns on only after a user action.
    virtual void onDeepLinkVoiceInviteReceived(const VoiceChannelInvite &invite) = 0;
    virtual void onDeepLinkGroupInviteReceived(qint64 groupId, const std::optional<QString> &inviteCode) = 0;
    virtual void onDeepLinkChannelReceived(qint64 channelId) = 0;
    virtual void onDeepLinkMessageReceived(qint64 channelId, qint64 messageId) = 0;
    virtual void onDeepLinkForumPostReceived(qint64 channelId, qint64 postId, std::optional<qint64> replyId) = 0;
    virtual void onDeepLinkTeachingReceived(qint64 academyId, std::optional<qint64> groupId, int initialTab, bool isFeedback,
                                            std::optional<qint64> eventId, std::optional<qint64> sessionId) = 0;

    // Registers the eleven handlers, in the order the main window registers them.
    void registerLinkHandlers(DeepLinkService &service);
    void unregisterLinkHandlers(DeepLinkService &service);
};
