#pragma once

#include "korvel_app_export.h"
#include "models/academy_event.h"
#include "views/chat/embeds/embed_preview_cache.h"
#include "views/chat/embeds/embed_reconnect_watch.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class EventProvider;
class TeachingProvider;

// The card of an event or event feedback link: shows the event from the store, the cache or
// the server, follows the stores, reloads when the event is invalidated, waits for the network
// on a transient failure, and for a feedback link loads the board and tells whether the viewer
// reviewed the session. A share preview passes the event it holds and is not interactive.
class KORVEL_APP_EXPORT EventEmbedCard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(EventEmbedCardState)
    Q_PROPERTY(QString eventId READ eventIdText WRITE setEventIdText NOTIFY inputsChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY inputsChanged)
    Q_PROPERTY(bool isFeedback READ isFeedback WRITE setIsFeedback NOTIFY inputsChanged)
    Q_PROPERTY(QString sessionId READ sessionIdText WRITE setSessionIdText NOTIFY inputsChanged)
    // The share dialog's event JSON; used when its id is the card's.
    Q_PROPERTY(QJsonObject initialEvent READ initialEventJson WRITE setInitialEventJson NOTIFY inputsChanged)

    // "skeleton", "waiting", "notFound", "event".
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(QString faceKey READ faceKey NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString bannerUrl READ bannerUrl NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    // "accent", "live", "success", "warning", "error", "tertiary".
    Q_PROPERTY(QString statusTint READ statusTint NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(bool reviewed READ isReviewed NOTIFY changed)
    // Each {kind, label, tint}; kinds "session", "rating", "channel", "date", "duration",
    // "price", "free", "group", "recurrence", "streak", "attendance".
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString teacherName READ teacherName NOTIFY changed)
    Q_PROPERTY(QString teacherAvatarUrl READ teacherAvatarUrl NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(QString buttonTint READ buttonTint NOTIFY changed)
    Q_PROPERTY(QString buttonIcon READ buttonIcon NOTIFY changed)

public:
    static constexpr int kCacheCapacity = 250;

    explicit EventEmbedCard(QObject *parent = nullptr);
    ~EventEmbedCard() override;

    qint64 eventId() const { return m_eventId; }
    QString eventIdText() const { return QString::number(m_eventId); }
    void setEventIdText(const QString &text);
    bool interactive() const { return m_interactive; }
    void setInteractive(bool interactive);
    bool isFeedback() const { return m_isFeedback; }
    void setIsFeedback(bool feedback);
    QString sessionIdText() const { return m_sessionId ? QString::number(*m_sessionId) : QString(); }
    void setSessionIdText(const QString &text);
    QJsonObject initialEventJson() const { return m_initialEventJson; }
    void setInitialEventJson(const QJsonObject &json);
    struct Inputs {
        qint64 eventId = 0;
        bool isFeedback = false;
        std::optional<qint64> sessionId;
        std::optional<AcademyEvent> initialEvent;
        bool interactive = true;
    };
    void setInputs(const Inputs &inputs);

    void classBegin() override { m_deferred = true; }
    void componentComplete() override;

    // Stores consulted; without a call, the current ones.
    void setEventProvider(EventProvider *provider);
    void setTeachingProvider(TeachingProvider *provider);
    // The signed-in user; without a call, the session store's.
    void setViewerId(std::optional<qint64> viewerId);

    QString face() const;
    QString faceKey() const;
    bool loading() const { return m_loading; }
    bool waitingForConnection() const { return m_waitingForConnection; }
    bool reconnectRegistered() const { return m_watch.isRegistered(); }
    std::optional<AcademyEvent> resolvedEvent() const;
    std::optional<EventFeedbackBoard> board() const;
    bool isHost() const;
    bool isReviewed() const;
    bool canManage() const;
    QString errorText() const;
    QString title() const;
    QString description() const;
    QString bannerUrl() const;
    QString statusLabel() const;
    QString statusTint() const;
    bool live() const;
    QVariantList chips() const;
    QString teacherName() const;
    QString teacherAvatarUrl() const;
    QString buttonLabel() const;
    QString buttonTint() const;
    QString buttonIcon() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void openDetails();

    static void setCache(qint64 eventId, const QJsonObject &json);
    static std::optional<QJsonObject> getCached(qint64 eventId);
    static void invalidate(qint64 eventId);
    static void clearCache();
    static EmbedPreviewCache<QJsonObject> &cache();
    static int listenerCount(qint64 eventId);

signals:
    void inputsChanged();
    void changed();
    // EventDetailsSheet.show: the event, the manage rights, and the options the link asks for.
    void detailsRequested(const QString &eventId, bool canManage, bool scrollToFeedback, const QString &initialSessionId,
                          bool autoOpenFeedback, bool offerJoinChannel);

private:
    using Listener = std::shared_ptr<std::function<void()>>;
    static QHash<qint64, QList<Listener>> &listeners();
    void registerListener();
    void unregisterListener();

    EventProvider *events() const;
    TeachingProvider *teaching() const;
    std::optional<qint64> viewerId() const;
    void inputChanged(bool eventIdChanged);
    bool applyCachedEvent();
    void loadEvent(bool forceRetry = false);
    QCoro::Task<void> loadEventTask(bool forceRetry);
    void onNetworkReconnected();
    void onCacheInvalidated();
    void ensureFeedbackBoardLoaded();
    void followStores();
    void onStoreChanged();
    size_t computeSignature() const;

    qint64 m_eventId = 0;
    bool m_interactive = true;
    bool m_isFeedback = false;
    std::optional<qint64> m_sessionId;
    std::optional<AcademyEvent> m_initialEvent;
    QJsonObject m_initialEventJson;

    bool m_loading = true;
    bool m_waitingForConnection = false;
    std::optional<AcademyEvent> m_event;
    std::optional<QString> m_error;
    EmbedReconnectWatch m_watch;
    Listener m_listener;
    qint64 m_registeredId = 0;
    size_t m_signature = 0;

    QPointer<EventProvider> m_eventOverride;
    bool m_hasEventOverride = false;
    QPointer<TeachingProvider> m_teachingOverride;
    bool m_hasTeachingOverride = false;
    std::optional<std::optional<qint64>> m_viewerOverride;
    QList<QMetaObject::Connection> m_storeConnections;
    bool m_deferred = false;
    bool m_started = false;
};
