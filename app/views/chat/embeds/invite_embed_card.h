#pragma once

#include "korvel_app_export.h"
#include "services/api_response.h"
#include "utils/app_timer.h"
#include "views/chat/embeds/embed_preview_cache.h"
#include "views/chat/embeds/embed_reconnect_watch.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AcademyProvider;

// The card of an academy invite or academy link: loads the preview (cache first), shows one
// face, waits for the network on a transient failure (a prominent card also retries on a timer),
// joins through the invite or the academy's members and then asks its owner to open the academy.
// Ids are text for QML.
class KORVEL_APP_EXPORT InviteEmbedCard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(InviteEmbedCardState)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY inputsChanged)
    Q_PROPERTY(QString academyId READ academyIdText WRITE setAcademyIdText NOTIFY inputsChanged)
    Q_PROPERTY(bool prominent READ prominent WRITE setProminent NOTIFY inputsChanged)

    // "skeleton", "preview", "waiting", "invalid".
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(QString faceKey READ faceKey NOTIFY changed)
    Q_PROPERTY(bool joining READ joining NOTIFY changed)
    Q_PROPERTY(bool member READ member NOTIFY changed)
    Q_PROPERTY(bool serverTrouble READ serverTrouble NOTIFY changed)
    Q_PROPERTY(QString resolvedAcademyId READ resolvedAcademyIdText NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString iconUrl READ iconUrl NOTIFY changed)
    Q_PROPERTY(QString bannerUrl READ bannerUrl NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool verified READ verified NOTIFY changed)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    static constexpr int kCacheCapacity = 250;
    static constexpr int kRetryDelayMs = 4000;
    static constexpr int kMaxAutoRetries = 10;

    explicit InviteEmbedCard(QObject *parent = nullptr);
    ~InviteEmbedCard() override;

    QString code() const { return m_code; }
    void setCode(const QString &code);
    std::optional<qint64> academyId() const { return m_academyId; }
    void setAcademyId(std::optional<qint64> academyId);
    QString academyIdText() const;
    void setAcademyIdText(const QString &text);
    bool prominent() const { return m_prominent; }
    void setProminent(bool prominent);
    // Both inputs at once, as a new instance of the card would bring them.
    void setInputs(const QString &code, std::optional<qint64> academyId);

    QString face() const;
    QString faceKey() const;
    bool loading() const { return m_loading; }
    bool joining() const { return m_joining; }
    bool waitingForConnection() const { return m_waitingForConnection; }
    bool serverTrouble() const { return m_serverTrouble; }
    int autoRetryCount() const { return m_autoRetryCount; }
    bool reconnectRegistered() const { return m_watch.isRegistered(); }
    bool member() const;
    std::optional<qint64> resolvedAcademyId() const;
    QString resolvedAcademyIdText() const;
    QString name() const;
    QString initials() const;
    QString iconUrl() const;
    QString bannerUrl() const;
    QString description() const;
    bool verified() const;
    int memberCount() const;
    QString errorText() const;
    const std::optional<QJsonObject> &invite() const { return m_invite; }

    // "Try again".
    Q_INVOKABLE void retry() { retryLoad(true); }
    // The join button; for a member it opens instead.
    Q_INVOKABLE void join();
    // The open button and a member's tap on the card.
    Q_INVOKABLE void open();
    // The info button and the identity block.
    Q_INVOKABLE void showInfo();

    // The cache key: the code when not empty, else "academy_" and the id.
    QString cacheKey() const;
    static std::optional<QJsonObject> getCached(const QString &key);
    static void setCache(const QString &key, const QJsonObject &invite);
    // Sign-out and a change of user: one account's previews never show to the next.
    static void clearCache();
    static EmbedPreviewCache<QJsonObject> &cache();

    // Initials of an academy name: the first character of the first two words, upper-cased.
    static QString initialsOf(const QString &name);
    // The resolved id of invite data: "academy_id", else "academy"."id", else the fallback.
    static std::optional<qint64> resolveAcademyId(const QJsonObject &invite, std::optional<qint64> fallback);

    // The academy store consulted; nullptr: AcademyProvider::current().
    void setAcademyProvider(AcademyProvider *provider);

    // Made by QML: the inputs settle before the first load.
    void classBegin() override { m_deferred = true; }
    void componentComplete() override;

signals:
    void inputsChanged();
    void changed();
    // onJoined: membership is settled, just before the academy opens.
    void joined();
    // onOpen: runs before the card opens the academy (dialogs close themselves with it).
    void opening();
    // HomeScreen.openAcademy for this id (text).
    void openAcademyRequested(const QString &academyId);
    // The academy preview sheet; the initial academy JSON is empty when the preview has none.
    void infoRequested(const QString &academyId, const QJsonObject &initialAcademy);
    // "success" or "error".
    void toastRequested(const QString &kind, const QString &text);

private:
    AcademyProvider *academies() const;
    void inputChanged();
    void followAcademyStore();
    bool applyCachedInvite();
    void checkIfMember(const QJsonObject &data);
    void takeInvite(const QJsonObject &invite);
    void loadInvite(bool forceLive = false);
    QCoro::Task<void> loadInviteTask(bool forceLive);
    QCoro::Task<void> joinTask();
    void startReconnectWatch();
    void stopReconnectWatch();
    void onNetworkReconnected();
    void retryLoad(bool manual);
    QString academyNameForMessages() const;
    QJsonObject academyObject() const;

    QString m_code;
    std::optional<qint64> m_academyId;
    bool m_prominent = false;

    bool m_loading = true;
    bool m_joining = false;
    bool m_joined = false;
    bool m_waitingForConnection = false;
    bool m_serverTrouble = false;
    int m_autoRetryCount = 0;
    AppTimer::Id m_retryTimer = 0;
    std::optional<QJsonObject> m_invite;
    std::optional<QString> m_error;
    EmbedReconnectWatch m_watch;
    QPointer<AcademyProvider> m_academyOverride;
    bool m_hasAcademyOverride = false;
    QMetaObject::Connection m_academyConnection;
    bool m_lastMember = false;
    bool m_deferred = false;
    bool m_started = false;
};
