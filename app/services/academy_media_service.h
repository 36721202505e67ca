#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji.h"
#include "models/sticker.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <optional>

class WebSocketService;
struct WsEvent;

// The signed-in user's academy custom emoji and stickers, everything else learnt about custom
// emoji, and their administration. One process-wide instance; every asynchronous result of an
// earlier account (accountEpoch) changes nothing. Views redraw on mediaRevision.
class KORVEL_APP_EXPORT AcademyMediaService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int mediaRevision READ mediaRevision NOTIFY mediaRevisionChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    static constexpr int missCacheLimit = 512;
    static constexpr qint64 missRetryMs = 60000;

    static AcademyMediaService &instance();

    void setUser(std::optional<qint64> userId);
    std::optional<qint64> userId() const { return m_userId; }
    QCoro::Task<void> loadMyMedia(bool force = false);

    std::optional<CustomEmoji> getEmojiById(qint64 id) const;
    std::optional<CustomEmoji> getEmojiByName(const QString &name) const;
    QCoro::Task<std::optional<CustomEmoji>> fetchEmojiById(qint64 id);
    void cacheCustomEmoji(const CustomEmoji &emoji);
    QList<CustomEmoji> searchEmojis(const QString &query) const;
    QList<Sticker> searchStickers(const QString &query) const;
    std::optional<Sticker> getStickerById(qint64 id) const;

    const QList<AcademyEmojiGroup> &myEmojiGroups() const { return m_emojiGroups; }
    const QList<AcademyStickerGroup> &myStickerGroups() const { return m_stickerGroups; }
    bool isLoading() const { return m_isLoading; }
    bool isLoaded() const { return m_loaded; }
    int mediaRevision() const { return m_mediaRevision; }

    QCoro::Task<QList<CustomEmoji>> getAcademyEmojis(qint64 academyId);
    QCoro::Task<QList<Sticker>> getAcademyStickers(qint64 academyId);
    QCoro::Task<std::optional<CustomEmoji>> createAcademyEmoji(qint64 academyId, QByteArray bytes, QString fileName,
                                                               bool isAnimated, QString name);
    QCoro::Task<std::optional<CustomEmoji>> updateAcademyEmoji(qint64 academyId, qint64 emojiId, QString name);
    QCoro::Task<bool> deleteAcademyEmoji(qint64 academyId, qint64 emojiId);
    QCoro::Task<std::optional<Sticker>> createAcademySticker(qint64 academyId, QByteArray bytes, QString description,
                                                            QString fileName, QString format, bool isAnimated,
                                                            QString name, QString tags);
    QCoro::Task<bool> deleteAcademySticker(qint64 academyId, qint64 stickerId);

    void bindWebSocket(WebSocketService *service);
    void handleSocketEvent(const WsEvent &event);

    int negativeCacheSize() const { return int(m_missOrder.size()); }

signals:
    void mediaRevisionChanged();
    void isLoadingChanged();

private:
    AcademyMediaService() = default;
    QCoro::Task<void> runLoad(quint64 epoch);
    QCoro::Task<std::optional<CustomEmoji>> runFetch(qint64 id, quint64 epoch);
    void notifyMediaChanged();
    void setLoading(bool loading);
    void removeEmoji(qint64 id);
    // Starts a forced reload without waiting for it.
    void reloadLater();

    QList<AcademyEmojiGroup> m_emojiGroups;
    QList<AcademyStickerGroup> m_stickerGroups;
    bool m_isLoading = false;
    int m_mediaRevision = 0;
    QHash<qint64, CustomEmoji> m_emojiById;
    QHash<QString, CustomEmoji> m_emojiByName;
    QSet<qint64> m_myEmojiIds;
    QHash<qint64, Sticker> m_stickerById;
    QHash<qint64, QSharedPointer<struct AcademyMediaFetch>> m_fetches;
    QHash<qint64, qint64> m_missUntil; // id -> ms since the epoch
    QList<qint64> m_missOrder;          // insertion order of m_missUntil
    bool m_loaded = false;
    std::optional<qint64> m_userId;
    quint64 m_accountEpoch = 0;
    std::optional<QSharedPointer<struct AcademyMediaLoad>> m_loadInFlight;
    bool m_reloadRequested = false;
    QMetaObject::Connection m_socketConnection;
};
