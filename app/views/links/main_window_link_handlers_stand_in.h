#pragma once

#include "korvel_app_export.h"
#include "views/links/main_window_link_handlers.h"

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Stands in for the main window's link handlers until the main window exists: each handler
// records what it was given ("invite abc", "voiceInvite 3/4 lobby", ...) and opens nothing.
// An academy link is fetched first, through the link resolver sheet, as the main window does,
// and its outcome recorded ("academy 7 found: Name" or "academy 7 not opened"). Placed in the
// home placeholder, it registers while the placeholder lives, and shows the last link.
class DeepLinkResolverCancelToken;

class KORVEL_APP_EXPORT MainWindowLinkHandlersStandIn : public QObject, public MainWindowLinkHandlers {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lastLink READ lastLink NOTIFY received)
    Q_PROPERTY(QStringList calls READ calls NOTIFY received)

public:
    explicit MainWindowLinkHandlersStandIn(QObject *parent = nullptr);
    MainWindowLinkHandlersStandIn(DeepLinkService &service, QObject *parent = nullptr);
    ~MainWindowLinkHandlersStandIn() override;

    QString lastLink() const { return m_calls.isEmpty() ? QString() : m_calls.constLast(); }
    QStringList calls() const { return m_calls; }

    void onDeepLinkInviteReceived(const QString &code) override;
    void onDeepLinkUserInviteReceived(const QString &code) override;
    void onDeepLinkGiftReceived(const QString &code) override;
    void onDeepLinkAcademyReceived(qint64 academyId) override;
    void onDeepLinkEventReceived(qint64 eventId) override;
    void onDeepLinkVoiceInviteReceived(const VoiceChannelInvite &invite) override;
    void onDeepLinkGroupInviteReceived(qint64 groupId, const std::optional<QString> &inviteCode) override;
    void onDeepLinkChannelReceived(qint64 channelId) override;
    void onDeepLinkMessageReceived(qint64 channelId, qint64 messageId) override;
    void onDeepLinkForumPostReceived(qint64 channelId, qint64 postId, std::optional<qint64> replyId) override;
    void onDeepLinkTeachingReceived(qint64 academyId, std::optional<qint64> groupId, int initialTab, bool isFeedback,
                                    std::optional<qint64> eventId, std::optional<qint64> sessionId) override;

signals:
    void received();

private:
    void record(const QString &call);
    QCoro::Task<void> resolveAcademy(qint64 academyId);

    DeepLinkService &m_service;
    QStringList m_calls;
    // The current link session: a new link cancels the one before.
    std::shared_ptr<DeepLinkResolverCancelToken> m_session;
};
