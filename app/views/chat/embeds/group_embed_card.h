#pragma once

#include "korvel_app_export.h"
#include "models/academy_group.h"
#include "views/chat/embeds/embed_preview_cache.h"
#include "views/chat/embeds/embed_reconnect_watch.h"

#include <QColor>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AcademyProvider;
class GroupProvider;

// The card of a group link or group invite link: shows the group from the store, its cache
// (five minutes) or the server, follows the store's changes of that group, waits for the network
// on a transient failure, and joins open groups (or accepts the link's invite) through the store.
class KORVEL_APP_EXPORT GroupEmbedCard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(GroupEmbedCardState)
    Q_PROPERTY(QString groupId READ groupIdText WRITE setGroupIdText NOTIFY inputsChanged)
    Q_PROPERTY(QString inviteCode READ inviteCode WRITE setInviteCode NOTIFY inputsChanged)

    // "skeleton", "error", "group".
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(QString faceKey READ faceKey NOTIFY changed)
    Q_PROPERTY(bool joining READ joining NOTIFY changed)
    Q_PROPERTY(bool waiting READ waitingForConnection NOTIFY changed)
    Q_PROPERTY(bool deleted READ deleted NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(QString iconUrl READ iconUrl NOTIFY changed)
    Q_PROPERTY(QString creatorName READ creatorName NOTIFY changed)
    Q_PROPERTY(QString creatorAvatarUrl READ creatorAvatarUrl NOTIFY changed)
    Q_PROPERTY(QString capacityLabel READ capacityLabel NOTIFY changed)
    Q_PROPERTY(bool full READ full NOTIFY changed)
    Q_PROPERTY(bool paid READ paid NOTIFY changed)
    Q_PROPERTY(QString priceText READ priceText NOTIFY changed)
    // "joined", "join", "inviteOnly", "full".
    Q_PROPERTY(QString action READ action NOTIFY changed)
    Q_PROPERTY(QString joinLabel READ joinLabel NOTIFY changed)

public:
    static constexpr int kCacheCapacity = 250;
    static constexpr qint64 kCacheMaxAgeMs = 300000;

    explicit GroupEmbedCard(QObject *parent = nullptr);
    ~GroupEmbedCard() override;

    qint64 groupId() const { return m_groupId; }
    QString groupIdText() const { return QString::number(m_groupId); }
    void setGroupIdText(const QString &text);
    QString inviteCode() const { return m_inviteCode; }
    void setInviteCode(const QString &code);
    void setInputs(qint64 groupId, const QString &inviteCode);

    void classBegin() override { m_deferred = true; }
    void componentComplete() override;

    // Stores consulted; without a call, the current ones.
    void setGroupProvider(GroupProvider *provider);
    void setAcademyProvider(AcademyProvider *provider);

    QString face() const;
    QString faceKey() const;
    bool loading() const { return m_loading; }
    bool joining() const { return m_joining; }
    bool waitingForConnection() const { return m_waitingForConnection; }
    bool reconnectRegistered() const { return m_watch.isRegistered(); }
    bool deleted() const;
    QString errorText() const;
    std::optional<AcademyGroup> resolvedGroup() const;
    QString name() const;
    QString description() const;
    QColor color() const;
    QString iconUrl() const;
    QString creatorName() const;
    QString creatorAvatarUrl() const;
    QString capacityLabel() const;
    bool full() const;
    bool paid() const;
    QString priceText() const;
    QString action() const;
    QString joinLabel() const;
    int signature() const { return m_signature; }
    int rebuilds() const { return m_rebuilds; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void join();
    Q_INVOKABLE void openDetails();

    static QString cacheKey(qint64 id, const QString &code);
    static void setCache(qint64 id, const QJsonObject &data, const QString &code = QString());
    static std::optional<QJsonObject> getCached(qint64 id, const QString &code = QString());
    static void invalidate(qint64 groupId);
    static void clearCache();
    static EmbedPreviewCache<QJsonObject> &cache();

signals:
    void inputsChanged();
    void changed();
    // The details sheet for the group, with the link's untrimmed invite code; the owner's own
    // action takes its place when it has one.
    void detailsRequested(const QJsonObject &group, bool canManage, const QString &inviteCode);
    void toastRequested(const QString &kind, const QString &text);

private:
    GroupProvider *groups() const;
    AcademyProvider *academies() const;
    qint64 effectiveGroupId() const;
    void inputChanged();
    bool applyCachedGroup();
    void loadGroup(bool forceRefresh = false);
    QCoro::Task<void> loadGroupTask(bool forceRefresh);
    QCoro::Task<void> joinTask(AcademyGroup group);
    void onNetworkReconnected();
    void followStore();
    void onGroupProviderChanged();
    int computeSignature() const;
    void setGroup(const AcademyGroup &group);

    qint64 m_groupId = 0;
    QString m_inviteCode;
    bool m_loading = true;
    bool m_waitingForConnection = false;
    bool m_joining = false;
    std::optional<AcademyGroup> m_group;
    std::optional<QString> m_error;
    int m_signature = 0;
    int m_rebuilds = 0;
    EmbedReconnectWatch m_watch;
    QPointer<GroupProvider> m_groupProvider; // the store subscribed to
    QMetaObject::Connection m_storeConnection;
    QPointer<GroupProvider> m_groupOverride;
    bool m_hasGroupOverride = false;
    QPointer<AcademyProvider> m_academyOverride;
    bool m_hasAcademyOverride = false;
    bool m_deferred = false;
    bool m_started = false;
};
