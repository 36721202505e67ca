// The chat chrome's wiring. Links tapped in message bodies: the channel and direct-message lists
// hand them here, and the dispatcher decides between the lists' own handlers and this window's
// navigation, deep links, in-app dialogs and the browser.
#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "providers/voice_provider.h"
#include "services/deep_link_service.h"
#include "services/safe_url_launcher.h"
#include "utils/strict_id.h"
#include "views/chat/event_link_loader.h"
#include "views/chat/link_tap_dispatcher.h"
#include "views/chat/time_tag_details.h"
#include "views/links/event_details_sheet_stand_in.h"
#include "views/links/invite_embed_card_stand_in.h"

#include <QDebug>
#include <QQuickItem>

namespace {
constexpr qint64 linkTapAdministratorBit = 0x80000000LL;
constexpr qint64 linkTapManageAcademyBit = 0x8;
constexpr qint64 linkTapManageEventsBit = 0x80000;
} // namespace

class MainWindowLinkTapActions final : public LinkTapActions {
public:
    MainWindowLinkTapActions(MainWindowController *window, QObject *context) : m_window(window), m_context(context) {}

    void openVoiceInvite(const VoiceChannelInvite &invite) override { m_window->onDeepLinkVoiceInviteReceived(invite); }
    void openAcademy(qint64 academyId) override { m_window->startDetached(m_window->navigateToAcademyId(academyId)); }
    bool isAcademyMember(qint64 academyId) const override { return m_window->joinedAcademy(academyId).has_value(); }
    std::optional<QVariantMap> cachedInvite(const QString &code) const override { return InviteEmbedCardStandIn::getCached(code); }
    void handleRawLink(const QString &text) override { m_window->links().handleRawLink(text); }
    void handleUri(const QString &uri) override { m_window->links().handleUri(uri); }
    void showEventDetails(qint64 eventId) override
    {
        QPointer<MainWindowController> window(m_window);
        EventLinkLoader::Request request;
        request.context = m_context;
        request.eventId = eventId;
        request.hasEventStore = m_window->m_eventProvider != nullptr;
        request.fetch = [window](qint64 id) -> QCoro::Task<QVariantMap> {
            if (!window || !window->m_eventProvider)
                co_return QVariantMap();
            const QVariantMap answer = co_await window->m_eventProvider->getEventDetails(id);
            co_return answer;
        };
        request.openDetails = [window, context = m_context](const QJsonObject &event) {
            if (!window)
                return;
            const qint64 id = event.value(QStringLiteral("id")).toInteger();
            EventDetailsSheetStandIn::show(context, id, window->canManageEvent(event), false, std::nullopt, false);
        };
        m_window->startDetached(EventLinkLoader::run(std::move(request), EventLinkLoader::overlayPresentation()));
    }
    void showInviteDialog(std::optional<qint64> academyId, const QString &code) override { m_window->showAcademyPreview(academyId, code); }
    void showTimestampDetails(qint64 seconds, const QString &style) override { TimeTagDetails::showTimestamp(m_context, seconds, style); }
    void showRecurringTimeDetails(const QString &timeText, const QString &style) override
    {
        TimeTagDetails::showDailyTime(m_context, timeText, style);
    }
    void openExternal(const QString &target) override
    {
        if (m_window->m_deps.openExternal)
            m_window->startDetached([](std::function<QCoro::Task<bool>(QString)> open, QString url) -> QCoro::Task<void> {
                co_await open(url);
            }(m_window->m_deps.openExternal, target));
        else
            m_window->startDetached([](QString url) -> QCoro::Task<void> { co_await SafeUrlLauncher::openExternal(url); }(target));
    }

private:
    MainWindowController *m_window;
    QPointer<QObject> m_context;
};

void MainWindowController::handleLinkTap(const QString &target, QQuickItem *context)
{
    if (!m_mounted)
        return;
    QPointer<MainWindowController> self(this);
    LinkTapHandlers handlers;
    handlers.onChannelTap = [self](qint64 channelId) {
        if (self)
            self->startDetached(self->openChannelById(channelId, false));
    };
    handlers.onForumPostTap = [self](qint64 channelId, qint64 postId, std::optional<qint64> replyId) {
        if (self)
            self->startDetached(self->jumpToForumPostInChannel(channelId, postId, replyId, false));
    };
    handlers.onMessageLinkTap = [self](qint64 channelId, qint64 messageId) {
        if (self)
            self->startDetached(self->jumpToMessageInChannelTask(channelId, messageId, false));
    };
    MainWindowLinkTapActions actions(this, context ? static_cast<QObject *>(context) : parent());
    LinkTapDispatcher::handleLinkTap(target, handlers, actions);
}

bool MainWindowController::canManageEvent(const QJsonObject &event) const
{
    const std::optional<qint64> userId = signedInUserId();
    if (!userId)
        return false;
    if (event.value(QStringLiteral("teacher_id")).toInteger() == *userId)
        return true;
    const qint64 academyId = event.value(QStringLiteral("academy_id")).toInteger();
    const std::optional<Academy> academy = joinedAcademy(academyId);
    if (academy && academy->ownerId == *userId)
        return true;
    const std::optional<Member> member = m_memberProvider->getMember(academyId, *userId);
    return member && (member->hasPermission(linkTapAdministratorBit) || member->hasPermission(linkTapManageAcademyBit)
                      || member->hasPermission(linkTapManageEventsBit));
}

void MainWindowController::startDirectCall(const QString &partnerId, bool isVideo)
{
    // A call back from a call record is a voice call, placed from the conversation.
    Q_UNUSED(isVideo);
    const std::optional<qint64> id = StrictId::positive(partnerId);
    if (!id || !m_voiceProvider)
        return;
    m_showDmCallStage = true;
    emit changed();
    startDetached(m_voiceProvider->joinDmCall(*id, AppLocalizations::current().member(), QString()));
}
