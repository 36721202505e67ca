#include "views/links/main_window_link_handlers_stand_in.h"

#include "l10n/app_localizations.h"
#include "models/academy.h"
#include "services/api_client.h"
#include "services/deep_link_service.h"
#include "views/links/deep_link_resolver.h"
#include "views/links/deep_link_resolver_cancel_token.h"

#include <QJsonObject>
#include <QPointer>

namespace {
QString optionalNumber(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}
} // namespace

MainWindowLinkHandlersStandIn::MainWindowLinkHandlersStandIn(QObject *parent)
    : MainWindowLinkHandlersStandIn(DeepLinkService::instance(), parent)
{
}

MainWindowLinkHandlersStandIn::MainWindowLinkHandlersStandIn(DeepLinkService &service, QObject *parent)
    : QObject(parent), m_service(service)
{
    registerLinkHandlers(m_service);
}

MainWindowLinkHandlersStandIn::~MainWindowLinkHandlersStandIn()
{
    unregisterLinkHandlers(m_service);
    if (m_session)
        m_session->cancel();
}

void MainWindowLinkHandlersStandIn::record(const QString &call)
{
    m_calls.append(call);
    emit received();
}

void MainWindowLinkHandlersStandIn::onDeepLinkInviteReceived(const QString &code) { record(QStringLiteral("invite ") + code); }
void MainWindowLinkHandlersStandIn::onDeepLinkUserInviteReceived(const QString &code) { record(QStringLiteral("userInvite ") + code); }
void MainWindowLinkHandlersStandIn::onDeepLinkGiftReceived(const QString &code) { record(QStringLiteral("gift ") + code); }
void MainWindowLinkHandlersStandIn::onDeepLinkAcademyReceived(qint64 academyId)
{
    record(QStringLiteral("academy %1").arg(academyId));
    resolveAcademy(academyId);
}

QCoro::Task<void> MainWindowLinkHandlersStandIn::resolveAcademy(qint64 academyId)
{
    if (m_session)
        m_session->cancel();
    auto session = std::make_shared<DeepLinkResolverCancelToken>();
    m_session = session;
    QPointer<MainWindowLinkHandlersStandIn> self(this);
    const AppLocalizations l10n = AppLocalizations::current();
    const QString notFound = l10n.deepLinkAcademyNotFound();
    DeepLinkResolver::Request request;
    request.cancelToken = session;
    request.isStillCurrent = [self, session] { return self && self->m_session == session; };
    request.loadingTitle = l10n.deepLinkOpeningAcademy();
    request.notFoundMessage = notFound;
    request.loader = [academyId, notFound]() -> QCoro::Task<DeepLinkFetchResult> {
        const QString path = QStringLiteral("/api/v1/academies/") + QString::number(academyId);
        const ApiResponse response = co_await ApiClient::get(path);
        co_return DeepLinkFetchResult::fromApiResponse(
            response,
            [](const ApiResponse &r) -> std::optional<QVariant> {
                const Academy academy = Academy::fromJson(r.json());
                return academy.id > 0 ? std::optional<QVariant>(academy.name) : std::nullopt;
            },
            notFound);
    };
    const std::optional<QVariant> name = co_await DeepLinkResolver::run(request);
    if (!self)
        co_return;
    record(name ? QStringLiteral("academy %1 found: ").arg(academyId) + name->toString()
                : QStringLiteral("academy %1 not opened").arg(academyId));
}
void MainWindowLinkHandlersStandIn::onDeepLinkEventReceived(qint64 eventId) { record(QStringLiteral("event %1").arg(eventId)); }

void MainWindowLinkHandlersStandIn::onDeepLinkVoiceInviteReceived(const VoiceChannelInvite &invite)
{
    // The lobby, never a join: the microphone waits for the user's own click.
    record(QStringLiteral("voiceInvite %1/%2 lobby").arg(invite.academyId).arg(invite.channelId));
}

void MainWindowLinkHandlersStandIn::onDeepLinkGroupInviteReceived(qint64 groupId, const std::optional<QString> &inviteCode)
{
    record(QStringLiteral("group %1 ").arg(groupId) + inviteCode.value_or(QStringLiteral("-")));
}

void MainWindowLinkHandlersStandIn::onDeepLinkChannelReceived(qint64 channelId) { record(QStringLiteral("channel %1").arg(channelId)); }

void MainWindowLinkHandlersStandIn::onDeepLinkMessageReceived(qint64 channelId, qint64 messageId)
{
    record(QStringLiteral("message %1/%2").arg(channelId).arg(messageId));
}

void MainWindowLinkHandlersStandIn::onDeepLinkForumPostReceived(qint64 channelId, qint64 postId, std::optional<qint64> replyId)
{
    record(QStringLiteral("forumPost %1/%2 ").arg(channelId).arg(postId) + optionalNumber(replyId));
}

void MainWindowLinkHandlersStandIn::onDeepLinkTeachingReceived(qint64 academyId, std::optional<qint64> groupId, int initialTab,
                                                               bool isFeedback, std::optional<qint64> eventId,
                                                               std::optional<qint64> sessionId)
{
    record(QStringLiteral("teaching %1 group ").arg(academyId) + optionalNumber(groupId) + QStringLiteral(" tab %1").arg(initialTab)
           + (isFeedback ? QStringLiteral(" feedback") : QString()) + QStringLiteral(" event ") + optionalNumber(eventId)
           + QStringLiteral(" session ") + optionalNumber(sessionId));
}
