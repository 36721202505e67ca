#pragma once

#include "korvel_app_export.h"
#include "models/voice_channel_invite.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// What the view that shows the link does with it; each may be absent.
struct KORVEL_APP_EXPORT LinkTapHandlers {
    std::function<void(qint64 channelId)> onChannelTap;
    std::function<void(qint64 channelId, qint64 postId, std::optional<qint64> replyId)> onForumPostTap;
    std::function<void(qint64 academyId)> onAcademyJoined;
    std::function<void(qint64 channelId, qint64 messageId)> onMessageLinkTap;
    std::function<void(const QString &text)> onMentionTap;
};

// What the application does with a link no view handler takes: navigation, deep links, the
// in-app dialogs and the browser. The main window implements it; tests record.
class KORVEL_APP_EXPORT LinkTapActions {
public:
    virtual ~LinkTapActions() = default;
    // Opens the academy at the channel's lobby; never joins the call by itself.
    virtual void openVoiceInvite(const VoiceChannelInvite &invite) = 0;
    virtual void openAcademy(qint64 academyId) = 0;
    // False when there is no academy store.
    virtual bool isAcademyMember(qint64 academyId) const = 0;
    // The invite preview cached for the code, when one was fetched.
    virtual std::optional<QVariantMap> cachedInvite(const QString &code) const = 0;
    virtual void handleRawLink(const QString &text) = 0;
    virtual void handleUri(const QString &uri) = 0;
    virtual void showEventDetails(qint64 eventId) = 0;
    // Exactly one of the two is given.
    virtual void showInviteDialog(std::optional<qint64> academyId, const QString &code) = 0;
    virtual void showTimestampDetails(qint64 seconds, const QString &style) = 0;
    virtual void showRecurringTimeDetails(const QString &timeText, const QString &style) = 0;
    virtual void openExternal(const QString &target) = 0;
};

// Turns a tapped link of rendered message markup into one action: the forms are tried in a
// fixed order and the first that acts ends the dispatch.
class KORVEL_APP_EXPORT LinkTapDispatcher {
public:
    static void handleLinkTap(const QString &target, const LinkTapHandlers &handlers, LinkTapActions &actions);

    // The academy an invite preview names: "academy_id", else the "academy" object's "id"; a
    // number is truncated, a text parsed; anything else is none.
    static std::optional<qint64> academyIdOfInvite(const QVariantMap &invite);
    // Percent-decodes a URI component; none when an escape is broken or the bytes are no UTF-8.
    static std::optional<QString> decodeComponent(const QString &text);
};
